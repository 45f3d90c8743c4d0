/*
 * Runs a helper body from set-up to removal: it is registered with the entity manager, made
 * invincible, given walk and attack controls, and shown with an effect. The normal update drives
 * its attacks and its optional lifetime, the fixed update its walking. When its time runs out, or
 * by default when the battle changes room, it asks the entity manager to remove it.
 */
#include "battle/entity/satellites/entity_body_base.h"

#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_mgr.h"
#include "config/facades/character_tables.h"

REGISTER_COMPONENT(CEntityBodyBase);

namespace {

constexpr int kBodyEffect = 3100008;

}  // namespace

void CEntityBodyBase::OnInitialize() {
    WalkCtrl = New<CWalkCtrl>();
    WalkCtrl->Init(this);
    AttackCtrl = New<AttackControl>();
    AttackCtrl->Init(this);
    CEntityManager::Current().SetPartBody(this);
    DataEntity->Modify_Invincible(true);
    SetCollider(false);
    CGameBattleMgr::Instance().Action_OnGotoNextRoom += {this, &CEntityBodyBase::OnGotoNextRoom};
}

void CEntityBodyBase::StartInit() {
    ShowHP(false);
    const Ref<SceneObject> mask = BodyObj ? BodyObj->EffectMask : nullptr;
    CBattleGame::PlayEffect(kBodyEffect, mask ? mask->Position() : Position());
}

void CEntityBodyBase::UpdateProcess(float delta) {
    CEntityAIBase::UpdateProcess(delta);
    if (GetIsDead()) return;
    if (AttackCtrl) AttackCtrl->UpdateProgress();
    // Empty until SetAliveTime is called, so a body without a set time skips this and stays until
    // something else removes it.
    if (mCondition && mCondition->IsFinish()) {
        mCondition.reset();
        if (OnRemoveEvent) OnRemoveEvent(Data_table ? Data_table->iID : IDEntity);
        // Cleared before the removal, so that OnDisposeLogic finds no delegate and does not report
        // the id twice.
        OnRemoveEvent = nullptr;
        CEntityManager::Current().RemovePartBody(this, false);
    }
}

void CEntityBodyBase::UpdateFixed() {
    if (!GetIsDead() && WalkCtrl) WalkCtrl->UpdateProgress();
}

void CEntityBodyBase::OnDisposeLogic() {
    CGameBattleMgr::Instance().Action_OnGotoNextRoom -= {this, &CEntityBodyBase::OnGotoNextRoom};
    if (OnRemoveEvent) OnRemoveEvent(Data_table ? Data_table->iID : IDEntity);
    OnRemoveEvent = nullptr;
    if (!bGotoRoomRemove) CBattleGame::PlayEffect(kBodyEffect, Position());
    CEntityAIBase::OnDisposeLogic();
}

void CEntityBodyBase::OnGotoNextRoom(const CRoomInfo& room) {
    // The delegate is bound to this non-virtual method; derived classes change the reaction by
    // overriding OnGotoNextRooms.
    OnGotoNextRooms(room);
}

void CEntityBodyBase::OnGotoNextRooms(const CRoomInfo&) {
    CEntityManager::Current().RemovePartBody(this, true);
}
