/*
 * Serves single assets of bundles through one shared record for each bundle path and asset name. A
 * request looks up the record first: an asset already there only has its callback put off, while a
 * missing one joins a pending load or goes on one of two waiting lists. Loading frames feed those
 * lists into a fixed set of channels, poll the running operations and then run the put-off
 * callbacks. A requested unload of unused assets replaces that work until the loads in flight and
 * the engine are done, so no queued load starts meanwhile.
 */
#include "assets/service/asset_service.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/resource_manager.h"
#include "base/boot.h"
#include "base/log.h"
#include "core/env/platform.h"
#include "engine/scene/scene_object.h"

namespace RoDurir {
namespace {

constexpr std::string_view kTypeError = " load asset type error.... path:";
constexpr std::string_view kPathEmpty = "path empty";
constexpr std::string_view kTypeErrorSpaced = " load asset type error....  path:";

// True means the caller must stop; one empty string is enough, and the error is already logged.
bool Rejected(const std::string& bundlePath, const std::string& assetName) {
    if (!bundlePath.empty() && !assetName.empty()) return false;
    logging::Error(" load asset bundle path {} error {}", bundlePath, assetName);
    return true;
}

// A channel slot may be empty, so null is no match. The type is left out on purpose of the
// comparison: one asset asked for as two types is one load, and `Attach` deals with the
// difference.
bool Same(const Ptr<AssetLoadRequest>& request, const std::string& path, const std::string& name) {
    return request && request->AssetBundlePath == path && request->AssetName == name;
}

}  // namespace

std::string BaseLoader::GetPlatformFolderForAssetBundles() {
    return std::string(PlatformChoose::BundleFolder());
}

// Keyed by bundle path. `CheckLoadedAsset` fills an entry as soon as it makes one, which lets the
// other methods use a container they find without a null check.
std::map<std::string, Ptr<LoadedAssetContainer>>& AssetService::Containers() {
    return PerBoot<std::map<std::string, Ptr<LoadedAssetContainer>>>();
}

Routine BaseLoader::PrapareLevelload() {
    co_return;
}

AssetService& AssetService::Instance() {
    Ref<AssetService>& service = PerBoot<Ref<AssetService>>();
    if (!service) {
        // The manager's frames are there from the first, so that a load takes two frames.
        AssetBundleManager::EnsureInstance();
        service = SceneObject::Create("AssetService")->AddComponent<AssetService>();
        service->StartRoutine(service->Initialize(), "Initialize");
    }
    return *service;
}

Routine AssetService::BindService() {
    // Until this frame has passed, the service can be reached through `Instance` but is not yet
    // registered under its interface.
    co_await NextFrame();
    logging::Info("BaseLoader Initialize Complete");
    Services::AddService<IAssetService>(Ref<Object>(this));
}

// `found` says that the record existed, not that its asset is there, so callers test `IsLoaded`
// too. An existing record is marked alive again; `cacheable` is used for a new one only.
Ptr<LoadedAsset> AssetService::CheckLoadedAsset(const std::string& bundlePath,
                                                const std::string& assetName, bool cacheable,
                                                bool& found) {
    Ptr<LoadedAssetContainer>& container = Containers()[bundlePath];
    if (!container) container = New<LoadedAssetContainer>(bundlePath);
    Ptr<LoadedAsset> record = container->GetLoaedAsset(assetName);
    found = static_cast<bool>(record);
    if (record) {
        record->Reset();
        return record;
    }
    return container->NewLoaedAsset(bundlePath, assetName, cacheable);
}

// Joins a callback to an existing request. An empty `typeError` silences the mismatch message, but
// the callback is attached either way, with the type it wants.
void AssetService::Attach(const Ptr<AssetLoadRequest>& request, std::type_index type,
                          const Callback& callback, std::string_view typeError) {
    const Ptr<TSAssetLoadRequestTyped> typed = request.As<TSAssetLoadRequestTyped>();
    if (!typeError.empty() && (!typed || typed->AssetType != type))
        logging::Error("{}{} name:{}", typeError, request->AssetBundlePath, request->AssetName);
    if (typed) {
        typed->AddCallback(callback, type);
    } else {
        request->AddObjectCallback(callback);
    }
}

// Goes from the cheapest answer to the dearest: the asset in hand, a load queued or in a channel,
// one on the background list, a request left on the record, and last a new request. That order
// keeps an asset to one load: three calls in a frame for the same missing asset queue one request
// with three callbacks.
Ptr<LoadedAsset> AssetService::LoadAsset(std::type_index type, const std::string& bundlePath,
                                         const std::string& assetName, const Callback& callback,
                                         bool cacheable) {
    if (Rejected(bundlePath, assetName)) {
        // This callback runs before the call returns, unlike those of accepted requests.
        if (callback) callback(nullptr, std::string(kPathEmpty));
        return nullptr;
    }
    bool found = false;
    const Ptr<LoadedAsset> record = CheckLoadedAsset(bundlePath, assetName, cacheable, found);
    if (found && record->IsLoaded()) {
        if (callback && record->LoadRequest) {
            Attach(record->LoadRequest, type, callback, {});
            // A record is listed once, since one `DoDoneAction` serves every callback waiting on
            // its request.
            if (std::ranges::count(_callbackDelyEexList, record) == 0)
                _callbackDelyEexList.push_back(record);
        } else if (callback) {
            // A record filled at once has no request to wait on; it gets one for its callbacks.
            const Ptr<TSAssetLoadRequestTyped> request = New<TSAssetLoadRequestTyped>();
            request->SetUp(bundlePath, assetName, type, callback, record);
            _callbackDelyEexList.push_back(record);
        }
        return record;
    }
    if (const Ptr<AssetLoadRequest> pending = FindInLoadingQueue(bundlePath, assetName)) {
        Attach(pending, type, callback, kTypeError);
        return record;
    }
    // A foreground call promotes a background load; `true` takes it off that list, or it would be
    // loaded from both.
    if (const Ptr<AssetLoadRequest> waiting =
            FindInLowPriorityLoadingLst(bundlePath, assetName, true)) {
        Attach(waiting, type, callback, kTypeError);
        _LoadingQueue.push_back(waiting);
        return record;
    }
    if (record->LoadRequest) {
        Attach(record->LoadRequest, type, callback, kTypeErrorSpaced);
        _LoadingQueue.push_back(record->LoadRequest);
    } else {
        const Ptr<TSAssetLoadRequestTyped> request = New<TSAssetLoadRequestTyped>();
        request->SetUp(bundlePath, assetName, type, callback, record);
        _LoadingQueue.push_back(request);
    }
    return record;
}

// Searches as `LoadAsset` does, but `false` leaves a background match in its place, and a load
// already in the foreground is joined there, not demoted.
Ptr<LoadedAsset> AssetService::LoadAssetBackground(std::type_index type,
                                                   const std::string& bundlePath,
                                                   const std::string& assetName,
                                                   const Callback& callback) {
    if (Rejected(bundlePath, assetName)) {
        if (callback) callback(nullptr, std::string(kPathEmpty));
        return nullptr;
    }
    bool found = false;
    const Ptr<LoadedAsset> record = CheckLoadedAsset(bundlePath, assetName, false, found);
    if (found && record->IsLoaded()) {
        if (callback && record->LoadRequest) {
            Attach(record->LoadRequest, type, callback, {});
            if (std::ranges::count(_callbackDelyEexList, record) == 0)
                _callbackDelyEexList.push_back(record);
        }
        return record;
    }
    const Ptr<AssetLoadRequest> pending = FindInLoadingQueue(bundlePath, assetName);
    const Ptr<AssetLoadRequest> waiting =
        pending ? pending : FindInLowPriorityLoadingLst(bundlePath, assetName, false);
    if (waiting) {
        Attach(waiting, type, callback, kTypeErrorSpaced);
        return record;
    }
    if (record->LoadRequest) {
        Attach(record->LoadRequest, type, callback, kTypeErrorSpaced);
        _lowPriorityLoadingLst.push_back(record->LoadRequest);
    } else {
        const Ptr<TSAssetLoadRequestTyped> request = New<TSAssetLoadRequestTyped>();
        request->SetUp(bundlePath, assetName, type, callback, record);
        _lowPriorityLoadingLst.push_back(request);
    }
    return record;
}

// Loads within the call and makes no request, so a record can be loaded and have no `LoadRequest`.
// If the load yields nothing, the record is still returned, with `IsLoaded` false.
Ptr<LoadedAsset> AssetService::LoadAssetSync(std::type_index type, const std::string& bundlePath,
                                             const std::string& assetName, bool cacheable) {
    if (Rejected(bundlePath, assetName)) return nullptr;
    bool found = false;
    // `CheckLoadedAsset` marks a found record alive, so the earlier mark is read before it and put
    // back after: a disposed record gets its asset again here but keeps `isAlive` false. A record
    // that did not exist counts as alive.
    const bool wasAlive = [&] {
        const auto container = Containers().find(bundlePath);
        if (container == Containers().end()) return true;
        const Ptr<LoadedAsset> earlier = container->second->GetLoaedAsset(assetName);
        return !earlier || earlier->isAlive;
    }();
    const Ptr<LoadedAsset> record = CheckLoadedAsset(bundlePath, assetName, cacheable, found);
    record->isAlive = wasAlive;
    if (!record->IsLoaded())
        record->SetAsset(AssetBundleManager::LoadAssetSync(bundlePath, assetName, type));
    return record;
}

// Files an asset obtained elsewhere under a bundle path and name. A record that already has its
// asset wins, and the one given is not used.
Ptr<LoadedAsset> AssetService::AddOtherLoadedAsset(const Ptr<Object>& asset,
                                                   const std::string& bundlePath,
                                                   const std::string& assetName) {
    if (const auto container = Containers().find(bundlePath); container != Containers().end()) {
        const Ptr<LoadedAsset> earlier = container->second->GetLoaedAsset(assetName);
        if (earlier && earlier->IsLoaded()) {
            logging::Warning(" bundlePath :{}  exist loaed asset", bundlePath);
            return earlier;
        }
    }
    bool found = false;
    const Ptr<LoadedAsset> record = CheckLoadedAsset(bundlePath, assetName, false, found);
    // Not queued here; the request carries the asset's run-time type, or `Object` when there is no
    // asset.
    const Ptr<TSAssetLoadRequestTyped> request = New<TSAssetLoadRequestTyped>();
    request->SetUp(bundlePath, assetName, asset ? std::type_index(typeid(*asset)) : typeid(Object),
                   {}, record);
    record->SetAsset(asset);
    return record;
}

// Only looks: it makes no record and marks none alive, and the record it returns may have no asset
// yet.
Ptr<LoadedAsset> AssetService::GetLoadedAsset(const std::string& bundlePath,
                                              const std::string& assetName) {
    const auto container = Containers().find(bundlePath);
    return container == Containers().end() ? nullptr : container->second->GetLoaedAsset(assetName);
}

// Callbacks put off for loaded assets do not count, so this can be false while some are still to
// run.
bool AssetService::Loading() const {
    return !_LoadingQueue.empty() || !_lowPriorityLoadingLst.empty() ||
           std::ranges::any_of(_channelConcurrency,
                               [](const auto& slot) { return slot != nullptr; });
}

void AssetService::UnloadUnusedLoadedAsset() {
    for (const auto& [path, container] : Containers()) container->UnloadUnusedAsset();
}

void AssetService::RequestUnloadEngineUnusedAsset() {
    if (!started || unloading) {
        logging::Warning(" current loading state can not unload asset.... ");
        return;
    }
    unloading = true;
    _assetUnloading = true;
}

// Finishes the loads that are done and does not refill their channels, so repeated calls drain
// them. With three in flight and one done, it delivers that one and returns true for the other
// two.
bool AssetService::PrapareUnload() {
    bool pending = false;
    for (Ptr<AssetLoadRequest>& slot : _channelConcurrency) {
        if (!slot || !slot->mLoadOperation) continue;
        if (slot->mLoadOperation->IsDone()) {
            // The slot is emptied first, so that code run from `OnLoadSuccessful` no longer finds
            // this load in a channel.
            std::exchange(slot, nullptr)->OnLoadSuccessful();
        } else {
            pending = true;
        }
    }
    return pending;
}

Routine AssetService::PrapareLevelload() {
    if (unloading && !engineUnload) logging::Warning(" current in Unload Engine UnusedAsset... ");
    while (engineUnload && ResourceManager::UnloadingUnusedAssets()) co_await NextFrame();
    // The unloading step, still current, starts its engine unload afresh, as it would after its
    // preparation.
    engineUnload = false;
    while (PrapareUnload()) co_await NextFrame();
}

void AssetService::OnFrame() {
    if (unloading) {
        UnloadUnusedAssetUpdate();
    } else {
        ConcurrencyLoadAsset();
        ExcDelayCallback();
    }
}

// Spread over frames: drain the channels, start the engine's unload once, which `engineUnload`
// remembers, wait for it, then clear the flags so that the next frame loads again.
void AssetService::UnloadUnusedAssetUpdate() {
    if (PrapareUnload()) return;
    if (!engineUnload) {
        engineUnload = true;
        ResourceManager::UnloadUnusedAssets();
    }
    if (ResourceManager::UnloadingUnusedAssets()) return;
    engineUnload = false;
    unloading = false;
    _assetUnloading = false;
}

void AssetService::UnloadAssetBundle(const std::string& bundlePath) {
    const bool queued = std::ranges::any_of(_LoadingQueue,
                                            [&](const auto& request) {
                                                return request->AssetBundlePath == bundlePath;
                                            }) ||
                        std::ranges::any_of(_channelConcurrency, [&](const auto& request) {
                            return request && request->AssetBundlePath == bundlePath;
                        });
    if (queued) {
        logging::Error(" assetbundle{} in loading can not unload ", bundlePath);
        return;
    }
    AssetBundleManager::UnloadAssetBundle(bundlePath);
}

// Goes straight to the manager, without the check for queued or running loads that
// `UnloadAssetBundle` makes.
void AssetService::UnLoadAssetBundle(const std::string& bundlePath) {
    AssetBundleManager::UnloadAssetBundle(bundlePath);
}

void AssetService::UnLoadBundleAllAsset(const std::string& bundlePath) {
    if (const auto container = Containers().find(bundlePath); container != Containers().end())
        container->second->Dispose();
}

void AssetService::UnloadAll() {
    for (const auto& [path, container] : Containers()) {
        container->Dispose();
        UnloadAssetBundle(path);
    }
    Containers().clear();
}

// Drops waiting requests and put-off callbacks without calling them. Requests already in a channel
// stay and are finished by later frames.
void AssetService::UnloadAssetService() {
    _lowPriorityLoadingLst.clear();
    _LoadingQueue.clear();
    _callbackDelyEexList.clear();
}

void AssetService::UnloadAssetBundleManager() {
    AssetBundleManager::UnloadAllAssetBundle();
    AssetBundleManager::UnloadAssetBundleMananger();
}

// A request in a channel has left the queue but is still pending; without the second loop a caller
// would start the same load again.
Ptr<AssetLoadRequest> AssetService::FindInLoadingQueue(const std::string& bundlePath,
                                                       const std::string& assetName) const {
    Ptr<AssetLoadRequest> found;
    for (const Ptr<AssetLoadRequest>& request : _LoadingQueue) {
        if (Same(request, bundlePath, assetName)) found = request;
    }
    for (const Ptr<AssetLoadRequest>& request : _channelConcurrency) {
        if (Same(request, bundlePath, assetName)) found = request;
    }
    return found;
}

Ptr<AssetLoadRequest> AssetService::FindInLowPriorityLoadingLst(const std::string& bundlePath,
                                                                const std::string& assetName,
                                                                bool remove) {
    const auto found = std::ranges::find_if(_lowPriorityLoadingLst, [&](const auto& request) {
        return Same(request, bundlePath, assetName);
    });
    if (found == _lowPriorityLoadingLst.end()) return nullptr;
    Ptr<AssetLoadRequest> request = *found;
    if (remove) _lowPriorityLoadingLst.erase(found);
    return request;
}

// A channel either starts a load or polls one in a pass, so a load ends in a later pass than it
// began, and a channel freed now is refilled in the next. The foreground queue has first choice:
// with 20 foreground and 3 background requests waiting, all 16 channels take foreground ones.
void AssetService::ConcurrencyLoadAsset() {
    for (int index = 0; index < kChannels; ++index) {
        Ptr<AssetLoadRequest>& slot = _channelConcurrency[index];
        if (!slot && _loadConcurrency && !_LoadingQueue.empty()) {
            slot = _LoadingQueue.front();
            _LoadingQueue.pop_front();
        }
        // Switching `_loadConcurrency` off holds back the foreground queue only; background loads
        // still start here, in the lowest channels.
        if (!slot && index < _lowPriorityChannelNumber && !_lowPriorityLoadingLst.empty()) {
            slot = _lowPriorityLoadingLst.front();
            _lowPriorityLoadingLst.pop_front();
        }
        if (!slot) continue;
        if (!slot->mLoadOperation) {
            slot->mLoadOperation = slot->RequestLoad();
            if (!slot->mLoadOperation) std::exchange(slot, nullptr)->OnLoadFailed();
            continue;
        }
        if (slot->mLoadOperation->IsDone()) std::exchange(slot, nullptr)->OnLoadSuccessful();
    }
}

void AssetService::ExcDelayCallback() {
    // Swapped out first, because a callback may ask for another loaded asset and so add to the
    // list; that entry waits for the next pass instead of changing the vector being walked.
    const std::vector<Ptr<LoadedAsset>> copy = std::exchange(_callbackDelyEexList, {});
    for (const Ptr<LoadedAsset>& record : copy) {
        // The record may have been disposed since it was listed; then nothing is delivered from
        // here.
        if (record->IsLoaded() && record->LoadRequest) record->LoadRequest->DoDoneAction();
    }
}

}  // namespace RoDurir
