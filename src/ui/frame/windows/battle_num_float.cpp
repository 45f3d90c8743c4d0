#include "ui/frame/windows/battle_num_float.h"

#include "base/parse.h"
#include "ui/frame/game/frame_links.h"
#include "ui/frame/windows/control_base.h"

REGISTER_MODULE(BattleNumFloat_Module);
REGISTER_PLAIN_CONTROL(BattleNumFloat_Control, NotifyStrings::Mode_Relique::ReliqueZhanli,
                       NotifyStrings::Mode_OfflineAward::Fight_Up);
REGISTER_COMPONENT(BattleNumFloat_Panel);

void BattleNumFloat_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("ZhanliUpObject", ZhanliUpObject);
}

void BattleNumFloat_Panel::OnControlNotify(const Notification& notification) {
    CPanelBase::OnControlNotify(notification);
    if (notification.Name == NotifyStrings::Mode_Relique::ReliqueZhanli ||
        notification.Name == NotifyStrings::Mode_OfflineAward::Fight_Up) {
        RefreshZhanliUI(notification.Body.As<int>(), parse::Int(notification.Type));
    }
}

void BattleNumFloat_Panel::RefreshZhanliUI(int mOldFight, int fighting) {
    if (ZhanliUpObject) ZhanliUpObject->SetActive(false);
    if (mOldFight >= fighting) return;
    frame_links::PlayFightUp(ZhanliUpObject, mOldFight, fighting);
}
