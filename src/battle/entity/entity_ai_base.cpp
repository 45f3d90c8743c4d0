#include "battle/entity/entity_ai_base.h"

#include "battle/entity/entity_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"

void CEntityAIBase::OnCreateModel() {
    // The tree "AIBehaviorTree_" + the row's iAIScriptId (or else this id), with its summon and
    // split managers, once the trees are registered.
    NOT_BUILT("battle/ai");
}

void CEntityAIBase::UpdateProcess(float delta) {
    CEntityBase::UpdateProcess(delta);
    if (BehaviorTree) NOT_BUILT("battle/ai");  // AIBehaviorTree_entity::Update(delta)
}

void CEntityAIBase::OnDeadBefore() {
    CEntityBase::OnDeadBefore();
    SetCollider(false);
}

void CEntityAIBase::OnDisposeLogic() {
    if (BehaviorTree) NOT_BUILT("battle/ai");  // AIBehaviorTree_entity::Terminate
    BehaviorTree = nullptr;
    if (const Ref<CEntityAIBase> parent = m_Parent.As<CEntityAIBase>();
        parent && parent->CallManager) {
        NOT_BUILT("battle/ai");  // CallManager::Die(IDEntity, 1)
        CGameBattleMgr::Instance().MapMgr().CallPositionRecover(Position());
    }
    if (AttackManager) NOT_BUILT("battle/weapon");  // CAttackBase::UnLoad
    AttackManager = nullptr;
    CallManager = nullptr;
    DivideManager = nullptr;
}

void CEntityAIBase::UpdateAttackManager(int, bool, bool) {
    // CommonFunction::CreateAttackScript(idWeapon) for a special one, else a plain CAttack.
    NOT_BUILT("battle/weapon");
}
