// The first byte picks: an updated bundle file, checked and unpacked as the bundle manager mounts
// it, or the bundles' manifest, read as the shipped one and as an updated one.
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "assets/bundles/asset_bundle.h"
#include "assets/bundles/ko_asset_pool.h"
#include "fuzz/boot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    if (size < 1) return 0;
    const std::string_view input = Text(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        boot.WriteData("trial", input);
        const std::string folder = boot.DataFolder() + "/unpacked/trial";
        // The manager logs what it catches here and deletes the bundle and its folder.
        try {
            RoDurir::AssetBundle::Unpack("trial", boot.DataFolder() + "/trial", folder);
        } catch (const std::runtime_error&) {
        }
        std::filesystem::remove_all(boot.DataFolder() + "/unpacked");
        return 0;
    }
    RoDurir::KoAssetPool& pool = RoDurir::KoAssetPool::Instance();
    pool.Load(std::string(input));
    RoDurir::KoAssetPool::Dict updated;
    std::istringstream reader{std::string(input)};
    try {
        RoDurir::KoAssetPool::CreateDict(reader, updated, true);
    } catch (const std::runtime_error&) {
    }
    for (const auto& [name, bundle] : pool.Internal()) pool.GetAssetDesc(name, "note", false);
    return 0;
}
