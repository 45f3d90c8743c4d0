#pragma once

#include <string>

#include "ui/frame/windows/ui_panel.h"

class Sprite;
class Texture;

namespace RoDurir {
class DownloadCacheInfo;
class ImageDownloader;
}  // namespace RoDurir

namespace RoDurir::Item {

/// A picture fetched by address through the picture cache, on its child "image", which shows its
/// own sprite until the picture comes. Only the last load's picture and callback count.
class NetImageView : public NBUIBehaviour {
public:
    using LoadedCallback = Delegate<void(const Ref<NetImageView>&, bool loaded)>;

    void OnCreated() override;
    void OnDestroyed() override;

    /// Into the default cache kind, the heads of players met in passing.
    void Load(const std::string& url, bool cacheInMemory = true, bool needHideImage = false,
              bool isAgainLoad = false, const LoadedCallback& onLoadedCallback = {},
              bool needResetDefaultImg = false);
    void Load(const std::string& url, bool cacheInMemory, DownloadCacheInfo* cacheInfo,
              bool needHideImage = false, bool isAgainLoad = false,
              const LoadedCallback& onLoadedCallback = {}, bool needResetDefaultImg = false);
    void ReSetDefaultImage();

    bool IsLoaded() const { return _IsLoaded; }
    bool LoadFailed() const { return _loadFailed; }

    Ref<SceneObject> ImageGo;
    std::string DownloadUrl;
    bool CacheInMemory = true;

private:
    void OnImageLoaded(const std::string& url, const Ptr<Texture>& picture);
    /// Withdraws the answer of the load before, so that it neither replaces a newer picture nor
    /// reaches a view that is gone.
    void WithdrawPending();
    Ref<ImageDownloader> Downloader() const;

    bool _IsLoaded = false;
    bool _loadFailed = false;
    LoadedCallback _onLoadedCallback;
    DownloadCacheInfo* _cacheInfo = nullptr;  // one of the kinds of the boot, which outlive views
    Ptr<Sprite> defaultImgSprite;
};

}  // namespace RoDurir::Item
