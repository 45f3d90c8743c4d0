/*
 * Runs the offer made to a fallen hero: the battle is paused, OnFrame counts down, and the player
 * pays diamonds, watches an ad or closes the window. Paying and watching both end in a revive
 * request, whose answer arrives in OnControlNotify and is passed to the hero. Closing and timing
 * out both go through CloseWindow, which gives the run up. bDealed decides between these two ends:
 * whichever sets it first makes the other return early, so OnOpen has to clear it.
 */
#include "battle/ui/revive/battle_reborn_panel.h"

#include <cmath>

#include "base/format.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/lobby_links.h"
#include "config/data_table_mgr.h"
#include "config/facades/tuning_tables.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/ui/text/text.h"
#include "net/protocol/battle.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/golds_panel.h"

REGISTER_PLAIN_CONTROL(BattleReborn_Control, NotifyStrings::BattleRebornUI::BATTLE_MEDIATOR_REBORN,
                       NotifyStrings::BattleRebornUI::BATTLE_MEDIATOR_REBORN_STATE,
                       NotifyStrings::Mode_CurrencyGuide::Close_CurrencyGuide);
REGISTER_COMPONENT(BattleReborn_Panel);

namespace {

constexpr int kLeftText = 1700021;     // revives left this run
constexpr int kAdLeftText = 300031;    // {0} videos left today
constexpr int kWatchText = 300032;     // watch a video
constexpr int kContentText = 1700040;  // get back up?
constexpr int kOpened = 68;
constexpr int kChosen = 69;
constexpr int kTimedOut = 70;
constexpr int kAdGuideType = 7;  // E_NEWBIE_TYPE_AD4
constexpr int kAdGuideDone = 1;

GameBattle_Module& Module() {
    return GameBattle_Module::GetModule();
}

}  // namespace

void BattleReborn_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Text_Content", Text_Content)("Text_Time", Text_Time)("Text_Count", Text_Count);
    fields("mDiamondCtrl", mDiamondCtrl)("DiamondParent", DiamondParent)("AdParent", AdParent);
    fields("RebornCoinParent", RebornCoinParent)("Button_Buy", Button_Buy)("Button_Ad", Button_Ad);
    fields("Button_RebornCoin", Button_RebornCoin)("Button_Close", Button_Close);
    fields("Button_Shadow", Button_Shadow)("Text_AdLast", Text_AdLast);
}

void BattleReborn_Panel::OnInitialize() {
    Button_Close->onClick = {this, &BattleReborn_Panel::CloseWindow};
    Button_Shadow->onClick = {this, &BattleReborn_Panel::CloseWindow};
    Button_Ad->onClick = {this, &BattleReborn_Panel::onBtnAdsClicked};
    Button_Ad->SetDepondNet(true);
    // The coin button gets no action, and both branches of InitUI hide its parent.
    if (Button_RebornCoin) Button_RebornCoin->onClick = {};
    Button_Buy->onClick = {this, &BattleReborn_Panel::OnBuy};
}

void BattleReborn_Panel::OnOpen() {
    App_Panel::ShowCurrency(WindowID_Currency);
    CGameMgr::SetPause(true);
    bDealed = false;
    InitUI();
    ReportData(kOpened);
}

void BattleReborn_Panel::InitUI() {
    // The shade closes the window when tapped, so it stays inactive for the first half second, and
    // a tap still meant for the battle cannot give the run up. The delay is unscaled because the
    // battle is paused.
    Button_Shadow->Node()->SetActive(false);
    seq.Kill();
    seq = tween::Delay(kShadeDelay, {this, [this] { Button_Shadow->Node()->SetActive(true); }})
              .Unscaled();
    ResetCountdown(true);
    needdiamond = CDT_Config_Config::GetRebornDiamond();
    Text_Count->SetText(Format("{0}：{1}", CommonText(kLeftText), Module().GetRebornTimes()));
    mDiamondCtrl->SetCurrencyType(WalletEnum::Diamond);
    mDiamondCtrl->UseTextRed();
    mDiamondCtrl->SetValue(static_cast<int>(needdiamond));
    // Moves the diamond offer sideways and keeps its y and z. It stands at kDiamondX while the ad
    // offer is shown next to it and at 0 when it is alone.
    const auto placeDiamond = [this](float x) {
        Vec3 at = DiamondParent->LocalPosition();
        at.x = x;
        DiamondParent->SetLocalPosition(at);
    };
    placeDiamond(kDiamondX);
    nBattleRebornCount = Module().GetAdRebornTimes();
    if (nBattleRebornCount > 0) {
        AdParent->SetActive(true);
        Text_AdLast->SetText(Format(CommonText(kAdLeftText), nBattleRebornCount));
        if (RebornCoinParent) RebornCoinParent->SetActive(false);
    } else {
        AdParent->SetActive(false);
        if (RebornCoinParent) RebornCoinParent->SetActive(false);
        placeDiamond(0);
    }
    if (!lobby_links::ChannelHasAd())
        if (const Ref<SceneObject> icon = Button_Ad->Node()->Find("fg/GoldText/Image"))
            icon->SetActive(false);
}

// Rewinds the clock and its text together. With run false the window shows the full time and
// stands still until something sets bStart.
void BattleReborn_Panel::ResetCountdown(bool run) {
    starttime = kSeconds;
    second = kSeconds;
    bStart = run;
    Text_Time->SetText(Format("{0}", kSeconds));
}

void BattleReborn_Panel::OnFrame() {
    if (!bStart) return;
    // Real time: the battle is paused meanwhile.
    starttime -= Ko::Util::CGameUpdater::DeltaFixedTime();
    // Rounding up keeps a number on display for its whole second: 4.2 left shows 5 and 3.9 shows
    // 4. Values between 0 and -1 round to 0, so 0 is shown too, and the timeout comes when
    // starttime reaches -1.
    const int shown = static_cast<int>(std::ceil(starttime));
    if (shown == second) return;
    second = shown;
    if (second < 0) {
        bStart = false;
        ReportData(kTimedOut);
        CloseWindow();
    } else {
        Text_Time->SetText(Format("{0}", second));
    }
}

void BattleReborn_Panel::OnBuy() {
    // Too few diamonds sends no request. The clock is rewound and held while the player is asked
    // to buy more, and bStart is set again by the second callback or by the notice that the
    // currency guide has closed.
    if (lobby_links::Diamond() < needdiamond) {
        ResetCountdown(false);
        lobby_links::AskToBuyDiamond(
            {[] {
                App_Panel::ShowWindow(WindowID_CurrencyGuide);
                CUIFrame::SendNotification(NotifyStrings::Mode_CurrencyGuide::Open_Diamond_Guide);
            }},
            {this, [this] { bStart = true; }});
        return;
    }
    // Stops the clock so that it cannot run out while the request is under way. bDealed stays
    // false until the answer comes, so closing the window can still end the offer first.
    bStart = false;
    ReportData(kChosen);
    Module().SendBattleRebornReq(GameClient::EN_REVIVE_TYPE_DIAMON);
}

void BattleReborn_Panel::onBtnAdsClicked() {
    ResetCountdown(false);
    ReportData(kChosen);
    // A player with the free privilege skips the video and sends the same request as one who has
    // watched it.
    if (lobby_links::HasFreeAdPrivilege()) {
        OnAdWatched();
    } else {
        lobby_links::ShowAd({this, [this](bool watched) {
                                 if (watched) OnAdWatched();
                             }});
    }
    if (lobby_links::ServerGuideStep(kAdGuideType) != kAdGuideDone) {
        lobby_links::TrackFirstTimeClickAds("7");
        lobby_links::SendGuideStepReq(1, kAdGuideType);
    }
}

void BattleReborn_Panel::OnAdWatched() {
    Module().SendBattleRebornReq(GameClient::EN_REVIVE_TYPE_AD);
}

void BattleReborn_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::Mode_CurrencyGuide::Close_CurrencyGuide) {
        bStart = true;
    } else if (notification.Name == NotifyStrings::BattleRebornUI::BATTLE_MEDIATOR_REBORN) {
        const auto* rsp = notification.Body.If<GameClient::TBattleReviveRsp>();
        // The body is tested first, so a notification without a revive answer leaves bDealed
        // alone. An answer that comes after the player gave up is dropped here.
        if (!rsp || std::exchange(bDealed, true)) return;
        App_Panel::CloseWindow(WindowID_BattleReborn);
        if (const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf())
            hero->DoReborn(rsp->iRet == 0);
    }
}

void BattleReborn_Panel::CloseWindow() {
    // A second tap, or a tap after the server's answer, finds bDealed set and does nothing, so the
    // hero is not ended twice.
    if (std::exchange(bDealed, true)) return;
    bStart = false;
    App_Panel::CloseWindow(WindowID_BattleReborn);
    if (const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf()) hero->Reborn_DeadEnd();
}

void BattleReborn_Panel::OnClose() {
    seq.Kill();
    bStart = false;
    App_Panel::CloseCurrency();
    CGameMgr::SetPause(false);
}

void BattleReborn_Panel::SwitchLanguage() {
    if (const Ref<SceneObject> label = Button_Ad->Node()->Find("fg/GoldText/Text"))
        if (const Ref<Text> text = label->GetComponent<Text>())
            text->SetText(CommonText(kWatchText));
    Text_Content->SetText(CommonText(kContentText));
}

void BattleReborn_Panel::ReportData(int id) {
    if (CGameBattleMgr::Instance().BattleData().IsChapter())
        lobby_links::ReportDataPoint(id, 2, -1, 0, -1, -1);
}
