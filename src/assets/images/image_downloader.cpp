/*
 * Serves pictures by url from memory, disk or network and answers callers through callbacks. A
 * request puts its callback in `_pendingTasks`, and only a request for a url that is not yet
 * pending can start a coroutine; later ones join the list. The coroutine waits for its web
 * request, stops if the url's entry has gone, and otherwise ends in `Answer`, which fills the
 * memory, runs the callbacks and removes the entry. The memory lookup and the refreshing of files
 * reach across the downloaders of the service, while a url new to the disk is written to this
 * downloader's folder alone.
 */
#include "assets/images/image_downloader.h"

#include <algorithm>
#include <filesystem>

#include "assets/images/download_service.h"
#include "base/log.h"
#include "core/framework/services.h"
#include "core/storage/crypto.h"
#include "core/storage/file_utils.h"
#include "core/web/web_request.h"
#include "engine/render/image_files.h"

namespace fs = std::filesystem;

namespace RoDurir {
namespace {

// Turns each pair of digits into one byte, so "4a6F" gives the bytes 0x4A and 0x6F. A last
// unpaired digit is dropped.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

/// Only the network's pictures are fetched: an address of a local file would copy it into the
/// cache.
bool IsNetworkAddress(std::string_view url) {
    const auto startsWith = [url](std::string_view scheme) {
        return url.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(b); });
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

ImageDownloader::ImageDownloader(std::string cachePath, int maxCaches,
                                 const Ref<DownloadService>& behaviour)
    : cachePath(std::move(cachePath)), _behaviour(behaviour), _maxCaches(maxCaches) {}

void ImageDownloader::LoadFromCacheOrDownload(const std::string& url, bool cacheInMemory,
                                              const Callback& callback, bool isAgainLoad) {
    if (url.empty()) return;
    if (!IsNetworkAddress(url)) {
        logging::Error("ImageLoader refused url={0}: only http and https addresses are fetched",
                       url);
        callback(url, nullptr);
        return;
    }
    // Read before `AddToPendingTask`, which creates the entry: afterwards the url would always
    // look pending and no load would start.
    const bool pending = IsPending(url);
    AddToPendingTask(url, callback);
    const Ref<ImageDownloader> holder = CheckInMemory(url);
    const Ptr<Texture> cached = holder ? holder->InMemory(url) : nullptr;
    // A load for this url is already under way, so no other is started. A picture in memory still
    // answers at once, and the entry stays for the running load.
    if (pending) {
        if (cached) DoCallback(url, cached);
        return;
    }
    if (cached) {
        DoCallback(url, cached);
        if (!isAgainLoad) {
            // Without this the url would stay pending, and later requests would only join a load
            // that does not exist.
            UnLoad(url);
            return;
        }
        // The callbacks are still listed, so they run a second time when the fetch ends, with the
        // new picture or with null if it failed.
        Start(Download(url, cacheInMemory), url);
    } else if (!isAgainLoad && CheckInCache(url)) {
        Start(LoadFromDisk(url, cacheInMemory), url);
    } else {
        Start(Download(url, cacheInMemory), url);
    }
}

void ImageDownloader::Start(Routine routine, const std::string& url) {
    if (_behaviour) (void)_behaviour->StartRoutine(std::move(routine), "ImageLoader " + url);
}

void ImageDownloader::UnLoad(const std::string& url, const Callback& callback) {
    RemoveFromPendingTask(url, callback);
}

void ImageDownloader::UnLoad(const std::string& url) {
    _pendingTasks.erase(url);
}

void ImageDownloader::AddToPendingTask(const std::string& url, const Callback& callback) {
    _pendingTasks[url].push_back(callback);
}

void ImageDownloader::RemoveFromPendingTask(const std::string& url, const Callback& callback) {
    const auto found = _pendingTasks.find(url);
    if (found == _pendingTasks.end()) return;
    auto& callbacks = found->second;
    // Only the first equal callback goes: one added twice stays listed once. An emptied list keeps
    // its entry, which is why the url still counts as pending.
    if (const auto at = std::find(callbacks.begin(), callbacks.end(), callback);
        at != callbacks.end())
        callbacks.erase(at);
}

Ref<ImageDownloader> ImageDownloader::CheckInMemory(const std::string& url) {
    const Ref<DownloadService> service = Services::GetService<DownloadService>();
    if (!service) return nullptr;
    Ref<ImageDownloader> found;
    for (const auto& [path, downloader] : service->GetDownloaderDic())
        if (downloader->InMemory(url)) found = downloader;
    return found;
}

Ptr<Texture> ImageDownloader::InMemory(const std::string& url) const {
    const auto found = _WWWCaches.find(url);
    return found == _WWWCaches.end() ? nullptr : found->second;
}

// Leaves the entry in place; the caller decides whether the url stops being pending.
void ImageDownloader::DoCallback(const std::string& url, const Ptr<Texture>& picture) {
    const auto found = _pendingTasks.find(url);
    if (found == _pendingTasks.end()) return;
    // A callback may load or withdraw and so change the list.
    const std::vector<Callback> callbacks = found->second;
    for (const Callback& callback : callbacks)
        if (callback) callback(url, picture);
}

bool ImageDownloader::CheckInCache(const std::string& url) {
    try {
        return FileUtils::Exists(GetLocalPath(url));
    } catch (const std::exception&) {
        logging::Warning("[ImageDownloadService] CheckInCache {0} error", url);
        // A failure counts as not cached, so the request goes on to the network.
        return false;
    }
}

// The second MD5 runs over the 16 raw bytes of the first, not over its 32 digits. Files already on
// disk are found again only while this and the upper case stay as they are. The returned reference
// survives later additions, since a `std::map` does not move its elements.
const std::string& ImageDownloader::GetUrlMD5(const std::string& url) {
    const auto found = _url_md5_dict.find(url);
    if (found != _url_md5_dict.end()) return found->second;
    std::string name = crypto::Md5Hex(FromHex(crypto::Md5Hex(url)));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char digit) { return static_cast<char>(std::toupper(digit)); });
    return _url_md5_dict.emplace(url, std::move(name)).first->second;
}

void ImageDownloader::SaveImageData(const std::string& url, std::string_view bytes) {
    try {
        FileUtils::WriteAll(GetLocalPath(url), bytes);
        UpdateImageData(url, bytes);
    } catch (const std::exception&) {
        logging::Warning("[ImageDownloadService] SaveImageData {0} error", url);
    }
}

void ImageDownloader::UpdateImageData(const std::string& url, std::string_view bytes) {
    const Ref<DownloadService> service = Services::GetService<DownloadService>();
    if (!service) return;
    for (const auto& [path, downloader] : service->GetDownloaderDic()) {
        // `SaveImageData` has just written to this folder.
        if (downloader->CachePath() == cachePath) continue;
        // Caught for each folder, so that one failed write does not keep the others from being
        // updated.
        try {
            if (!downloader->CheckInCache(url)) continue;
            FileUtils::WriteAll(downloader->GetLocalPath(url), bytes);
            // Drops the picture decoded from older bytes, which `CheckInMemory` could otherwise
            // still find.
            downloader->_WWWCaches.erase(url);
        } catch (const std::exception&) {
            logging::Warning("[ImageDownloadService] UpdateImageData {0} error", url);
        }
    }
}

Ptr<Texture> ImageDownloader::GetWWWObject(const WebRequest& request) {
    return image_files::Decode(request.Body(), request.Url());
}

bool ImageDownloader::IsGIFFormat(const WebRequest& request) {
    const std::string& data = request.Body();
    return data.size() > 3 && data.starts_with("GIF");
}

// `url` is taken by value: the coroutine's frame keeps the copy across the wait, when the caller's
// string may be gone.
Routine ImageDownloader::Download(std::string url, bool cacheInMemory) {
    const std::shared_ptr<WebRequest> request = WebRequest::Get(url, kMaxImageBytes);
    auto done = Until([request] { return request->IsDone(); });
    co_await done;
    // The entry is removed by `UnLoad(url)` or `Destroy`; the bytes are then neither decoded nor
    // saved.
    if (!IsPending(url)) co_return;
    Ptr<Texture> picture;
    if (!request->Error().empty()) {
        logging::Info("ImageLoader Download fail url={0}, error={1}", url, request->Error());
    } else if (IsGIFFormat(*request)) {
        picture = GetWWWObject(*request);  // its first frame
        if (picture) SaveImageData(url, image_files::EncodePng(*picture));
    } else {
        picture = GetWWWObject(*request);
        SaveImageData(url, request->Body());
    }
    Answer(url, cacheInMemory, picture);
}

Routine ImageDownloader::LoadFromDisk(std::string url, bool cacheInMemory) {
    logging::Info("ImageLoader LoadFromCache url={0}", url);
    // The file address goes straight to `WebRequest`, as `LoadFromCacheOrDownload` would refuse
    // it. The size limit for downloads holds here too.
    const std::shared_ptr<WebRequest> request =
        WebRequest::Get("file:///" + cachePath + GetUrlMD5(url), kMaxImageBytes);
    auto done = Until([request] { return request->IsDone(); });
    co_await done;
    if (!IsPending(url)) co_return;
    Ptr<Texture> picture;
    if (!request->Error().empty()) {
        logging::Info("ImageLoader LoadFromCache fail url={0}, error={1}", url, request->Error());
    } else {
        logging::Info("ImageLoader LoadFromCache success url={0}", url);
        picture = GetWWWObject(*request);  // a GIF's first frame too
    }
    Answer(url, cacheInMemory, picture);
}

// The memory is filled before the callbacks run, so they can already find the picture there. A
// null picture is not stored, so a failed load leaves nothing behind that would answer the next
// request.
void ImageDownloader::Answer(const std::string& url, bool cacheInMemory,
                             const Ptr<Texture>& picture) {
    if (cacheInMemory && picture) _WWWCaches[url] = picture;
    DoCallback(url, picture);
    UnLoad(url);
}

void ImageDownloader::CheckCachedImages() {
    struct File {
        fs::path path;
        fs::file_time_type made;
    };
    std::vector<File> files;
    std::error_code error;
    // With the `error` argument a missing folder gives an empty walk instead of an exception.
    // Subfolders are not collected.
    for (const auto& entry : fs::directory_iterator(cachePath, error))
        if (entry.is_regular_file(error)) files.push_back({entry.path(), entry.last_write_time()});
    if (files.size() <= static_cast<size_t>(std::max(_maxCaches, 0))) return;
    // Newest first by the time of the last write, so reading a file does not make it count as
    // newer.
    std::stable_sort(files.begin(), files.end(),
                     [](const File& a, const File& b) { return a.made > b.made; });
    // With a limit of 3 and five files, indices 3 and 4 are removed, the two oldest.
    for (size_t i = static_cast<size_t>(_maxCaches); i < files.size(); ++i)
        fs::remove(files[i].path, error);
}

void ImageDownloader::ClearMemoryCache() {
    logging::Info("ImageDownloader.ClearMemoryCache： {}", _WWWCaches.size());
    _WWWCaches.clear();
}

void ImageDownloader::Destroy() {
    _pendingTasks.clear();
    _WWWCaches.clear();
    // This stops the routines of `_behaviour` as a whole, so loads that other downloaders run on
    // the same service end too.
    if (_behaviour) _behaviour->StopAllRoutines();
}

}  // namespace RoDurir
