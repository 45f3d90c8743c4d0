/*
 * Carries a load from its request to the callbacks that wait for it, for a single asset, a bundle,
 * or all assets of a bundle. `SetUp` fills a request, `RequestLoad` starts the operation, and
 * `OnLoadSuccessful` or `OnLoadFailed` stores the result before calling back. `Dispose` ends the
 * use of a request; the two bundle kinds then go to a pool from which `Take` draws. Single-asset
 * requests may have many callbacks of different types, bundle requests have one.
 */
#include "assets/service/asset_load_request.h"

#include <stdexcept>

#include "assets/bundles/asset_bundle_manager.h"
#include "base/boot.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"

namespace RoDurir {
namespace {

// Bundle callbacks get this text in place of the bundle path, which is how they can tell a
// failure.
constexpr char kBundleError[] = "Error";

/// The component of exactly that type on the object, if any.
Ptr<Object> ComponentOfType(const SceneObject& node, std::type_index type) {
    for (const Ptr<Component>& component : node.Components()) {
        if (component && std::type_index(typeid(*component)) == type) return component;
    }
    return nullptr;
}

/// The asset as a callback of another type takes it. Throws for one that gives no such object.
Ptr<Object> Adapted(const Ptr<Object>& asset, std::type_index type) {
    // The wanted type must match exactly. Failing that, a scene object is searched for a component
    // of the type, and a component leads to its scene object or to a sibling on it. An empty asset
    // matches none of these and ends at the throw.
    if (asset && std::type_index(typeid(*asset)) == type) return asset;
    if (const Ptr<SceneObject> node = asset.As<SceneObject>()) {
        if (Ptr<Object> component = ComponentOfType(*node, type)) return component;
    } else if (const Ptr<Component> component = asset.As<Component>()) {
        if (type == typeid(SceneObject)) return component->Node().Lock();
        if (Ptr<Object> sibling = ComponentOfType(*component->Node(), type)) return sibling;
    }
    throw std::runtime_error(
        fmt::format("the asset {} is no {}", asset ? typeid(*asset).name() : "none", type.name()));
}

/// The requests that `Dispose` gave back, to be taken again.
template <class Request>
Ptr<Request> TakeFromPool() {
    // `PerBoot` is asked by type, so each kind of request has a pool of its own. The request given
    // back last is taken first.
    std::vector<Ptr<Request>>& pool = PerBoot<std::vector<Ptr<Request>>>();
    if (pool.empty()) return New<Request>();
    Ptr<Request> request = std::move(pool.back());
    pool.pop_back();
    return request;
}

template <class Request>
void GiveToPool(Request* request) {
    // The pool's pointer keeps the request alive while nobody uses it. A request must be given
    // back once per `Take`, since a second entry would hand the same one to two takers.
    PerBoot<std::vector<Ptr<Request>>>().push_back(Ptr<Request>(request));
}

}  // namespace

void AssetLoadRequest::SetUp(std::string path, std::string name, std::type_index type) {
    AssetBundlePath = std::move(path);
    AssetName = std::move(name);
    AssetType = type;
}

// The bundle requests keep this refusal, as their callbacks take a path and no object;
// `TSAssetLoadRequestTyped` overrides it.
void AssetLoadRequest::AddObjectCallback(const Callback&) {
    throw std::logic_error("current asset load not support object callback");
}

void AssetLoadRequest::RemoveObjectCallback(const Callback&) {
    throw std::logic_error("current asset load not support object callback");
}

Ptr<AssetBundleLoadAssetOperationFull> AssetLoadRequest::RequestLoad() {
    return AssetBundleManager::LoadAssetAsync(AssetBundlePath, AssetName, AssetType);
}

void TSAssetLoadRequestTyped::SetUp(std::string path, std::string name, std::type_index type,
                                    const Callback& callback, const Ptr<LoadedAsset>& record) {
    // The base comes first because `AddObjectCallback` files the callback under `AssetType`, which
    // is set there.
    AssetLoadRequest::SetUp(std::move(path), std::move(name), type);
    Asset = record;
    AddObjectCallback(callback);
    record->LoadRequest = this;
}

void TSAssetLoadRequestTyped::AddObjectCallback(const Callback& callback) {
    AddCallback(callback, AssetType);
}

void TSAssetLoadRequestTyped::AddCallback(const Callback& callback, std::type_index type) {
    // Empty callbacks are never stored, so `DoDoneAction` can call each one without a test.
    if (callback) m_cb.push_back({callback, type});
}

void TSAssetLoadRequestTyped::RemoveObjectCallback(const Callback& callback) {
    // Every equal entry goes, whatever its type. Callbacks that `DoDoneAction` has already taken
    // out of `m_cb` are not reached from here.
    std::erase_if(m_cb, [&](const Waiting& waiting) { return waiting.callback == callback; });
}

void TSAssetLoadRequestTyped::OnLoadSuccessful() {
    // Set before the callbacks run, so one that looks at the request finds it done.
    _isDone = true;
    const Ptr<Object> asset = mLoadOperation ? mLoadOperation->GetAssetObject() : nullptr;
    if (!asset) logging::Warning(" asset load successful {} ,but asset null...", AssetBundlePath);
    // The asset is fetched before its bundle is let go. The bundle's dependencies stay until
    // `Dispose`.
    AssetBundleManager::UnloadAssetBundleSelfOnly(AssetBundlePath);
    if (Asset) {
        // The record must have the asset first, as `DoDoneAction` reads it from there. A load that
        // gave no asset still calls back.
        Asset->SetAsset(asset);
        DoDoneAction();
    }
    // Keeping the operation here tells `Dispose` that the dependencies are still to be unloaded.
    // `OnLoadFailed` leaves the field alone, so a failed load does not lead to that unloading.
    mLoadedOperation = std::exchange(mLoadOperation, nullptr);
}

void TSAssetLoadRequestTyped::OnLoadFailed() {
    _isDone = true;
    if (Asset) {
        Asset->SetAsset(nullptr);
        DoDoneAction();
        logging::Warning(" asset load failed {} ", AssetBundlePath);
    }
    mLoadOperation = nullptr;
}

void TSAssetLoadRequestTyped::DoDoneAction() {
    if (m_cb.empty()) return;
    // The list is taken out whole, so a callback may add or remove others without disturbing this
    // loop. One added meanwhile lands in the new `m_cb` and is not called in this round.
    const std::vector<Waiting> callbacks = std::exchange(m_cb, {});
    const Ptr<Object> asset = Asset ? Asset->Asset() : nullptr;
    for (const auto& [callback, type] : callbacks) {
        // One whose owner was destroyed while the load ran is passed over.
        if (const Object* owner = callback.Target(); owner && owner->IsDestroyed()) continue;
        try {
            // A callback of the request's own type gets the asset as it is, even an empty one. For
            // another type `Adapted` may throw; that is logged like an exception from the callback
            // itself, and the remaining callbacks still run.
            callback(type == AssetType ? asset : Adapted(asset, type), AssetBundlePath);
        } catch (const std::exception& error) {
            // C++ keeps no stack trace with an exception; its type stands in.
            logging::Error("asset load callback exception:{} stack:{}", error.what(),
                           typeid(error).name());
        }
    }
}

void TSAssetLoadRequestTyped::Dispose() {
    m_cb.clear();
    _isDone = false;
    // Clearing the field before the unloading makes a second `Dispose` skip this step, so the
    // dependencies are let go once per successful load.
    if (mLoadedOperation) {
        mLoadedOperation = nullptr;
        AssetBundleManager::UnloadAssetbundleDependencies(AssetBundlePath);
    }
}

Ptr<AssetBundleLoadRequest> AssetBundleLoadRequest::Take() {
    return TakeFromPool<AssetBundleLoadRequest>();
}

void AssetBundleLoadRequest::SetUp(std::string path, std::string name,
                                   const BundleCallback& callback) {
    // No asset type is asked for here, so the common base stands in.
    AssetLoadRequest::SetUp(std::move(path), std::move(name), typeid(Object));
    _cb = callback;
}

void AssetBundleLoadRequest::OnLoadSuccessful() {
    _isDone = true;
    std::string error;
    if (const Ptr<LoadedAssetBundle> bundle =
            AssetBundleManager::GetLoadedAssetBundle(AssetBundlePath, error))
        AB = bundle;
    // By now `AB` holds the bundle if one was found, so the callback can use it. `_cb` is emptied
    // before the call, so a callback runs once at most.
    if (const BundleCallback callback = std::exchange(_cb, {})) callback(AssetBundlePath);
    mLoadOperation = nullptr;
}

void AssetBundleLoadRequest::OnLoadFailed() {
    _isDone = true;
    if (const BundleCallback callback = std::exchange(_cb, {})) callback(kBundleError);
    mLoadOperation = nullptr;
}

void AssetBundleLoadRequest::Dispose() {
    _isDone = false;
    _cb = {};
    mLoadOperation = nullptr;
    AB = nullptr;
    // Last, because from here on `Take` may hand this request to someone else. The caller must not
    // touch it after `Dispose`.
    GiveToPool(this);
}

Ptr<AssetBundleLoadAllRequest> AssetBundleLoadAllRequest::Take() {
    return TakeFromPool<AssetBundleLoadAllRequest>();
}

void AssetBundleLoadAllRequest::SetUp(std::string path, std::string name,
                                      const Ptr<LoadedBundleAsset>& record,
                                      const BundleCallback& callback) {
    AssetLoadRequest::SetUp(std::move(path), std::move(name), typeid(Object));
    _assetBundleLoadedAsset = record;
    _cb = callback;
}

// Replaces the base's load of one named asset with one of the bundle's whole content.
Ptr<AssetBundleLoadAssetOperationFull> AssetBundleLoadAllRequest::RequestLoad() {
    return AssetBundleManager::LoadAllAssetAsync(AssetBundlePath, AssetName, AssetType);
}

void AssetBundleLoadAllRequest::OnLoadSuccessful() {
    _isDone = true;
    logging::Warning(" load all Successful :{}", AssetBundlePath);
    if (_assetBundleLoadedAsset) {
        const auto* all = mLoadOperation ? mLoadOperation->GetAllAsset() : nullptr;
        // `all` points to what the operation holds, so the assets are copied into the record
        // before `mLoadOperation` is cleared below.
        _assetBundleLoadedAsset->AssetArr = all ? *all : std::vector<Ptr<Object>>{};
        const Ptr<AssetBundleLoadAllAssetOperation> operation =
            mLoadOperation.As<AssetBundleLoadAllAssetOperation>();
        // Names come only from an operation of the load-all kind; with another kind the record
        // gets its assets and an empty list of names.
        _assetBundleLoadedAsset->AssetNames =
            operation ? operation->AssetNames() : std::vector<std::string>{};
    }
    if (const BundleCallback callback = std::exchange(_cb, {})) callback(AssetBundlePath);
    mLoadOperation = nullptr;
}

void AssetBundleLoadAllRequest::OnLoadFailed() {
    if (const BundleCallback callback = std::exchange(_cb, {})) callback(kBundleError);
    mLoadOperation = nullptr;
}

void AssetBundleLoadAllRequest::Dispose() {
    _cb = {};
    mLoadOperation = nullptr;
    // Without this the pooled request would keep the record, and with it the assets in `AssetArr`,
    // until it is used again.
    _assetBundleLoadedAsset = nullptr;
    GiveToPool(this);
}

}  // namespace RoDurir
