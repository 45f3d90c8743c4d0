/*
 * Asks the image downloader for a picture and puts it on the child's image when the answer comes.
 * `Load` first withdraws the request before it, then notes the address, the cache kind and the
 * callback, and hands `OnImageLoaded` to the downloader. The noted address and kind are also what
 * finds the request again when a newer load or the view's end withdraws it.
 */
#include "ui/widgets/images/net_image_view.h"

#include "assets/images/download_service.h"
#include "assets/images/image_downloader.h"
#include "base/log.h"
#include "core/framework/download_cache_info.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

namespace RoDurir::Item {

REGISTER_COMPONENT(NetImageView);

namespace {

const bool reflected = VuzavErizevo::Reflect<NetImageView>()
                           .Base<NBUIBehaviour>()
                           .Field("ImageGo", &NetImageView::ImageGo)
                           .With(UIObjectAttribute{"image"})
                           .Register();

Ref<Image> ImageOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<Image>() : nullptr;
}

}  // namespace

void NetImageView::OnCreated() {
    NBUIBehaviour::OnCreated();
    // Taken before an answer can replace it, so that `ReSetDefaultImage` has something to go back
    // to.
    if (const Ref<Image> image = ImageOf(ImageGo)) defaultImgSprite = image->GetSprite();
}

void NetImageView::OnDestroyed() {
    WithdrawPending();
    NBUIBehaviour::OnDestroyed();
}

void NetImageView::Load(const std::string& url, bool cacheInMemory, bool needHideImage,
                        bool isAgainLoad, const LoadedCallback& onLoadedCallback,
                        bool needResetDefaultImg) {
    Load(url, cacheInMemory, &FrameConfig::GetDefautCacheInfo(), needHideImage, isAgainLoad,
         onLoadedCallback, needResetDefaultImg);
}

void NetImageView::Load(const std::string& url, bool cacheInMemory, DownloadCacheInfo* cacheInfo,
                        bool needHideImage, bool isAgainLoad,
                        const LoadedCallback& onLoadedCallback, bool needResetDefaultImg) {
    // Has to come first: it needs the address and cache kind of the load before, which are
    // overwritten below.
    WithdrawPending();
    _IsLoaded = false;
    if (!ImageGo) InitObjectProperty();
    if (needHideImage && ImageGo) ImageGo->SetActive(false);
    if (needResetDefaultImg) ReSetDefaultImage();
    // The fields are set before the request goes out, so that an answer given within that very
    // call finds them.
    DownloadUrl = url;
    CacheInMemory = cacheInMemory;
    _onLoadedCallback = onLoadedCallback;
    const Ref<DownloadService> service = Services::GetService<DownloadService>();
    const Ref<ImageDownloader> downloader = service ? service->GetDownloader(cacheInfo) : nullptr;
    if (!downloader) return;
    _cacheInfo = cacheInfo;
    downloader->LoadFromCacheOrDownload(url, cacheInMemory, {this, &NetImageView::OnImageLoaded},
                                        isAgainLoad);
}

void NetImageView::ReSetDefaultImage() {
    if (const Ref<Image> image = ImageOf(ImageGo); image && defaultImgSprite)
        image->SetSprite(defaultImgSprite);
}

void NetImageView::OnImageLoaded(const std::string& url, const Ptr<Texture>& picture) {
    if (picture && ImageGo) {
        // Undoes the hiding that `Load` may have done. A failed load does not come here, so an
        // image hidden for it stays hidden.
        ImageGo->SetActive(true);
        if (const Ref<Image> image = ImageOf(ImageGo)) image->SetSprite(New<Sprite>(picture));
        _loadFailed = false;
    }
    if (!picture) {
        logging::Info("failed to download net image: {}", url);
        _loadFailed = true;
    }
    // The field is emptied before the call, so a callback runs once at most, and one that starts
    // another load does not wipe out the callback that load brings.
    if (const LoadedCallback callback = std::exchange(_onLoadedCallback, {}))
        callback(Ref(this), !_loadFailed);
    _IsLoaded = true;
}

Ref<ImageDownloader> NetImageView::Downloader() const {
    const Ref<DownloadService> service = Services::GetService<DownloadService>();
    return service && _cacheInfo ? service->GetDownloader(_cacheInfo) : nullptr;
}

void NetImageView::WithdrawPending() {
    if (DownloadUrl.empty()) return;
    // Names the request by the same address, object and method that `Load` gave. An answer does
    // not clear the address, so this is also called for a load that has finished.
    if (const Ref<ImageDownloader> downloader = Downloader())
        downloader->UnLoad(DownloadUrl, {this, &NetImageView::OnImageLoaded});
}

}  // namespace RoDurir::Item
