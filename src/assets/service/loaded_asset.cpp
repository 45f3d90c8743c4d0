#include "assets/service/loaded_asset.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/bundles/ko_asset_pool.h"
#include "assets/service/asset_load_request.h"

namespace RoDurir {

void LoadedAsset::Dispose() {
    if (LoadRequest) LoadRequest->Dispose();
    if (asset) assetWeakRef = asset;
    asset = nullptr;
    isAlive = false;
}

void LoadedAsset::CancelCallback(std::type_index type, const Callback& callback) {
    if (callback && LoadRequest && LoadRequest->AssetType == type)
        LoadRequest->RemoveObjectCallback(callback);
}

const KoDescAsset* LoadedAsset::AssetDesc() {
    if (!std::exchange(descLooked, true)) {
        // The manifest names an asset by its path inside its bundle.
        const std::string bundle = AssetBundleManager::BundleOf(BundlePath);
        const size_t slash = BundlePath.find('/');
        const std::string inside =
            slash == std::string::npos ? AssetName : BundlePath.substr(slash + 1) + "/" + AssetName;
        _assetDesc = KoAssetPool::Instance().GetAssetDesc(bundle, inside, false);
    }
    return _assetDesc;
}

int LoadedAsset::MemorySize() {
    const KoDescAsset* desc = AssetDesc();
    return desc ? desc->MemorySize : 0;
}

}  // namespace RoDurir
