/*
 * Places, anchors, clears and searches scene objects. The anchoring functions share PinRect, and
 * the tree functions recurse through Children().
 */
#include "core/util/game_common_funs.h"

#include "engine/physics/collider.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(Container3DCollider);

namespace {

void PinRect(const Ref<SceneObject>& object, Vec2 anchor, Vec2 pivot) {
    if (const Ref<UiRect> rect = object ? object->GetComponent<UiRect>() : nullptr) {
        // Equal minimum and maximum anchors tie the rectangle to one point, so it does not stretch
        // with its parent.
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(pivot);
    }
}

}  // namespace

void GameCommonFuns::SetParentNormal(const Ref<SceneObject>& child,
                                     const Ref<SceneObject>& parent) {
    // The pose is reset only after the move, so the values are relative to the new parent.
    child->SetParent(parent, Keep::LocalPose);
    child->SetLocalPosition(Vec3::Zero());
    child->SetLocalScale(Vec3::One());
    child->SetLocalRotation({});
    if (const Ref<UiRect> rect = child->GetComponent<UiRect>()) rect->SetAnchoredPosition({});
}

void GameCommonFuns::SetLeft(const Ref<SceneObject>& object) {
    PinRect(object, {0, 1}, {0, 0.5});
}

void GameCommonFuns::SetLeftTop(const Ref<SceneObject>& object) {
    PinRect(object, {0, 1}, {0, 1});
}

void GameCommonFuns::SetTop(const Ref<SceneObject>& object) {
    PinRect(object, {0.5, 1}, {0.5, 1});
}

void GameCommonFuns::DestroyChildren(const Ref<SceneObject>& parent) {
    // Iterates over a copy, because detaching a child changes the parent's own list.
    for (const Ptr<SceneObject>& child : std::vector(parent->Children())) {
        child->SetParent(nullptr);
        child->Destroy();
    }
}

Ref<SceneObject> GameUtility::FindDeepChild(const Ref<SceneObject>& object, std::string_view name) {
    // Direct children are tried before any branch is entered. After that, a deep match under the
    // first child wins over a shallower one under the second.
    if (Ref<SceneObject> direct = object->Find(name)) return direct;
    for (const Ptr<SceneObject>& child : object->Children()) {
        if (Ref<SceneObject> deep = FindDeepChild(child, name)) return deep;
    }
    return nullptr;
}

void GameUtility::ChangeChildLayer(const Ref<SceneObject>& object, int layer) {
    object->SetLayer(layer);
    for (const Ptr<SceneObject>& child : object->Children()) ChangeChildLayer(child, layer);
}

Ref<Collider> Container3DCollider::GetCollider() const {
    return Node()->GetComponent<Collider>();
}
