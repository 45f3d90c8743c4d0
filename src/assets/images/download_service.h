#pragma once

#include <map>
#include <string>

#include "core/framework/services.h"

namespace RoDurir {

class DownloadCacheInfo;
class ImageDownloader;

/// The service of pictures by address: one downloader for each cache kind, made on first use.
class DownloadService final : public ServiceBehaviour {
public:
    using DownloaderDic = std::map<std::string, Ptr<ImageDownloader>>;

    void OnCreated() override;
    void OnDestroyed() override;

    /// Null without a kind, and for a kind whose folder name would leave the storage folder.
    Ref<ImageDownloader> GetDownloader(DownloadCacheInfo* cacheInfo);
    const DownloaderDic& GetDownloaderDic() const { return _downloaderDic; }
    void CheckCachedImages();
    void Destory();

protected:
    Routine BindService() override;

private:
    DownloaderDic _downloaderDic;  // by the kind's folder name
};

}  // namespace RoDurir
