/*
 * Nests the folders inside one another: each call starts from its parent's path, so asking for the
 * innermost one makes the chain above it too.
 */
#include "core/env/game_environment.h"

#include "base/format.h"
#include "core/env/platform.h"
#include "core/framework/frame_application.h"
#include "core/framework/frame_config.h"
#include "core/storage/file_utils.h"

namespace VuzavErizevo::GameEnvironment {
namespace {

std::string Made(std::string parent, std::string_view name) {
    // append changes the by-value parent in place, so the folder made and the path returned are
    // the same.
    RoDurir::FileUtils::CreateDirectory(parent.append(name));
    return parent;
}

}  // namespace

std::string StoragePath() {
    return Made(RoDurir::FrameApplication::TemporaryCachePath() + "/", GameRootPath);
}

std::string AssetRootPath() {
    return Made(StoragePath(), assetRootFolder);
}

std::string AssetConfigPath() {
    // Only the folders down to the asset root are made here, not the bundle folder.
    return Format("{0}{1}/{2}/{3}", AssetRootPath(), RoDurir::FrameConfig::AssetBundlesFolder,
                  PlatformChoose::BundleFolder(), assetConfigFile);
}

std::string AssemblyFolder() {
    return Made(AssetRootPath(), assemblyFolder);
}

std::string AssemblyPath() {
    return AssemblyFolder().append(assemblyFile);
}

}  // namespace VuzavErizevo::GameEnvironment
