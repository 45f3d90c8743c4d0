# The sources under `folder`, less programs' main files and paths that match EXCLUDE.
function(glob_sources result folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" EXCLUDE "")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "(main|pch)\\.cpp$")
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A program made of one main file and the layers named after it.
function(add_program name main)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${main})
        return()
    endif()
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE sanitizer_options ${ARGN})
    add_dependencies(${name} content)
endfunction()

# A target of files that the build makes, which each program that is run as the game waits for:
# the game itself, the bot and the bench.
function(add_game_files name)
    add_custom_target(${name} DEPENDS ${ARGN})
    foreach(program brightmoor brightmoor-bot brightmoor-bench)
        if(TARGET ${program})
            add_dependencies(${program} ${name})
        endif()
    endforeach()
endfunction()
