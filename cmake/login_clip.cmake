# The clip that loops behind the login's title, made from the game's own content: the preview draws
# the template uipanel/login/video_scene a frame at a time with no display, and the ffmpeg command
# codes the frames as VP9 into "<built content>/assets/video/login.webm", the asset "video/login".
# Both steps run on one thread with fixed settings, so the same content makes the same clip.

find_program(FFMPEG ffmpeg REQUIRED)
set(login_clip ${BRIGHTMOOR_BUILT_DIR}/assets/video/login.webm)
set(login_clip_frames ${CMAKE_BINARY_DIR}/login-clip)
# Half the login's design size, which the game's linear filtering widens smoothly.
set(login_clip_size 360x640)
set(login_clip_rate 30)
set(login_clip_frame_count 120)  # four seconds, the scene's loop

set(login_clip_times)
math(EXPR last "${login_clip_frame_count} - 1")
foreach(frame RANGE ${last})
    math(EXPR milliseconds "(${frame} * 1000 + ${login_clip_rate} / 2) / ${login_clip_rate}")
    math(EXPR whole "${milliseconds} / 1000")
    math(EXPR part "${milliseconds} % 1000 + 1000")
    string(SUBSTRING ${part} 1 3 part)
    list(APPEND login_clip_times ${whole}.${part})
endforeach()
list(JOIN login_clip_times "," login_clip_times)

# The scene is built of the kit, the theme, the models and the sprites: any of them may change it.
# The preview itself is only needed first, so that a change of code does not draw the clip again.
file(GLOB_RECURSE login_clip_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.yaml)
add_custom_command(
    OUTPUT ${login_clip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${login_clip_frames}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${login_clip_frames}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen $<TARGET_FILE:brightmoor-preview>
            uipanel/login/video_scene --size ${login_clip_size} --time ${login_clip_times} --each
            --out ${login_clip_frames}/frame.png
    COMMAND ${FFMPEG} -hide_banner -loglevel error -nostdin -y -framerate ${login_clip_rate}
            -i ${login_clip_frames}/frame-%03d.png -c:v libvpx-vp9 -pix_fmt yuv420p
            -deadline good -cpu-used 4 -threads 1 -row-mt 0 -b:v 0 -crf 36 -g ${login_clip_rate}
            -map_metadata -1 -fflags +bitexact -flags:v +bitexact ${login_clip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${login_clip_frames}
    DEPENDS ${login_clip_sources} ${icons_stamp} ${CMAKE_SOURCE_DIR}/cmake/login_clip.cmake
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Drawing and coding the login's clip"
    VERBATIM)
add_game_files(login_clip ${login_clip})
add_dependencies(login_clip brightmoor-preview)
