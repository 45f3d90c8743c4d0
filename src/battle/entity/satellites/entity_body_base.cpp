#include "battle/entity/satellites/entity_body_base.h"

#include "battle/entity/entity_data.h"
#include "config/facades/character_tables.h"
#include "core/game/game_mgr.h"

namespace {

constexpr int kBodyEffect = 3100008;

}  // namespace

void CEntityBodyBase::OnInitialize() {
    // Its own CWalkCtrl and AttackControl, and the registry's SetPartBody, once they are built.
    NOT_BUILT("battle/session");
    DataEntity->Modify_Invincible(true);
    SetCollider(false);
}

void CEntityBodyBase::StartInit() {
    ShowHP(false);
    PlayEffect(kBodyEffect);
}

void CEntityBodyBase::UpdateProcess(float delta) {
    CEntityAIBase::UpdateProcess(delta);
    if (GetIsDead()) return;
    if (mCondition && mCondition->IsFinish()) {
        mCondition.reset();
        if (OnRemoveEvent) OnRemoveEvent(Data_table ? Data_table->iID : IDEntity);
        OnRemoveEvent = nullptr;
        // The registry's RemovePartBody(this, false).
        Dispose();
    }
}

void CEntityBodyBase::UpdateFixed() {
    if (!GetIsDead() && WalkCtrl) NOT_BUILT("battle/session");  // CWalkCtrl::UpdateProgress
}

void CEntityBodyBase::OnDisposeLogic() {
    if (OnRemoveEvent) OnRemoveEvent(Data_table ? Data_table->iID : IDEntity);
    OnRemoveEvent = nullptr;
    if (!bGotoRoomRemove) CGameMgr::PlayEffect(kBodyEffect, Position());
    CEntityAIBase::OnDisposeLogic();
}

void CEntityBodyBase::OnGotoNextRoom() {
    bGotoRoomRemove = true;
    Dispose();
}
