# The speed and memory figures, built on request: scripts/build.sh release brightmoor-bench

# protoc's own C++ classes of the table file, for the decoding to be measured against. Their
# package is renamed, so that they do not clash with the game's structs of the same names.
find_package(Protobuf QUIET)
if(NOT Protobuf_FOUND)
    message(STATUS "No libprotobuf: brightmoor-bench is left out")
    return()
endif()

set(bench_pb_input ${CMAKE_BINARY_DIR}/bench_pb/proto)
set(bench_pb_output ${CMAKE_BINARY_DIR}/bench_pb/cpp)
file(GLOB table_protos CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/config/schema/*.proto)
set(bench_pb_sources)
set(bench_pb_protos)
foreach(proto IN LISTS table_protos)
    cmake_path(GET proto STEM stem)
    file(READ ${proto} text)
    string(REPLACE "QELGameDataConfig" "bench_pb" text "${text}")
    file(CONFIGURE OUTPUT ${bench_pb_input}/config/schema/${stem}.proto CONTENT "${text}"
         @ONLY)
    list(APPEND bench_pb_protos ${bench_pb_input}/config/schema/${stem}.proto)
    list(APPEND bench_pb_sources ${bench_pb_output}/config/schema/${stem}.pb.cc)
endforeach()
add_custom_command(
    OUTPUT ${bench_pb_sources}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bench_pb_output}
    COMMAND ${PROTOC} -I ${bench_pb_input} --cpp_out=${bench_pb_output}
            ${bench_pb_protos}
    DEPENDS ${bench_pb_protos}
    COMMENT "Generating protoc's classes of the tables"
    VERBATIM)
add_library(bench_pb STATIC EXCLUDE_FROM_ALL ${bench_pb_sources})
target_compile_options(bench_pb PRIVATE -w)
target_include_directories(bench_pb SYSTEM PUBLIC ${bench_pb_output})
target_link_libraries(bench_pb PUBLIC protobuf::libprotobuf)

add_executable(brightmoor-bench EXCLUDE_FROM_ALL bench/main.cpp bench/battle_bench.cpp bench/draw_floor.cpp
                                 bench/client_bench.cpp bench/download_bench.cpp
                                 bench/logic_floor.cpp bench/unpack_bench.cpp
                                 bench/login_video_bench.cpp
                                 bench/table_bench.cpp bench/table_pb.cpp)
target_precompile_headers(brightmoor-bench REUSE_FROM test_support)
target_include_directories(brightmoor-bench PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(brightmoor-bench PRIVATE sanitizer_options test_support client_support engine
                                               game server bench_pb benchmark)
set_source_files_properties(bench/table_pb.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
add_dependencies(brightmoor-bench content brightmoor-bot)
