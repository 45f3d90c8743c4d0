# The system libraries (scripts/packages.txt installs them). A program keeps only those it uses.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(LIBRARIES REQUIRED sdl2 SDL2_mixer glesv2 freetype2 bullet-float64 yaml-cpp pugixml
                  libcurl libcrypto zlib libzip re2 fmt sqlite3)

include_directories(SYSTEM ${LIBRARIES_INCLUDE_DIRS})

add_library(libraries INTERFACE)
target_link_options(libraries INTERFACE LINKER:--as-needed)
target_link_libraries(libraries INTERFACE ${LIBRARIES_LIBRARIES} stb gif bz2 harfbuzz Threads::Threads)

# The desktop's secret service. Only one file speaks to it, so its headers stay off the other
# files' command lines, which keeps their cached objects.
pkg_check_modules(SECRETS REQUIRED libsecret-1)
target_link_libraries(libraries INTERFACE ${SECRETS_LIBRARIES})
list(TRANSFORM SECRETS_INCLUDE_DIRS PREPEND "-isystem;" OUTPUT_VARIABLE secrets_includes)
set_source_files_properties(src/engine/device/secret_store.cpp PROPERTIES
    COMPILE_OPTIONS "${secrets_includes}" SKIP_PRECOMPILE_HEADERS ON)

# The local server's HTTP host. Its declarations change with the switches that the library was
# built with, so the one file that includes it takes them from the package.
pkg_check_modules(HTTPLIB REQUIRED cpp-httplib)
target_link_libraries(libraries INTERFACE ${HTTPLIB_LIBRARIES})
set_source_files_properties(server/http/http_host.cpp PROPERTIES
    COMPILE_OPTIONS "${HTTPLIB_CFLAGS}" SKIP_PRECOMPILE_HEADERS ON)

# The login's clip. Only its reader includes the decoder's headers, and it loads the libraries
# while it reads, so the program is not linked with them.
pkg_check_modules(VIDEO REQUIRED libavformat libavcodec libswscale libavutil)
target_link_libraries(libraries INTERFACE ${CMAKE_DL_LIBS})
list(TRANSFORM VIDEO_INCLUDE_DIRS PREPEND "-isystem;" OUTPUT_VARIABLE video_includes)
set_source_files_properties(src/engine/video/video_reader.cpp PROPERTIES
    COMPILE_OPTIONS "${video_includes}" SKIP_PRECOMPILE_HEADERS ON)
