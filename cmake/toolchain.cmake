# Compiler and linker settings. They are the same for every target, so that all can share one
# precompiled header.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Designated initialisers leave members at their defaults on purpose.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off -pipe)
# g++ 12 raises these falsely inside the standard library once it optimises.
add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
                    -Wno-use-after-free)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Only the fuzz targets are built with clang; the warnings are g++'s to raise.
    add_compile_options(-w)
endif()

set(BRIGHTMOOR_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
if(BRIGHTMOOR_SANITIZE)
    # The dynamic-type check needs the type information of every class a pointer is checked
    # against, which a class only has once its first virtual member has a body; while parts of
    # the game are still declarations, that would make this build fail to link where the others
    # succeed.
    add_compile_options(-fsanitize=${BRIGHTMOOR_SANITIZE} -fno-sanitize-recover=all)
    if(BRIGHTMOOR_SANITIZE MATCHES "undefined")
        add_compile_options(-fno-sanitize=vptr)
    endif()
    add_link_options(-fsanitize=${BRIGHTMOOR_SANITIZE})
    # Each test program links most of the game, and at this build's level the sanitizers' records
    # make the position-independent form's relocations a third of every program: linked at a
    # fixed address, the programs are that much smaller on disk and quicker to link.
    add_link_options(-no-pie)
    # Asio uses fences, which the thread sanitizer warns that it cannot follow.
    set_source_files_properties(server/local_server.cpp PROPERTIES COMPILE_OPTIONS -Wno-tsan)
endif()

find_program(MOLD mold)
if(MOLD)
    # Without --no-fork the linker returns while a child of it still holds the program open for
    # writing, so starting the program straight after the build can fail with "text file busy".
    add_link_options(-fuse-ld=mold -Wl,--no-fork)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_SOURCE_DIR}/scripts/cached_compile.sh ${CMAKE_SOURCE_DIR} ${CCACHE})
endif()

include_directories(${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})

# The address sanitizer's settings, built into every program and test program so that each checks
# alike however it is run: by the build, by the tests or by hand. Empty in the other builds.
add_library(sanitizer_options OBJECT tests/support/sanitizer_options.cpp)

# Only one file learns where the checkout is; every other object stays the same across checkouts.
set(BRIGHTMOOR_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)
set(BRIGHTMOOR_BUILT_DIR ${CMAKE_BINARY_DIR}/content)
set_source_files_properties(src/base/build_paths.cpp PROPERTIES COMPILE_DEFINITIONS
    "SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\";BINARY_DIR=\"${CMAKE_BINARY_DIR}\"")
