/*
 * Builds the three picture kinds once per boot and lets a kind's folder be changed and remembered.
 * The first call to any of the three accessors makes all of them, and each reads its folder name
 * from the preferences through FrameConfig::GetPath, which stores the default for a missing key.
 * Later calls return the same objects, so a folder changed at run time is seen by whoever asks for
 * that kind.
 */
#include "core/framework/download_cache_info.h"

#include "base/boot.h"
#include "base/log.h"
#include "core/framework/frame_config.h"
#include "engine/device/preferences.h"

namespace RoDurir {
namespace {

DownloadCacheInfo Kind(int cacheSize, const std::string& pathKey, const std::string& defaultPath) {
    return {cacheSize, FrameConfig::GetPath(defaultPath, pathKey), pathKey, defaultPath};
}

struct Kinds {
    DownloadCacheInfo strangerHead = Kind(200, "StrangerHead", "head");
    DownloadCacheInfo friendHead = Kind(300, "friendHeadPath", "friendhead");
    DownloadCacheInfo activityImage = Kind(50, "activityImage", "activityimage");
};

}  // namespace

DownloadCacheInfo::DownloadCacheInfo(int cacheSize, std::string cachePath, std::string pathKey,
                                     std::string defaultPath)
    : cacheSize(cacheSize),
      cachePath(std::move(cachePath)),
      pathKey(std::move(pathKey)),
      defaultPath(std::move(defaultPath)) {}

DownloadCacheInfo& DownloadCacheInfo::STRANGER_HEAD() {
    return PerBoot<Kinds>().strangerHead;
}

DownloadCacheInfo& DownloadCacheInfo::FRIEND_HEAD() {
    return PerBoot<Kinds>().friendHead;
}

DownloadCacheInfo& DownloadCacheInfo::ACTIVITY_IMAGE() {
    return PerBoot<Kinds>().activityImage;
}

// The kind takes the new folder only after the save has gone through, so a failure leaves it on
// the old one. Nothing compares the key with the kind's pathKey; pass that pathKey if the folder
// is to be found again at the next boot.
bool DownloadCacheInfo::SavaNewPath(const std::string& key, const std::string& newPath,
                                    DownloadCacheInfo* cacheInfo) {
    try {
        Preferences& preferences = Preferences::Instance();
        preferences.SetString(key, newPath);
        preferences.Save();
        if (cacheInfo) cacheInfo->cachePath = newPath;
    } catch (const std::exception& error) {
        logging::Error("{}", error.what());
    }
    return false;
}

DownloadCacheInfo& FrameConfig::GetDefautCacheInfo() {
    return DownloadCacheInfo::STRANGER_HEAD();
}

}  // namespace RoDurir
