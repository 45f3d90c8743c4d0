#include "core/game/helpers/battle_facts.h"

namespace battle_facts {

std::optional<Hero> CurrentHero() {
    // CGameBattleMgr::EntSelf: its row's iID, and its attributes NpcEventRatioDec_AddPercent and
    // NpcEventRatioMin_AddPercent.
    NOT_BUILT("battle/entity");
    return std::nullopt;
}

Stance StanceOf(const Ref<CEntityBase>&) {
    NOT_BUILT("battle/entity");  // Position, and the forward of BodyObj's node
    return {};
}

bool HasBuff(const Ref<CEntityBase>&, int) {
    NOT_BUILT("battle/entity");  // CEntityBase::GetBuffByID
    return false;
}

void GiveBuff(const Ref<CEntityBase>&, int) {
    NOT_BUILT("battle/entity");  // CGameMgr::SendBuff, with no source and no arguments
}

WeaponNodes NodesOf(const Ref<ModelMask>&) {
    NOT_BUILT("battle/entity");  // LeftWeapon, RightWeapon and CenterWeapon
    return {};
}

Ref<ModelMask> MaskOf(const Ref<SceneObject>&) {
    NOT_BUILT("battle/entity");  // GetComponent<ModelMask>
    return nullptr;
}

}  // namespace battle_facts
