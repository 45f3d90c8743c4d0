#include "core/game/helpers/battle_facts.h"

#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"

namespace battle_facts {

std::optional<Hero> CurrentHero() {
    // CGameBattleMgr::EntSelf: its row's iID, and its attributes NpcEventRatioDec_AddPercent and
    // NpcEventRatioMin_AddPercent.
    NOT_BUILT("battle/entity");
    return std::nullopt;
}

Ref<CEntityBase> PlayerHero() {
    return CGameBattleMgr::Instance().EntSelf();
}

EEntityType TypeOf(const Ref<CEntityBase>&) {
    NOT_BUILT("battle/entity");  // CEntityBase::Type
    return EEntityType::Invalid;
}

Ref<CEntityBase> ParentOf(const Ref<CEntityBase>&) {
    NOT_BUILT("battle/entity");  // CEntityAIBase::m_Parent
    return nullptr;
}

bool IsSelf(const Ref<CEntityBase>&) {
    NOT_BUILT("battle/entity");  // CEntityBase::IsSelf
    return false;
}

bool IsFireRole(const Ref<CEntityBase>&) {
    NOT_BUILT("battle/entity");  // CEntityBase::IsFireRole
    return false;
}

int HitEffectOf(const Ref<CEntityBase>&) {
    NOT_BUILT("battle/entity");  // iHittedEffectID of CEntityBase::Data_table
    return 0;
}

void Command(const Ref<CEntityBase>&, GameBattleActType, const CommandData&) {
    NOT_BUILT("battle/entity");  // CEntityBase::ExeCmd
}

Sight SightOf(const Ref<CEntityBase>&) {
    NOT_BUILT("battle/entity");  // child, BodyObj.LeftBullet and IsMeshShow
    return {};
}

void SetCanHit(const Ref<CEntityBase>&, bool) {
    NOT_BUILT("battle/entity");  // CEntityBase::SetCanHit
}

void ShowHpChange(const Ref<SceneObject>&, const Ref<CEntityBase>&, const CAttackData&) {
    NOT_BUILT("battle/ui");  // ChangeHp_Panel's initialisation with to and hs
}

Ref<SceneObject> MapEffect(const std::string&) {
    NOT_BUILT("battle/session");  // CMapEffectMgr::Get(path, false)
    return nullptr;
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
