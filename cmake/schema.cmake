# Plain structs and their codec, generated from .proto files. src/x/y.proto is included as "x/y.h",
# and server/x/y.proto as "server/x/y.h".

find_program(PROTOC protoc REQUIRED)
set(schema_output ${CMAKE_BINARY_DIR}/generated)

# The library `name`, of the .proto files under `folder`. Their paths count from `root`.
# The variable `name`_protos gets the list of them.
function(add_schema name root folder)
    set(generator ${CMAKE_SOURCE_DIR}/scripts/generate_schema.py)
    set(catalog ${schema_output}/${name}_catalog.h)
    set(stamp ${schema_output}/${name}.stamp)

    file(GLOB_RECURSE protos CONFIGURE_DEPENDS ${folder}/*.proto)
    set(${name}_protos ${protos} PARENT_SCOPE)
    if(NOT protos)
        add_library(${name} INTERFACE)
        return()
    endif()
    set(sources ${catalog})
    foreach(proto IN LISTS protos)
        file(RELATIVE_PATH stem ${root} ${proto})
        cmake_path(REMOVE_EXTENSION stem)
        list(APPEND sources ${schema_output}/${stem}.h ${schema_output}/${stem}.cpp)
    endforeach()

    # The generator leaves unchanged files untouched, so a stamp records that it ran.
    add_custom_command(
        OUTPUT ${stamp}
        BYPRODUCTS ${sources}
        COMMAND /usr/bin/python3 -B ${generator} --protoc ${PROTOC} --catalog ${catalog}
                --import-root ${CMAKE_SOURCE_DIR}/src ${root} ${schema_output} ${protos}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${generator} ${protos}
        COMMENT "Generating the structs of ${name}"
        VERBATIM)

    add_library(${name} STATIC ${stamp} ${sources})
    target_include_directories(${name} PUBLIC ${schema_output})
    target_precompile_headers(${name} PRIVATE <base/wire/wire.h>)
    target_link_libraries(${name} PUBLIC base ${ARGN})
endfunction()

add_schema(schema ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src)
add_schema(server_schema ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/server schema)
