# The content's assets packed into bundles with their manifest, which ship beside the game in
# AssetBundles/PLATFORM/ (assets/bundles/bundle_packer.h), of the build's own resource version,
# which follows the game's version (BundlePacker::BuildResourceVersion). A resource update brings
# newer ones.
add_program(brightmoor-pack src/app/bake/pack_main.cpp engine game server)
file(GLOB_RECURSE bundled_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/assets/*)
set(bundles_stamp ${CMAKE_BINARY_DIR}/AssetBundles/packed.stamp)
add_custom_command(
    OUTPUT ${bundles_stamp}
    COMMAND $<TARGET_FILE:brightmoor-pack> ${CMAKE_BINARY_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${bundles_stamp}
    DEPENDS brightmoor-pack ${bundled_sources}
    COMMENT "Packing the content into bundles"
    VERBATIM)
add_game_files(bundles ${bundles_stamp})

# The key pair that signs the packages of this build's own updates, made once into the build
# folder, which the sources never hold: `package_key`, the private key, and `package_key.pub`,
# whose public key is the default of the setting packageKey (core/env/settings.h). The command
# runs only while either is missing, and never overwrites a private key.
set(package_key ${CMAKE_BINARY_DIR}/package_key)
add_custom_command(
    OUTPUT ${package_key} ${package_key}.pub
    COMMAND brightmoor-pack --new-key ${package_key}
    COMMENT "Making the key pair that signs this build's update packages"
    VERBATIM)
add_game_files(package_key_pair ${package_key} ${package_key}.pub)
