#pragma once

#include "engine/assets/asset_context.h"

/// Resolves the fields of a component on one node of a template.
///
/// A path is tried from that node, then from all its descendants, and then likewise from each
/// ancestor, so a name is enough wherever it is the nearest of its kind. "." is the node, ".." its
/// parent and "/" the root. What names no node is the key of another template.
class NodeContext final : public AssetContext {
public:
    explicit NodeContext(Ref<SceneObject> node) : node(std::move(node)) {}

    Ref<SceneObject> FindObject(const DataNode& name) override;

private:
    Ref<SceneObject> node;
};
