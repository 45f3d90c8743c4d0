#pragma once

#include "engine/scene/scene_object.h"

/// Takes effects with fixed keys from the battle's effect pool, to which the caller returns them.
/// Given a parent, the object is put at its origin.
namespace LoadResourceBattle {

Ref<SceneObject> GetObject(const std::string& path, const Ref<SceneObject>& parent = nullptr);

template <class T>
Ref<T> Get(const std::string& path, const Ref<SceneObject>& parent = nullptr) {
    return GetObject(path, parent)->GetComponent<T>();
}

Ref<SceneObject> GetFootCircle(const Ref<SceneObject>& parent = nullptr);
Ref<SceneObject> GetHead_Pet(const Ref<SceneObject>& parent = nullptr);
Ref<SceneObject> GetFoodEquipEffect_Equip(const Ref<SceneObject>& parent, int equipQuality);
Ref<SceneObject> GetFoodEquipEffect_EquipExp(const Ref<SceneObject>& parent = nullptr);

}  // namespace LoadResourceBattle
