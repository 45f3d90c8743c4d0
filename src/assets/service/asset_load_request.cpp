#include "assets/service/asset_load_request.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "base/log.h"

namespace RoDurir {

void AssetLoadRequest::SetUp(std::string path, std::string name, std::type_index type,
                             const Callback& callback, const Ptr<LoadedAsset>& record) {
    AssetBundlePath = std::move(path);
    AssetName = std::move(name);
    AssetType = type;
    Asset = record;
    AddObjectCallback(callback);
    record->LoadRequest = this;
}

Ptr<AssetBundleLoadAssetOperationFull> AssetLoadRequest::RequestLoad() {
    return AssetBundleManager::LoadAssetAsync(AssetBundlePath, AssetName, AssetType);
}

void AssetLoadRequest::AddObjectCallback(const Callback& callback) {
    if (callback) m_cb.push_back(callback);
}

void AssetLoadRequest::RemoveObjectCallback(const Callback& callback) {
    std::erase(m_cb, callback);
}

void AssetLoadRequest::OnLoadSuccessful() {
    _isDone = true;
    const Ptr<Object> asset = mLoadOperation ? mLoadOperation->GetAssetObject() : nullptr;
    if (!asset) logging::Warning(" asset load successful {} ,but asset null...", AssetBundlePath);
    AssetBundleManager::UnloadAssetBundleSelfOnly(AssetBundlePath);
    if (Asset) {
        Asset->SetAsset(asset);
        DoDoneAction();
    }
    mLoadedOperation = std::exchange(mLoadOperation, nullptr);
}

void AssetLoadRequest::OnLoadFailed() {
    _isDone = true;
    if (Asset) {
        Asset->SetAsset(nullptr);
        DoDoneAction();
        logging::Warning(" asset load failed {} ", AssetBundlePath);
    }
    mLoadOperation = nullptr;
}

void AssetLoadRequest::DoDoneAction() {
    if (m_cb.empty()) return;
    const std::vector<Callback> callbacks = std::exchange(m_cb, {});
    const Ptr<Object> asset = Asset ? Asset->Asset() : nullptr;
    for (const Callback& callback : callbacks) {
        // One whose owner was destroyed while the load ran is passed over.
        if (const Object* owner = callback.Target(); owner && owner->IsDestroyed()) continue;
        try {
            callback(asset);
        } catch (const std::exception& error) {
            logging::Error("asset load callback exception:{} stack:", error.what());
        }
    }
}

void AssetLoadRequest::Dispose() {
    m_cb.clear();
    _isDone = false;
    if (mLoadedOperation) {
        mLoadedOperation = nullptr;
        AssetBundleManager::UnloadAssetbundleDependencies(AssetBundlePath);
    }
}

}  // namespace RoDurir
