#pragma once

#include <array>
#include <deque>
#include <list>
#include <map>

#include "assets/service/asset_cache.h"
#include "assets/service/asset_load_request.h"
#include "assets/service/i_asset_service.h"
#include "core/framework/services.h"

namespace RoDurir {

/// The service's base.
class BaseLoader : public ServiceBehaviour {
public:
    /// The folder name of this platform's bundles.
    static std::string GetPlatformFolderForAssetBundles();
    /// Readies the loader for a level's load; this one has nothing to wait for.
    virtual Routine PrapareLevelload();
};

/// Serves single assets of bundles: one shared record for each bundle path and asset name, one
/// load for each missing asset, up to 16 at once, and the callbacks in a later frame.
class AssetService final : public BaseLoader, public IAssetService {
public:
    static constexpr int kChannels = 16;
    static constexpr int kLowPriorityChannels = 2;

    /// This boot's service, made on its own object at the first call; it registers a frame on.
    static AssetService& Instance();

    Ptr<LoadedAsset> LoadAsset(std::type_index type, const std::string& bundlePath,
                               const std::string& assetName, const Callback& callback,
                               bool cacheable) override;
    /// On the background list, which two channels take; its records are not cacheable.
    Ptr<LoadedAsset> LoadAssetBackground(std::type_index type, const std::string& bundlePath,
                                         const std::string& assetName, const Callback& callback);
    Ptr<LoadedAsset> LoadAssetSync(std::type_index type, const std::string& bundlePath,
                                   const std::string& assetName, bool cacheable) override;
    Ptr<LoadedAsset> AddOtherLoadedAsset(const Ptr<Object>& asset, const std::string& bundlePath,
                                         const std::string& assetName) override;
    Ptr<LoadedAsset> GetLoadedAsset(const std::string& bundlePath,
                                    const std::string& assetName) override;
    bool Loading() const override;
    void SetLoadConcurrency(bool value) override { _loadConcurrency = value; }
    bool AssetUnloading() const override { return _assetUnloading; }
    void UnloadUnusedLoadedAsset() override;
    void RequestUnloadEngineUnusedAsset() override;
    void ClearCacheAssets() override { LoadedAssetContainer::ClearAssetCache(); }
    /// Refused, with an error, while one of its assets is queued or loading.
    void UnloadAssetBundle(const std::string& bundlePath) override;
    void UnLoadAssetBundle(const std::string& bundlePath);
    void UnLoadBundleAllAsset(const std::string& bundlePath);
    void UnloadAll();
    void UnloadAssetService();
    void UnloadAssetBundleManager();

    Ptr<AssetLoadRequest> FindInLoadingQueue(const std::string& bundlePath,
                                             const std::string& assetName) const;
    Ptr<AssetLoadRequest> FindInLowPriorityLoadingLst(const std::string& bundlePath,
                                                      const std::string& assetName, bool remove);
    /// One pass of the channels.
    void ConcurrencyLoadAsset();
    /// One pass of the callbacks of assets that were loaded already.
    void ExcDelayCallback();

    /// Whichever step is current: loading, or unloading once every load in flight is done.
    void OnFrame() override;
    /// The loading step becomes current; until then no step is, and an unload is refused.
    void OnStarted() override { started = true; }
    /// Lets a running unload of unused assets end, then the loads in flight.
    Routine PrapareLevelload() override;

    static std::map<std::string, Ptr<LoadedAssetContainer>>& Containers();

protected:
    Routine BindService() override;

private:
    Ptr<LoadedAsset> CheckLoadedAsset(const std::string& bundlePath, const std::string& assetName,
                                      bool cacheable, bool& found);
    /// A callback of another type than the request's is adapted to its own. `typeError`, when
    /// given, is logged for such a one.
    void Attach(const Ptr<AssetLoadRequest>& request, std::type_index type,
                const Callback& callback, std::string_view typeError);
    /// The unloading step: once no load is in flight, the engine's unload of unused assets, and
    /// the loading step again when it is done.
    void UnloadUnusedAssetUpdate();
    /// True while a channel's load is still in flight.
    bool PrapareUnload();

    std::list<Ptr<AssetLoadRequest>> _lowPriorityLoadingLst;
    std::deque<Ptr<AssetLoadRequest>> _LoadingQueue;
    std::vector<Ptr<LoadedAsset>> _callbackDelyEexList;
    std::array<Ptr<AssetLoadRequest>, kChannels> _channelConcurrency{};
    bool _loadConcurrency = true;
    int _lowPriorityChannelNumber = kLowPriorityChannels;
    bool _assetUnloading = false;
    bool started = false;
    bool unloading = false;     // the unloading step is current
    bool engineUnload = false;  // and it has started the engine's unload of unused assets
};

}  // namespace RoDurir
