/*
 * Loads an asset through the asset service, adds one reference to its record and, given an owner,
 * lists the record in the owner's AutoReleaseList.
 */
#include "assets/helpers/resource_util.h"

#include "assets/service/asset_service.h"
#include "core/framework/services.h"

Ptr<RoDurir::LoadedAsset> ResourceUtil::LoadAssetToReleaseList(
    std::type_index type, const std::string& bundlePath, const std::string& assetName,
    const RoDurir::IAssetService::Callback& callback, RoDurir::IReleaseList* owner) {
    // Until the service has registered, which takes it a frame, it is asked directly.
    const Ref<RoDurir::IAssetService> registered = RoDurir::Services::GetAssetService();
    RoDurir::IAssetService& service = registered ? *registered : RoDurir::AssetService::Instance();
    const Ptr<RoDurir::LoadedAsset> record =
        service.LoadAsset(type, bundlePath, assetName, callback, true);
    // Without a record there is nothing to count, so the owner's list is not touched.
    if (!record) return nullptr;
    RoDurir::ExtendRefCounter::Retain(*record);
    // The entry stands for the reference just added, so the caller must not release that one as
    // well.
    if (owner) owner->AutoReleaseList.push_back(record);
    return record;
}
