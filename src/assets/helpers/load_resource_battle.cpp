/*
 * Fetches battle effects through CGameMgr::EffectGet; the named helpers only supply the key and
 * leave the rest to GetObject.
 */
#include "assets/helpers/load_resource_battle.h"

#include "base/format.h"
#include "core/game/game_mgr.h"
#include "core/util/game_common_funs.h"

namespace LoadResourceBattle {

Ref<SceneObject> GetObject(const std::string& path, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> effect = CGameMgr::EffectGet(path);
    // When no effect comes back, the parent is left alone and the empty reference is returned.
    if (effect && parent) GameCommonFuns::SetParentNormal(effect, parent);
    return effect;
}

Ref<SceneObject> GetFootCircle(const Ref<SceneObject>& parent) {
    return GetObject("Resource/Player/RunningRound", parent);
}

Ref<SceneObject> GetHead_Pet(const Ref<SceneObject>& parent) {
    return GetObject("Resource/OperationUI/head_monster", parent);
}

// The quality becomes part of the key: 3 asks for "effect_supply_3.prefab", so an effect must
// exist for each quality passed.
Ref<SceneObject> GetFoodEquipEffect_Equip(const Ref<SceneObject>& parent, int equipQuality) {
    return GetObject(
        Format("Assets/DynamicAssets/Resource/Award/effect_supply_{0}.prefab", equipQuality),
        parent);
}

Ref<SceneObject> GetFoodEquipEffect_EquipExp(const Ref<SceneObject>& parent) {
    return GetObject("Assets/DynamicAssets/Resource/Award/effect_supply_exp.prefab", parent);
}

}  // namespace LoadResourceBattle
