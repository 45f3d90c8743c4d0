# Synthesises content/sounds/*.sounds into the assets "sound/<key>.wav".

set(synthesiser ${CMAKE_SOURCE_DIR}/scripts/synthesise_sounds.py)
file(GLOB recipe_files CONFIGURE_DEPENDS content/sounds/*.sounds)
foreach(recipes ${recipe_files})
    get_filename_component(name ${recipes} NAME_WE)
    set(stamp ${CMAKE_BINARY_DIR}/${name}.sounds.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${synthesiser} ${recipes} ${BRIGHTMOOR_BUILT_DIR}/assets/sound
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${synthesiser} ${recipes}
        COMMENT "Synthesising ${name} sounds")
    list(APPEND sound_stamps ${stamp})
endforeach()
add_custom_target(sounds DEPENDS ${sound_stamps})
add_dependencies(content sounds)
