# The library `schema`: plain structs and their codec, generated from every .proto file under src/.
# src/x/y.proto is included as "x/y.h".

find_program(PROTOC protoc REQUIRED)

set(schema_root ${CMAKE_SOURCE_DIR}/src)
set(schema_output ${CMAKE_BINARY_DIR}/generated)
set(schema_generator ${CMAKE_SOURCE_DIR}/scripts/generate_schema.py)

file(GLOB_RECURSE schema_protos CONFIGURE_DEPENDS ${schema_root}/*.proto)
set(schema_sources ${schema_output}/schema_catalog.h)
foreach(proto IN LISTS schema_protos)
    file(RELATIVE_PATH stem ${schema_root} ${proto})
    cmake_path(REMOVE_EXTENSION stem)
    list(APPEND schema_sources ${schema_output}/${stem}.h ${schema_output}/${stem}.cpp)
endforeach()

# The generator leaves unchanged files untouched, so a stamp records that it ran.
add_custom_command(
    OUTPUT ${schema_output}/schema.stamp
    BYPRODUCTS ${schema_sources}
    COMMAND /usr/bin/python3 -B ${schema_generator} --protoc ${PROTOC} ${schema_root}
            ${schema_output} ${schema_protos}
    COMMAND ${CMAKE_COMMAND} -E touch ${schema_output}/schema.stamp
    DEPENDS ${schema_generator} ${schema_protos}
    COMMENT "Generating the schema's structs"
    VERBATIM)

add_library(schema STATIC ${schema_output}/schema.stamp ${schema_sources})
target_include_directories(schema PUBLIC ${schema_output})
target_precompile_headers(schema PRIVATE <base/wire/wire.h>)
target_link_libraries(schema PUBLIC base)
