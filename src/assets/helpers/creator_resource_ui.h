#pragma once

#include "engine/scene/scene_object.h"

class GameUILineOne_Control;
class PropOneEquip;

/// Makes interface widgets with fixed keys. The caller owns the copy, which is put at the origin of
/// the parent, if one is given.
namespace CreatorResourceUI {

Ref<SceneObject> Create(const std::string& path, const Ref<SceneObject>& parent);

template <class T>
Ref<T> Get(const std::string& path, const Ref<SceneObject>& parent = nullptr) {
    return Create(path, parent)->GetComponent<T>();
}

// Templates, so that only their callers need the widgets' classes.

template <class T = PropOneEquip>
Ref<T> GetPropOneEquip(const Ref<SceneObject>& parent = nullptr) {
    return Get<T>("Assets/DynamicAssets/uipanel/GameEquip/equip_attri.prefab", parent);
}

template <class T = GameUILineOne_Control>
Ref<T> GetUILineOne(const Ref<SceneObject>& parent = nullptr) {
    return Get<T>("Assets/DynamicAssets/uipanel/common/uititle_panel.prefab", parent);
}

}  // namespace CreatorResourceUI
