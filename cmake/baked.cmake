# What the game would otherwise make from the content at every boot, made once by the build: the
# pictures of the sprites and textures, and the parsed sources (engine/assets/baked_file.h). The
# game still makes whatever is missing or has changed since, so only the programs that are run as
# the game carry it, and the tests need none.

# What is made depends on the code that reads and paints the content too. A digest of that code
# goes into the engine and into the files, and the game reads no file of other code.
set(bake_folders src/base src/engine/assets src/engine/math src/engine/scene src/engine/text)
set(bake_code)
foreach(folder IN LISTS bake_folders)
    file(GLOB_RECURSE code CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h
         ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND bake_code ${code})
endforeach()
set(bake_stamp ${CMAKE_BINARY_DIR}/generated/engine/assets/bake_stamp.h)
add_custom_command(
    OUTPUT ${bake_stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} "-DFOLDERS=${bake_folders}"
            -DOUTPUT=${bake_stamp} -P ${CMAKE_SOURCE_DIR}/cmake/bake_stamp.cmake
    DEPENDS ${bake_code} ${CMAKE_SOURCE_DIR}/cmake/bake_stamp.cmake
    COMMENT "Taking the digest of the content's readers"
    VERBATIM)
target_sources(engine PRIVATE ${bake_stamp})
# Only its reader sees it, so that the other objects' commands, and their cache entries, stay as
# they are.
set_source_files_properties(src/engine/assets/baked_file.cpp PROPERTIES INCLUDE_DIRECTORIES
                            ${CMAKE_BINARY_DIR}/generated)

add_program(brightmoor-bake src/app/bake/main.cpp engine game server)
file(GLOB_RECURSE baked_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.yaml)
# The faces that emoji and letters are painted from (engine/assets/sprites/glyphs.cpp and
# engine/text/typeface.cpp), so that an update of their packages paints them again.
foreach(face truetype/noto/NotoColorEmoji.ttf truetype/quicksand/Quicksand-Bold.ttf
             opentype/noto/NotoSansCJK-Bold.ttc)
    if(EXISTS /usr/share/fonts/${face})
        list(APPEND baked_sources /usr/share/fonts/${face})
    endif()
endforeach()
# The icons that sprites paint, the table that names them, and the tables, which tell the
# pictures of heroes which model each skin wears.
list(APPEND baked_sources ${icon_table} ${icons_stamp} ${tables_output})
set(baked_files ${CMAKE_BINARY_DIR}/baked/pictures.bin ${CMAKE_BINARY_DIR}/baked/sources.bin
                ${CMAKE_BINARY_DIR}/baked/glyphs.bin)
add_custom_command(
    OUTPUT ${baked_files}
    COMMAND $<TARGET_FILE:brightmoor-bake>
    DEPENDS brightmoor-bake ${baked_sources}
    COMMENT "Baking the content"
    VERBATIM)
add_game_files(baked ${baked_files})
