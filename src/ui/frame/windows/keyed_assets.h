#pragma once

#include "assets/helpers/resource_util.h"

/// Serves the framework's views and their further assets from the asset service: a counted record
/// tied to an owner, and the asset handed over in a later frame, never during the request. The key
/// is the bundle's path and the asset's name, as "prefab/ui/tooltips/tooltips".
namespace KeyedAssets {

/// As `ResourceUtil::LoadAssetToReleaseList`, which every view of the framework goes through. A
/// blank path or name is refused with an error and gives no record.
template <class T>
Ptr<RoDurir::LoadedAsset> LoadAssetToReleaseList(const std::string& bundlePath,
                                                 const std::string& assetName,
                                                 const RoDurir::IAssetService::Callback& callback,
                                                 RoDurir::IReleaseList* owner) {
    return ResourceUtil::LoadAssetToReleaseList<T>(bundlePath, assetName, callback, owner);
}

}  // namespace KeyedAssets
