/*
 * Adds a behaviour tree, call and divide managers and a replaceable attack script to an entity.
 * The tree is built once the base has made the model, updated after the base's own step, and
 * terminated first when the logic is torn down.
 */
#include "battle/entity/entity_ai_base.h"
#include "battle/weapon/attack_script.h"
#include "core/util/common_function.h"

#include "battle/ai/nodes/behavior_tree.h"
#include "battle/entity/entity_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"

void CEntityAIBase::OnCreateModel() {
    CallManager = New<::CallManager>(this);
    DivideManager = New<::DivideManager>(this);
    BehaviorTree = MakeEntityTree(*this);
    if (BehaviorTree) BehaviorTree->Initialize(Ref<CEntityBase>(this));
}

void CEntityAIBase::UpdateProcess(float delta) {
    CEntityBase::UpdateProcess(delta);
    if (BehaviorTree) BehaviorTree->Update(delta);
}

void CEntityAIBase::OnDeadBefore() {
    CEntityBase::OnDeadBefore();
    SetCollider(false);
}

void CEntityAIBase::OnDisposeLogic() {
    // The tree ends while the managers and the attack script still exist.
    if (BehaviorTree) BehaviorTree->Terminate();
    BehaviorTree = nullptr;
    // A summoned one frees its cell even when its summoner can no longer count it.
    if (const Ref<CEntityAIBase> parent = m_Parent.As<CEntityAIBase>()) {
        if (parent->CallManager) parent->CallManager->Die(IDEntity, 1);
        CGameBattleMgr::Instance().MapMgr().CallPositionRecover(Position());
    }
    if (AttackManager) AttackManager->UnLoad();
    AttackManager = nullptr;
    CallManager = nullptr;
    DivideManager = nullptr;
}

void CEntityAIBase::UpdateAttackManager(int idWeapon, bool needRotate, bool isSpecial) {
    Ptr<CAttackBase> script = isSpecial ? CommonFunction::CreateAttackScript(idWeapon) : nullptr;
    // A special id without a script of its own attacks as an ordinary one.
    if (!script) script = New<CAttack>();
    // The script is stored and its rotate flag set before Initialize, so code reached from there
    // through the entity finds the new script.
    AttackManager = script;
    script->DataMgr().SetIsRotate(needRotate);
    script->Initialize(this, idWeapon);
}
