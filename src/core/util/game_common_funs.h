#pragma once

#include <vector>

#include "engine/loop/random.h"
#include "engine/scene/scene_object.h"

class Collider;

/// Attaching, anchoring, clearing and shuffling.
namespace GameCommonFuns {

/// Puts `child` at its new parent's origin, unturned and at scale 1. No parent means the root.
void SetParentNormal(const Ref<SceneObject>& child, const Ref<SceneObject>& parent);

/// These pin an interface rectangle to its parent's top edge, and ignore any other object.
void SetLeft(const Ref<SceneObject>& object);
void SetLeftTop(const Ref<SceneObject>& object);
void SetTop(const Ref<SceneObject>& object);

/// The children leave at once, and are destroyed at the end of the frame.
void DestroyChildren(const Ref<SceneObject>& parent);
/// Hands the children to the battle's effect caches.
void CacheChildren(const Ref<SceneObject>& parent);

/// The first `T` of each descendant, active or not, depth first.
template <class T>
std::vector<Ref<T>> GetComponentsInChildrens(const Ref<SceneObject>& object) {
    std::vector<Ref<T>> found;
    for (const Ptr<SceneObject>& child : object->Children()) {
        if (Ref<T> own = child->GetComponent<T>()) found.push_back(std::move(own));
        std::ranges::move(GetComponentsInChildrens<T>(child), std::back_inserter(found));
    }
    return found;
}

/// The game's shuffle. It is not uniform: nothing is ever moved to the last place, so two elements
/// always swap.
template <class T>
void RandomSort(std::vector<T>& list) {
    for (size_t index = 0; index < list.size(); ++index) {
        T moved = std::move(list[index]);
        list.erase(list.begin() + index);
        list.insert(list.begin() + Random::Int(0, static_cast<int>(list.size())), std::move(moved));
    }
}

}  // namespace GameCommonFuns

/// Searching and relayering whole trees.
namespace GameUtility {

/// A name or a path, directly under `object` or else under any descendant, depth first.
Ref<SceneObject> FindDeepChild(const Ref<SceneObject>& object, std::string_view name);
/// Of the object and all its descendants.
void ChangeChildLayer(const Ref<SceneObject>& object, int layer);

}  // namespace GameUtility

/// Marks the collider by which an interface's 3D container measures its content.
class Container3DCollider final : public Component {
public:
    Ref<Collider> GetCollider() const;
};
