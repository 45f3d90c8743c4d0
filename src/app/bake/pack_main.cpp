// brightmoor-pack: packs the content's assets into the bundles that ship beside the game, with
// their manifest, in OUT/AssetBundles/PLATFORM/. Without a version the set is the build's own, of
// the build's resource version; given a version and another content folder, it makes the set of
// a resource update from it.

#include <cstdio>
#include <exception>

#include "assets/bundles/bundle_packer.h"
#include "base/build_paths.h"
#include "base/parse.h"
#include "core/env/platform.h"
#include "core/env/settings.h"
#include "core/framework/frame_config.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s OUT [RESOURCE_VERSION [CONTENT]]\n", argv[0]);
        return 1;
    }
    try {
        const std::string out = std::string(argv[1]) + "/" +
                                std::string(RoDurir::FrameConfig::AssetBundlesFolder) + "/" +
                                std::string(PlatformChoose::BundleFolder());
        const int version =
            argc >= 3 ? parse::Int(argv[2])
                      : RoDurir::BundlePacker::BuildResourceVersion(Settings{}.versionName);
        const std::string content = argc == 4 ? argv[3] : build_paths::ContentDir();
        RoDurir::BundlePacker::Pack(content, out, version);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
