/*
 * Shows the front of the unlock queue as a card and, outside a battle, works the queue off by
 * flying card after card away. Closing removes the front entry; the REMOVE_FUNC notification this
 * sends is handled in OnControlNotify, which starts the flight, and OnFlown then shows the new
 * front or, with the queue empty, closes the window. In a battle the close button walks the
 * entries without removing them and finally returns to the lobby.
 */
#include "features/main/function_unlock_panel.h"

#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/facades/stage_tables.h"
#include "config/schema/task.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/reliques/relique_module.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_PLAIN_CONTROL(FunctionUnLock_Control, NotifyStrings::FunctionUnLock::ADD_FUNC,
                       NotifyStrings::FunctionUnLock::REMOVE_FUNC,
                       NotifyStrings::FunctionUnLock::REFRSH_FUNC);
REGISTER_COMPONENT(FunctionUnLock_Panel);

namespace {

constexpr int kTipText = 1700171;
constexpr float kShrink = 0.8f;

enum Function {
    kExploreRelique = 1,
    kProduceContent = 2,
    kUnLockRevuz = 3,
    kLimitTime = 11,
    kStrengthHero = 12
};

// Decides which functions get their texts and icon onto the card. EndPointOf lists the same five,
// so a new function needs a case in both.
bool IsPresented(int configID) {
    switch (configID) {
        case kExploreRelique:
        case kProduceContent:
        case kUnLockRevuz:
        case kLimitTime:
        case kStrengthHero: return true;
        default: return false;
    }
}

FunctionUnLock_Module& Queue() {
    return FunctionUnLock_Module::GetModule();
}

}  // namespace

void FunctionUnLock_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("txtTitle", txtTitle)("txtName", txtName)("txtTip", txtTip)("imgIcon", imgIcon);
    fields("objBg", objBg)("btnEventClose", btnEventClose);
    fields("ReliqueEndPoint", ReliqueEndPoint)("ProduceEndPoint", ProduceEndPoint);
    fields("UnRevuzEndPoint", UnRevuzEndPoint)("LimitTimeEndPoint", LimitTimeEndPoint);
    fields("StrengthHeroEndPoint", StrengthHeroEndPoint);
}

void FunctionUnLock_Panel::OnInitialize() {
    btnEventClose->onClick = {this, &FunctionUnLock_Panel::OnClickClose};
}

void FunctionUnLock_Panel::OnOpen() {
    Reset();
    Show(Queue().GetUnLockInfo());
    SwitchLanguage();
}

void FunctionUnLock_Panel::SwitchLanguage() {
    txtTip->SetText(CommonText(kTipText));
}

void FunctionUnLock_Panel::OnClose() {
    // A flight still under way must not reach OnFlown, which would show another card or close the
    // window again.
    fly.Kill();
    Relique_Module::GetModule().SetRedPointState();
    CUIFrame::SendNotification(NotifyStrings::Mode_OfflineAward::RedPointUpdate);
}

void FunctionUnLock_Panel::Reset() {
    // A flight leaves the node moved and shrunk and objBg hidden, so all three are put back before
    // the next card.
    fly.Kill();
    if (objBg) objBg->SetActive(true);
    Node()->SetLocalPosition({});
    Node()->SetLocalScale({1, 1, 1});
}

void FunctionUnLock_Panel::Show(const FunctionUnLock_Module::UnLockVo* vo) {
    if (!vo) return;
    // Copied before the filter, so an entry that is not presented still counts as the current one
    // and closing in a battle moves on past it.
    curShowUnLockVo = *vo;
    if (!IsPresented(vo->configID) || !vo->Bean) return;
    txtTitle->SetText(vo->Bean->sname);
    txtName->SetText(vo->Bean->sDesc);
    imgIcon->SetSprite(CGameSpriteMgr::GetMain(vo->Bean->sIcon));
    imgIcon->Node()->SetLocalScale({1, 1, 1});
}

void FunctionUnLock_Panel::OnClickClose() {
    // Without this check a second click during the flight would take another entry off the queue.
    if (fly) return;  // the card is on its way already
    if (App_Panel::SceneState() != EGameSceneState::eBattle) {
        Queue().RemoveData();
        return;
    }
    // In a battle the queue stays for the lobby.
    if (curShowUnLockVo) {
        if (const auto* next = Queue().GetNextUnLockInfo(*curShowUnLockVo)) {
            Show(next);
            return;
        }
    }
    const int gold = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetGoldDrop(false) +
                     static_cast<int>(CGameBattleMgr::Instance().BattleData().GetGold());
    GameBattle_Module::ReturnToLobby(this, gold);
}

Vec3 FunctionUnLock_Panel::EndPointOf(int configID) const {
    switch (configID) {
        case kExploreRelique: return ReliqueEndPoint;
        case kProduceContent: return ProduceEndPoint;
        case kUnLockRevuz: return UnRevuzEndPoint;
        case kLimitTime: return LimitTimeEndPoint;
        case kStrengthHero: return StrengthHeroEndPoint;
        default: return {};
    }
}

void FunctionUnLock_Panel::FlyAway(int configID) {
    if (objBg) objBg->SetActive(false);
    // Reset leaves the scale at 1, so the card ends at 1 - 0.8 = 0.2 of its size.
    const float scale = Node()->LocalScale().x - kShrink;
    fly =
        tween::Sequence()
            .Append(tween::LocalMove(Node(), EndPointOf(configID), moveTime).Eased(Ease::InOutQuad))
            .Join(tween::Scale(Node(), scale, moveTime).Eased(Ease::InOutQuad))
            .Call({this, &FunctionUnLock_Panel::OnFlown})
            .Unscaled();
}

void FunctionUnLock_Panel::OnFlown() {
    // Emptied first, because OnClickClose ignores clicks as long as fly is set and the next card
    // must be closable.
    fly = {};
    if (const auto* next = Queue().GetUnLockInfo()) {
        Reset();
        Show(next);
        return;
    }
    App_Panel::CloseWindow(WindowID_FunctionUnLock);
    FuncGuideTipItemManager::Instance().FirstShowFuncGuideTipUI();
    CUIFrame::SendNotification(NotifyStrings::MainUI::FreshToggleLockState);
}

void FunctionUnLock_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::FunctionUnLock::REMOVE_FUNC) {
        const int* id = notification.Body.If<int>();
        // Without an int in the body the id becomes 0, for which EndPointOf returns the same {}
        // that Reset uses as position, so the card shrinks where it stands.
        FlyAway(id ? *id : 0);
    } else if (notification.Name == NotifyStrings::FunctionUnLock::REFRSH_FUNC) {
        // Starts over from the front of the queue; Reset also stops a flight that is still
        // running.
        Reset();
        Show(Queue().GetUnLockInfo());
    }
}
