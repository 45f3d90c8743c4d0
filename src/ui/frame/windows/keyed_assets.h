#pragma once

#include "assets/loading/asset_manager.h"
#include "assets/service/i_asset_service.h"

/// Serves the framework's views and their further assets from the keyed loader, in the form in
/// which the asset service will serve them: a counted record tied to an owner, and the asset
/// handed over in a later frame, never during the request. The key is the bundle's path and the
/// asset's name, as "prefab/ui/tooltips/tooltips".
namespace KeyedAssets {

/// As `ResourceUtil::LoadAssetToReleaseList`. Once the asset service serves views, the body below
/// becomes that call with the same arguments, for every caller at once. A blank path or name is
/// refused with an error and gives no record.
template <class T>
Ptr<RoDurir::LoadedAsset> LoadAssetToReleaseList(const std::string& bundlePath,
                                                 const std::string& assetName,
                                                 const RoDurir::IAssetService::Callback& callback,
                                                 RoDurir::IReleaseList* owner);

Ptr<RoDurir::LoadedAsset> Load(const std::string& bundlePath, const std::string& assetName,
                               const RoDurir::IAssetService::Callback& callback,
                               RoDurir::IReleaseList* owner,
                               Ptr<Object> (*fetch)(const std::string& key));

template <class T>
Ptr<RoDurir::LoadedAsset> LoadAssetToReleaseList(const std::string& bundlePath,
                                                 const std::string& assetName,
                                                 const RoDurir::IAssetService::Callback& callback,
                                                 RoDurir::IReleaseList* owner) {
    return Load(bundlePath, assetName, callback, owner, [](const std::string& key) -> Ptr<Object> {
        return Base::AssetManager::LoadAsset<T>(key).WaitForCompletion();
    });
}

}  // namespace KeyedAssets
