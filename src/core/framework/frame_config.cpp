/*
 * Makes the application's storage folder on first use and keeps its path for the rest of the boot,
 * and keeps named folders in the preferences. File system and preference failures in these two
 * jobs are logged, and a usable fallback is returned.
 */
#include "core/framework/frame_config.h"

#include <filesystem>

#include "base/boot.h"
#include "base/format.h"
#include "base/log.h"
#include "core/framework/frame_application.h"
#include "engine/device/preferences.h"

namespace RoDurir::FrameConfig {
namespace {

// With cache "/c" and build name "b" the result is "/c/qel_b/". A folder that exists already is no
// error. Use TemporaryCachePath here and not StoragePath, which would ask for the very Storage
// object being built.
std::string MakeStorageFolder() {
    const std::string cache = FrameApplication::TemporaryCachePath();
    std::string folder =
        Format(BuildName.empty() ? "{0}/{1}/" : "{0}/{1}_{2}/", cache, AppName, BuildName);
    try {
        std::filesystem::create_directories(folder);
        return folder;
    } catch (const std::exception& error) {
        logging::Info("创建目录失败：{}", folder);
        logging::Error("{}", error.what());
        return cache;
    }
}

struct Storage {
    std::string path = MakeStorageFolder();
};

}  // namespace

const std::string& AppStoragePath() {
    return PerBoot<Storage>().path;
}

std::string LogFilePath() {
    return FrameApplication::DataPath() + "/RoDurir_Logs/";
}

std::string EditorAssetBundleFileRelativePath() {
    return std::filesystem::current_path().generic_string();
}

// When reading or saving throws, the caller still gets the default, though it may not have been
// kept.
std::string GetPath(const std::string& defaut, const std::string& pathKey) {
    try {
        Preferences& preferences = Preferences::Instance();
        if (preferences.HasKey(pathKey)) return preferences.GetString(pathKey);
        preferences.SetString(pathKey, defaut);
        preferences.Save();
    } catch (const std::exception& error) {
        logging::Error("{}", error.what());
    }
    return defaut;
}

}  // namespace RoDurir::FrameConfig
