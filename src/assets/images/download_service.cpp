/*
 * Hands out one ImageDownloader for each cache folder under the storage path and keeps them in a
 * dictionary keyed by cachePath. GetDownloader checks the folder's name, prepares the folder and
 * only then makes the downloader. Checks of the cached images and the teardown are passed on to
 * the downloaders made so far.
 */
#include "assets/images/download_service.h"

#include <filesystem>

#include "assets/images/image_downloader.h"
#include "base/log.h"
#include "core/framework/download_cache_info.h"
#include "core/framework/frame_application.h"
#include "core/storage/file_utils.h"
#include "core/timing/date_time.h"

namespace fs = std::filesystem;

namespace RoDurir {
namespace {

/// A folder name comes from the preferences, which anyone may edit: it must name one folder
/// right inside the storage folder.
bool IsPlainFolderName(const std::string& name) {
    // The name is joined to the storage path, so a separator or ".." would lead to another place
    // than a direct subfolder.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

REGISTER_COMPONENT(DownloadService);

void DownloadService::OnCreated() {
    ServiceBehaviour::OnCreated();
    (void)StartRoutine(Initialize(), "DownloadService.Initialize");
}

void DownloadService::OnDestroyed() {
    ServiceBehaviour::OnDestroyed();
    Destory();
}

// The co_return makes this a coroutine, though it has nothing to wait for.
Routine DownloadService::BindService() {
    Services::AddService<DownloadService>(this);
    co_return;
}

Ref<ImageDownloader> DownloadService::GetDownloader(DownloadCacheInfo* cacheInfo) {
    if (!cacheInfo) return nullptr;
    // Later requests for the same cachePath share the downloader and skip the work on the folder.
    if (const auto found = _downloaderDic.find(cacheInfo->cachePath); found != _downloaderDic.end())
        return found->second;
    if (!IsPlainFolderName(cacheInfo->cachePath)) {
        logging::Error(
            "ImageDownloadService refused the cache folder \"{0}\" of {1}: it is not "
            "a folder right inside {2}",
            cacheInfo->cachePath, cacheInfo->pathKey, FrameApplication::StoragePath());
        return nullptr;
    }
    const std::string storage = FrameApplication::StoragePath();
    std::string folder = storage + cacheInfo->cachePath + "/";
    if (!FileUtils::IsExistsDirectory(folder)) {
        try {
            fs::create_directories(folder);
        } catch (const std::exception& error) {
            logging::Info("创建目录失败：{0}", folder);
            logging::Error("{}", error.what());
        }
    }
    std::error_code error;
    // An empty folder, also one just created, is renamed after the present minute: defaultPath
    // "img" on 5 March at 14:07 gives "img03051407". If is_empty fails it answers false, and the
    // folder keeps its name.
    if (FileUtils::IsExistsDirectory(folder) && fs::is_empty(folder, error)) {
        const std::string moved = cacheInfo->defaultPath + DateTime::Now().ToString("MMddHHmm");
        try {
            fs::rename(folder, storage + moved + "/");
            // Runs only after the rename succeeded, so a failed rename leaves both the saved path
            // and `folder` at the old name.
            DownloadCacheInfo::SavaNewPath(cacheInfo->pathKey, moved, cacheInfo);
            folder = storage + moved + "/";
        } catch (const std::exception& failure) {
            logging::Error("{}", failure.what());
        }
    }
    auto downloader = New<ImageDownloader>(folder, cacheInfo->cacheSize, Ref(this));
    // The key is cachePath as it stands after a possible move, not a copy taken at the start.
    _downloaderDic[cacheInfo->cachePath] = downloader;
    return downloader;
}

void DownloadService::CheckCachedImages() {
    for (const auto& [path, downloader] : _downloaderDic) downloader->CheckCachedImages();
}

void DownloadService::Destory() {
    for (const auto& [path, downloader] : _downloaderDic) downloader->Destroy();
}

}  // namespace RoDurir
