/*
 * Resolves the references in a source through the asset library for the type the field needs, and
 * reports a failure at the node that made the reference instead of returning an empty result.
 */
#include "engine/assets/asset_context.h"

#include "engine/assets/asset_library.h"
#include "engine/scene/scene_object.h"

Ref<SceneObject> AssetContext::FindObject(const DataNode& node) {
    const Ptr<Object> found = PerBoot<AssetLibrary>().Resolve(typeid(SceneObject), node);
    if (!found) node.Fail(fmt::format("there is no node or template \"{}\"", node.text));
    return found.As<SceneObject>();
}

Ptr<Asset> AssetContext::LoadAsset(const DataNode& node, std::type_index type) {
    const Ptr<Object> found = PerBoot<AssetLibrary>().Resolve(type, node);
    if (!found)
        node.Fail(fmt::format("there is no asset \"{}\" of the kind needed here", node.text));
    return found.As<Asset>();
}
