#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/ptr.h"
#include "engine/scene/routine.h"

class Texture;

namespace RoDurir {

class DownloadService;
class WebRequest;

/// Pictures fetched by address for one cache kind: from the memory shared by every kind, else from
/// the kind's folder (one file an address), else from the network. Every caller waiting for one
/// address is answered together, on the main thread.
class ImageDownloader final : public Object {
public:
    using Callback = Delegate<void(const std::string& url, const Ptr<Texture>& picture)>;

    /// The most bytes that one picture's download may bring.
    static constexpr size_t kMaxImageBytes = 16 << 20;

    /// `cachePath` ends with a slash. The loads run as routines on `behaviour`.
    ImageDownloader(std::string cachePath, int maxCaches, const Ref<DownloadService>& behaviour);

    const std::string& CachePath() const { return cachePath; }

    /// Answers `callback` from memory, disk or the network. With `isAgainLoad` a picture held in
    /// memory answers at once and is fetched again, and the disk is passed over.
    void LoadFromCacheOrDownload(const std::string& url, bool cacheInMemory,
                                 const Callback& callback, bool isAgainLoad);
    /// Withdraws one caller; the address stays pending, and its load still finishes and saves.
    void UnLoad(const std::string& url, const Callback& callback);
    /// Forgets every caller of the address: the load that runs for it answers no one.
    void UnLoad(const std::string& url);
    void AddToPendingTask(const std::string& url, const Callback& callback);
    void RemoveFromPendingTask(const std::string& url, const Callback& callback);
    bool IsPending(const std::string& url) const { return _pendingTasks.contains(url); }

    /// The downloader of the service whose memory holds the address, the last in the service's
    /// order; empty without one or without a service.
    static Ref<ImageDownloader> CheckInMemory(const std::string& url);
    /// What the memory holds for the address, or null.
    Ptr<Texture> InMemory(const std::string& url) const;
    void DoCallback(const std::string& url, const Ptr<Texture>& picture);

    bool CheckInCache(const std::string& url);
    /// The file name of an address: the MD5 of its MD5, in 32 upper-case hexadecimal digits.
    const std::string& GetUrlMD5(const std::string& url);
    std::string GetLocalPath(const std::string& url) { return cachePath + GetUrlMD5(url); }
    void SaveImageData(const std::string& url, std::string_view bytes);
    /// Brings the other kinds' files of the address up to date, and drops them from memory.
    void UpdateImageData(const std::string& url, std::string_view bytes);

    static Ptr<Texture> GetWWWObject(const WebRequest& request);
    static bool IsGIFFormat(const WebRequest& request);

    /// Keeps the newest `cacheSize` files of the folder.
    void CheckCachedImages();
    void ClearMemoryCache();
    void Destroy();

private:
    Routine Download(std::string url, bool cacheInMemory);
    Routine LoadFromDisk(std::string url, bool cacheInMemory);
    void Answer(const std::string& url, bool cacheInMemory, const Ptr<Texture>& picture);
    void Start(Routine routine, const std::string& url);

    std::string cachePath;
    std::map<std::string, std::vector<Callback>> _pendingTasks;
    std::map<std::string, Ptr<Texture>> _WWWCaches;  // unbounded: see docs/architecture.md
    Ref<DownloadService> _behaviour;
    int _maxCaches;
    std::map<std::string, std::string> _url_md5_dict;
};

}  // namespace RoDurir
