#pragma once

#include "assets/service/i_asset_service.h"

/// Loads through the asset service, and ties the reference to an owner.
namespace ResourceUtil {

Ptr<RoDurir::LoadedAsset> LoadAssetToReleaseList(std::type_index type,
                                                 const std::string& bundlePath,
                                                 const std::string& assetName,
                                                 const RoDurir::IAssetService::Callback& callback,
                                                 RoDurir::IReleaseList* owner);

/// The record comes with one reference added. Without an `owner` the caller must release that.
template <class T>
Ptr<RoDurir::LoadedAsset> LoadAssetToReleaseList(const std::string& bundlePath,
                                                 const std::string& assetName,
                                                 const RoDurir::IAssetService::Callback& callback,
                                                 RoDurir::IReleaseList* owner) {
    return LoadAssetToReleaseList(typeid(T), bundlePath, assetName, callback, owner);
}

}  // namespace ResourceUtil
