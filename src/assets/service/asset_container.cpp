/*
 * Serves the assets that a template lists, in two separate ways. The `GetObject` methods look in
 * `allTypesAsset` and answer at once with what is there. The `LoadAsset` methods split an entry of
 * `assetBundleList` into bundle path and asset name and pass the load to `ResourceUtil`, with this
 * component as the holder. A callback is called only while the component's object still exists.
 */
#include "assets/service/asset_container.h"

#include "assets/helpers/resource_util.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace RoDurir {
namespace {

Ptr<Object> FirstOfType(const std::vector<Ptr<Asset>>& objects, std::type_index type) {
    for (const Ptr<Asset>& object : objects) {
        // The type has to be the object's own: asking for a base class does not find an object of
        // a derived one. Empty entries are skipped.
        if (object && std::type_index(typeid(*object)) == type) return object;
    }
    return nullptr;
}

bool IsLoadable(std::type_index type) {
    static const std::type_index kTypes[] = {typeid(Sprite), typeid(SceneObject), typeid(Shader),
                                             typeid(Texture), typeid(Material)};
    return std::ranges::count(kTypes, type) > 0;
}

}  // namespace

REGISTER_COMPONENT(AssetContainer);

void AssetContainer::Describe(Fields& fields) {
    KoBehaviour::Describe(fields);
    // `AssetDic` is left out because it is filled from `assetBundleList` as names are asked for.
    fields("assetList", assetList)("assetBundleList", assetBundleList)("allTypesAsset",
                                                                       allTypesAsset);
}

Ptr<Object> AssetContainer::GetObjectByAssetName(const std::string& assetName,
                                                 std::type_index type) const {
    for (const TypedAssetList& list : allTypesAsset) {
        if (list.assetName == assetName) return FirstOfType(list.objectList, type);
    }
    return nullptr;
}

Ptr<Object> AssetContainer::GetObjectByIndex(size_t index, std::type_index type) const {
    // The index counts places in `allTypesAsset`, while that of `LoadAssetByIndex` counts places
    // in `assetBundleList`.
    return index < allTypesAsset.size() ? FirstOfType(allTypesAsset[index].objectList, type)
                                        : nullptr;
}

Ptr<LoadedAsset> AssetContainer::LoadAssetByAssetName(const std::string& assetName,
                                                      const Callback& callback,
                                                      std::type_index type) {
    // `AssetDic` remembers the entry found for a name, so the list is split and searched once for
    // it. A name that is not found is not remembered and is searched for again at the next call.
    auto found = AssetDic.find(assetName);
    if (found == AssetDic.end()) {
        for (const AssetItem& item : assetBundleList) {
            const std::vector<std::string> parts = text::Split(item.assetPathName, '|');
            // For `ui/shop|Icon` the name to ask for is `Icon`. The first entry with that name
            // wins, even if another bundle has one too.
            if (parts.size() == 2 && parts[1] == assetName) {
                found = AssetDic.emplace(assetName, item).first;
                break;
            }
        }
    }
    if (found == AssetDic.end()) {
        logging::Info(
            "****************************** AssetContainer LoadAssetByAssetName item == null ");
        return nullptr;
    }
    return LoadAsset(found->second, callback, type);
}

Ptr<LoadedAsset> AssetContainer::LoadAssetByIndex(size_t index, const Callback& callback,
                                                  std::type_index type) {
    if (index >= assetBundleList.size()) {
        logging::Info(
            "****************************** AssetContainer LoadAssetByIndex item == null ");
        return nullptr;
    }
    return LoadAsset(assetBundleList[index], callback, type);
}

Ptr<LoadedAsset> AssetContainer::LoadAsset(const AssetItem& item, const Callback& callback,
                                           std::type_index type) {
    const std::vector<std::string> parts = text::Split(item.assetPathName, '|');
    // A malformed entry or another type ends here with no record, and the callback is not called.
    // The caller has to check the result.
    if (parts.size() != 2 || !IsLoadable(type)) return nullptr;
    // The lambda holds the object's reference instead of `this`, so it can tell that the object
    // has gone before it calls back into anything that relied on it.
    const Ref<SceneObject> node = Node();
    return ResourceUtil::LoadAssetToReleaseList(
        type, parts[0], parts[1],
        IAssetService::Callback::Unowned(
            [node, callback](const Ptr<Object>& asset, const std::string& message) {
                if (node && callback) callback(asset, message);
            }),
        this);
}

}  // namespace RoDurir
