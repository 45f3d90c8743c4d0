/*
 * Lets asset records give up their contents while staying usable, and answers questions about them
 * from the manifest or from a bundle's loaded objects.
 */
#include "assets/service/loaded_asset.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/bundles/ko_asset_pool.h"
#include "assets/service/asset_load_request.h"

namespace RoDurir {

// The weak reference is taken before the strong one goes. The test keeps a second `Dispose`, when
// the asset is already gone, from overwriting it with nothing.
void LoadedAsset::Dispose() {
    if (LoadRequest) LoadRequest->Dispose();
    if (asset) assetWeakRef = asset;
    asset = nullptr;
    isAlive = false;
}

void LoadedAsset::CancelCallback(std::type_index type, const Callback& callback) {
    if (callback && LoadRequest.As<TSAssetLoadRequestTyped>() && LoadRequest->AssetType == type)
        LoadRequest->RemoveObjectCallback(callback);
}

const KoDescAsset* LoadedAsset::AssetDesc() {
    // The flag is set at the first look-up, so a missing entry is remembered too and not searched
    // for again.
    if (!std::exchange(descLooked, true)) {
        // The manifest names an asset by its path inside its bundle.
        const std::string bundle = AssetBundleManager::BundleOf(BundlePath);
        const size_t slash = BundlePath.find('/');
        // For example, path `ui/icons` and name `a` give `icons/a`; a path without a slash gives
        // just `a`.
        const std::string inside =
            slash == std::string::npos ? AssetName : BundlePath.substr(slash + 1) + "/" + AssetName;
        _assetDesc = KoAssetPool::Instance().GetAssetDesc(bundle, inside, false);
    }
    return _assetDesc;
}

Ptr<Object> LoadedBundleAsset::Find(const std::string& assetName, std::type_index type) const {
    if (!AssetArr) return nullptr;
    for (size_t index = 0; index < AssetArr->size() && index < AssetNames.size(); ++index) {
        const Ptr<Object>& object = (*AssetArr)[index];
        // The type must match exactly; an object of a derived class is passed over.
        if (object && AssetNames[index] == assetName && std::type_index(typeid(*object)) == type)
            return object;
    }
    return nullptr;
}

void LoadedBundleAsset::Dispose() {
    AssetArr.reset();
    AssetNames.clear();
}

int LoadedAsset::MemorySize() {
    const KoDescAsset* desc = AssetDesc();
    return desc ? desc->MemorySize : 0;
}

}  // namespace RoDurir
