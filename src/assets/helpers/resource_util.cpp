#include "assets/helpers/resource_util.h"

#include "core/framework/services.h"

Ptr<RoDurir::LoadedAsset> ResourceUtil::LoadAssetToReleaseList(
    std::type_index type, const std::string& bundlePath, const std::string& assetName,
    const RoDurir::IAssetService::Callback& callback, RoDurir::IReleaseList* owner) {
    const Ptr<RoDurir::LoadedAsset> record = RoDurir::Services::GetAssetService()->LoadAsset(
        type, bundlePath, assetName, callback, true);
    if (!record) return nullptr;
    RoDurir::ExtendRefCounter::Retain(*record);
    if (owner) owner->AutoReleaseList.push_back(record);
    return record;
}
