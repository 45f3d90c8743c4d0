#pragma once

#include <string>

/// The kinds of pictures fetched by address, each with its own folder of cached files.
namespace RoDurir {

class DownloadCacheInfo {
public:
    /// The folder's name comes from the plain preferences under `pathKey`, else `defaultPath`.
    DownloadCacheInfo(int cacheSize, std::string cachePath, std::string pathKey,
                      std::string defaultPath);

    /// Heads of players met in passing, of friends, and the pictures of activities. Each boot has
    /// its own, so that a moved folder's name is read again after a restart.
    static DownloadCacheInfo& STRANGER_HEAD();
    static DownloadCacheInfo& FRIEND_HEAD();
    static DownloadCacheInfo& ACTIVITY_IMAGE();

    /// Keeps `newPath` under `key` and, when a kind is given, makes it that kind's folder. Always
    /// false.
    static bool SavaNewPath(const std::string& key, const std::string& newPath,
                            DownloadCacheInfo* cacheInfo);

    int cacheSize;          // files kept when the folder is trimmed
    std::string cachePath;  // under the storage folder, without a slash
    std::string pathKey;
    std::string defaultPath;
};

namespace FrameConfig {
/// The kind that a network image uses when it names none.
DownloadCacheInfo& GetDefautCacheInfo();
}  // namespace FrameConfig

}  // namespace RoDurir
