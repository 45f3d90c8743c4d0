#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "assets/service/i_asset_service.h"
#include "core/framework/ko_behaviour.h"
#include "engine/scene/asset.h"

namespace RoDurir {

/// An asset of a bundle named as "bundle path|asset name".
struct AssetItem {
    void Describe(Fields& fields) {
        fields("assetPathName", assetPathName)("AssetType", AssetType);
    }

    std::string assetPathName;
    std::string AssetType;  // not read
};

struct TypedAssetList {
    void Describe(Fields& fields) { fields("assetName", assetName)("objectList", objectList); }

    std::string assetName;
    std::vector<Ptr<Asset>> objectList;
};

/// Assets that a template lists, by name or place, and assets of bundles that it loads on demand
/// and holds until its object goes.
class AssetContainer final : public KoBehaviour {
public:
    using Callback = Delegate<void(const Ptr<Object>&, const std::string&)>;

    void Describe(Fields& fields) override;

    /// In the first typed list of the name only.
    Ptr<Object> GetObjectByAssetName(const std::string& assetName, std::type_index type) const;
    Ptr<Object> GetObjectByIndex(size_t index, std::type_index type) const;
    Ptr<LoadedAsset> LoadAssetByAssetName(const std::string& assetName, const Callback& callback,
                                          std::type_index type);
    Ptr<LoadedAsset> LoadAssetByIndex(size_t index, const Callback& callback, std::type_index type);
    /// Sprites, templates, shaders, textures and materials only.
    Ptr<LoadedAsset> LoadAsset(const AssetItem& item, const Callback& callback,
                               std::type_index type);

    const std::vector<Ptr<Asset>>& AssetList() const { return assetList; }
    const std::vector<AssetItem>& AssetBundleList() const { return assetBundleList; }
    const std::vector<TypedAssetList>& AllTypesAsset() const { return allTypesAsset; }

private:
    std::vector<Ptr<Asset>> assetList;
    std::vector<AssetItem> assetBundleList;
    std::map<std::string, AssetItem> AssetDic;
    std::vector<TypedAssetList> allTypesAsset;
};

}  // namespace RoDurir
