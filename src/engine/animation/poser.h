#pragma once

#include <unordered_map>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/scene/scene_object.h"

/// Blends clips onto the nodes of one tree.
///
/// A channel's rest value is whatever the node has while no clip displaces it, so code may move or
/// scale a node between clips. While one does, the clip has the last word. Two posers must not
/// share a channel of a node.
class Poser {
public:
    /// Adds a moment of a clip to the next pose. The weights come to 1 at most.
    void Add(SceneObject& root, const Ptr<Clip>& clip, float share, float weight);
    /// Shows what was added. Whatever that leaves alone goes back to rest.
    void Apply();

private:
    struct Binding {
        Ref<SceneObject> node;
        TrackChannel channel;
        glm::vec4 rest{0};
        glm::vec4 sum{0};
        float weight = 0;
        bool displaced = false;
    };

    /// For each track its binding, if its node is there.
    using Targets = std::vector<std::optional<size_t>>;

    Targets Bind(SceneObject& root, const Clip& clip);
    size_t BindingOf(const Ref<SceneObject>& node, TrackChannel channel);

    std::vector<Binding> bindings;
    std::unordered_map<Ptr<Clip>, Targets> targetsByClip;
};
