# The system libraries (scripts/packages.txt installs them). A program keeps only those it uses.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(LIBRARIES REQUIRED sdl2 SDL2_mixer glesv2 freetype2 bullet-float64 yaml-cpp pugixml
                  libcurl libcrypto zlib libzip re2 fmt sqlite3)

include_directories(SYSTEM ${LIBRARIES_INCLUDE_DIRS})

add_library(libraries INTERFACE)
target_link_options(libraries INTERFACE LINKER:--as-needed)
target_link_libraries(libraries INTERFACE ${LIBRARIES_LIBRARIES} stb gif bz2 harfbuzz Threads::Threads)
