# The built-in table file, compiled from content/tables.

set(tables_folder ${CMAKE_SOURCE_DIR}/content/tables)
set(tables_compiler ${CMAKE_SOURCE_DIR}/scripts/compile_tables.py)
set(tables_output ${BRIGHTMOOR_BUILT_DIR}/builtin/DataTable/China/data.bytes)

file(GLOB_RECURSE tables_sources CONFIGURE_DEPENDS ${tables_folder}/*.tsv)
# Changes when a source is removed or renamed, which no timestamp would show.
file(CONFIGURE OUTPUT tables.list CONTENT "${tables_sources}")

add_custom_command(
    OUTPUT ${tables_output}
    COMMAND /usr/bin/python3 -B ${tables_compiler} --protoc ${PROTOC} ${tables_folder}
            ${tables_output}
    DEPENDS ${tables_compiler} ${tables_sources} ${schema_protos} ${CMAKE_BINARY_DIR}/tables.list
    COMMENT "Compiling the tables"
    VERBATIM)
add_custom_target(tables DEPENDS ${tables_output})
add_dependencies(content tables)
