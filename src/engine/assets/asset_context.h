#pragma once

#include "engine/scene/fields.h"

/// Lets the fields of a source name other assets: by a key, looked for beside the source and then
/// from the top of content/assets, or by a definition written in place.
class AssetContext : public FieldContext {
public:
    Ref<SceneObject> FindObject(const DataNode& node) override;
    Ptr<Asset> LoadAsset(const DataNode& node, std::type_index type) override;
};

namespace assets {

/// Reads anything that can be a field.
template <class T>
T Read(const DataNode& node, T value = {}) {
    AssetContext context;
    ReadField(value, node, context);
    return value;
}

}  // namespace assets
