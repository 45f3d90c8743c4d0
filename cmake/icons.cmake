# Rasterises the icons that content/icons.tsv names, from the installed icon set (package.json,
# installed by scripts/build.sh), into "<built content>/icons/<name>.png", which sprites paint
# with `icon:`. Pictures are cached by what they are made from in the build folder, so a changed
# table runs the rasteriser only for its new icons.

set(icon_table ${CMAKE_SOURCE_DIR}/content/icons.tsv)
set(icon_set ${CMAKE_SOURCE_DIR}/node_modules/@iconify-json/game-icons/icons.json)
set(icon_rasteriser ${CMAKE_SOURCE_DIR}/scripts/rasterise_icons.py)
set(icons_stamp ${CMAKE_BINARY_DIR}/icons.stamp)
if(NOT EXISTS ${icon_set})
    message(FATAL_ERROR "The icon set is not installed: scripts/build.sh installs it (npm ci)")
endif()
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

add_custom_command(
    OUTPUT ${icons_stamp}
    COMMAND /usr/bin/python3 -B ${icon_rasteriser} ${icon_table} ${icon_set}
            ${BRIGHTMOOR_BUILT_DIR}/icons ${CMAKE_BINARY_DIR}/icon-cache
    COMMAND ${CMAKE_COMMAND} -E touch ${icons_stamp}
    DEPENDS ${icon_rasteriser} ${icon_table} ${icon_set}
    COMMENT "Rasterising the icons"
    VERBATIM)
add_custom_target(icons DEPENDS ${icons_stamp})
add_dependencies(content icons)
