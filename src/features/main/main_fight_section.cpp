/*
 * Runs the lobby's battle page: it draws the chosen chapter with its progress and chest, the side
 * buttons with their dots and the current hero, and it starts battles. OnInitialize wires lasting
 * handlers, measures the page and picks the section to show. OnOpen redraws the page and starts
 * the offer countdown and the activity watch, which OnClose ends. While the page lives,
 * OnControlNotify leads notifications to the same refresh methods. UpdateLayer sets currentStage
 * and UpdateButtonStart sets canPlay, on which later steps rely. A tap on play passes through
 * OnClickPlay and OnRecServerGameStart to PlayInternal.
 */
#include "features/main/main_fight_section.h"

#include <nlohmann/json.hpp>
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/game_data_save.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/hero_tables.h"
#include "config/facades/reward_tables.h"
#include "config/facades/stage_tables.h"
#include "config/facades/task_tables.h"
#include "config/facades/tuning_tables.h"
#include "config/schema/hero.h"
#include "config/schema/stage.h"
#include "config/schema/task.h"
#include "config/schema/tuning.h"
#include "core/env/build.h"
#include "core/env/channel.h"
#include "core/env/platform.h"
#include "core/game/game_mgr.h"
#include "core/game/wallet_enum.h"
#include "core/sound/sound_manager.h"
#include "core/storage/save_local_data.h"
#include "core/timing/time_util.h"
#include "core/timing/timer_service.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/hero_info/role_info_panel.h"
#include "features/heroes/role_module.h"
#include "features/main/battle_entry_condi.h"
#include "features/main/chapter_progress.h"
#include "features/main/function_unlock.h"
#include "features/main/limit_time_panel.h"
#include "features/main/main_fight_parts.h"
#include "features/main/main_panel.h"
#include "features/main/main_srect_inside.h"
#include "features/main/player_module.h"
#include "features/main/release_stage.h"
#include "features/main/role_notice.h"
#include "features/reliques/offline_award_module.h"
#include "features/shop/ad_turn_table_module.h"
#include "features/shop/battle_order_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/shop/sign_in_module.h"
#include "features/shop/time_limit_welfare_module.h"
#include "features/social/achievement_module.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "features/social/mail/mail_module.h"
#include "features/social/profile/player_head_panel.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/golds_panel.h"
#include "ui/widgets/scroll/scroll_recttransform_base.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

REGISTER_COMPONENT(MainFightSection_Penal);

namespace {

// Subtracted from a chapter's row to get its number: row 103 is chapter 3.
constexpr int kChapterRowBase = 100;
constexpr int kClaimable = 1;
constexpr int kStartText = 900001;
constexpr int kRoomsText = 900003;  // "Best", then reached/all
constexpr int kClearedText = 1600003;
constexpr float kInputBack = 5;
constexpr float kMaskTime = 0.4f;
constexpr int kMailBadgeMax = 99;
constexpr int kMultRewardRow = 309;       // the global row of the day's multiplied settlements
constexpr int kMultRewardText = 1300003;  // {0} left of {1}
constexpr int kSystemMail = 2;            // the mail type that the page lists
constexpr int kMailPageSize = 100;
constexpr int kHeroLineText = 700001;
constexpr int kCatchLabel = 1700181;
constexpr float kActivityCheckSeconds = 60;
constexpr float kSectionSlide = 0.5f;
constexpr int kLimitTimeLock = 11;  // the function-lock row of the reward dungeons
constexpr int kLimitTimeLockTip = 1700228;

// The new hero's bubble beside the hero's line, where a short screen leaves room for it between
// the chest card and the catch button: narrow enough that through its bob it reaches no further
// than the line's end, and held to two lines of words, so that it keeps under the chest card.
constexpr float kHeroBubbleBesideWidth = 128;
constexpr float kHeroBubbleBesideHeight = 90;
// On a screen of 16:9 or taller that room is lower than two lines, so the bubble stands under the
// line instead, where the play block leaves room for it and its bob, pointing up at the line, its
// words on one line no wider than the line.
constexpr Vec2 kHeroBubbleBelow{0, -83};
constexpr float kHeroBubbleBelowWidest = 400;
constexpr float kHeroBubbleBelowHeight = 60;

constexpr char kBattleStateKey[] = "mainui_battle_state";
constexpr int kBestScore = 999;   // what the page shows as the best score
constexpr float kTopShift = -20;  // how far the top buttons come down on a screen without a notch
constexpr float kPlayShare = 0.26f;  // of the screen's height, the play block's place
constexpr float kPlayDrop = 60;
constexpr float kSpecialDeviceDrop = 66;

/// A side button's dot promises its window: while the window's control is not built, tapping
/// opens nothing, so the dot stays off whatever the button has to offer.
RedPointCtrl::RedPointType HintFor(PanelType window, bool attention) {
    return attention && App_Panel::HasControl(window) ? RedPointCtrl::RedPointType::eHint
                                                      : RedPointCtrl::RedPointType::eNone;
}

/// The side buttons' labels, by their common text.
struct SideLabel {
    // A pointer to a member, not to a text, so that the table in SwitchLanguage can be a
    // compile-time constant and still be applied to the page at hand.
    Ref<Text> MainFightSection_Penal::*label;
    int text;
};

// Gives a reference and not a copy, so a chapter set through it, as CheckUnlockStage does, changes
// the battle data that the manager holds.
GameBattleData& Battle() {
    return CGameBattleMgr::Instance().BattleData();
}

}  // namespace

void MainFightSection_Penal::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Button_Start", Button_Start)("Text_Start", Text_Start);
    fields("Text_BattleEntryLimit", Text_BattleEntryLimit)("mKeyCtrl", mKeyCtrl);
    fields("Text_BestStage", Text_BestStage)("Text_ChapterIndex", Text_ChapterIndex);
    fields("Text_BestScore", Text_BestScore)("battleui", battleui)("ButtonParent", ButtonParent);
    fields("Button_CatchSoldier", Button_CatchSoldier)("Button_Harvest", Button_Harvest);
    fields("RightGrid", RightGrid);
    fields("imgMultRewardBg", imgMultRewardBg)("txtMultReward", txtMultReward);
    fields("mStageItem", mStageItem)("mLayerCtrl", mLayerCtrl);
    fields("Button_Setting", Button_Setting)("txtSetting", txtSetting);
    fields("Button_Mail", Button_Mail)("txtMail", txtMail)("MailRedPointCtrl", MailRedPointCtrl);
    fields("btnWelfare", btnWelfare)("txtWelfare", txtWelfare);
    fields("WelfareRedPointCtrl", WelfareRedPointCtrl);
    fields("btnWarOrder", btnWarOrder)("txtWarOrder", txtWarOrder);
    fields("BattleOrderRedPointCtrl", BattleOrderRedPointCtrl);
    fields("btnAchieve", btnAchieve)("txtAchieve", txtAchieve);
    fields("AchievementRedPointCtrl", AchievementRedPointCtrl)("mPlayerHead", mPlayerHead);
    fields("Button_Gift", Button_Gift)("txtGift", txtGift);
    fields("GiftActivityRedPointCtrl", GiftActivityRedPointCtrl);
    fields("btnFirstCharge", btnFirstCharge)("txtFirstCharge", txtFirstCharge);
    fields("FirstChargeRedPointCtrl", FirstChargeRedPointCtrl);
    fields("_txtSpecialOfferCDTimer", _txtSpecialOfferCDTimer);
    fields("curRole", curRole)("txtCurRole", txtCurRole)("btnCurRole", btnCurRole);
    fields("mRoleNoticeCtrl", mRoleNoticeCtrl)("limitTimePanel", limitTimePanel);
    fields("imgSelectArr", imgSelectArr)("Content", Content)("objBg", objBg);
    fields("btnDaily", btnDaily)("txtDaily", txtDaily);
    fields("btnLimitTime", btnLimitTime)("txtLimitTime", txtLimitTime);
    fields("btnLimitLess", btnLimitLess)("txtLimitLess", txtLimitLess);
    fields("btnExpend", btnExpend)("txtExpend", txtExpend);
    fields("imgLimitTimeBg", imgLimitTimeBg)("imgLimitTimeIcon", imgLimitTimeIcon);
    fields("imgLimitTimeLock", imgLimitTimeLock)("mLimitTimeRedPointCtrl", mLimitTimeRedPointCtrl);
}

// The host passes the lobby's pager as the parameter; a value of another type leaves the page
// without one. OnInitialize hands the pager on to the inner scroll view, so it has to be set
// before that, whereas limitTimePanel is given it here.
void MainFightSection_Penal::OnSetParams(const AnyValue& params) {
    const auto* pager = params.If<Ref<ScrollRecttransformtBase>>();
    mainUIScrollView = pager ? *pager : nullptr;
    if (limitTimePanel) limitTimePanel->_mainUIScrollView = mainUIScrollView;
}

// Handlers come first, then the layout, and last the section that fits the battle mode. The
// section step needs offsetHeight, which is measured here from the page's own size. The page also
// registers itself with MainPanelModule, through which other code can reach it.
void MainFightSection_Penal::OnInitialize() {
    MainPanelModule::GetModule().MainUIPageBattleCtrl = Ref<MainFightSection_Penal>(this);
    // The vitality price of a battle: OnOpen shows it on the play button and OnClickPlay compares
    // the player's vitality with it.
    mKeyCount = CDT_Config_Config::GetModeLevelKey();
    mStageItem->OnButtonClick = {this, [] { App_Panel::ShowWindow(WindowID_StageList); }};
    mLayerCtrl->OnLayerClick = {this, [] { App_Panel::ShowWindow(WindowID_LayerBox); }};
    Button_Harvest->onClick = {this, [] {}};
    // The window of caught monsters opens only in a battle; in the lobby the camp's page shows
    // the same catches, and while the camp is locked the button says at which level it opens.
    Button_CatchSoldier->onClick = {this, [] {
                                        const Ptr<MainPanel_Control> lobby =
                                            MainPanel_Control::GetControl();
                                        if (!lobby) return;
                                        if (lobby->IsPageLocked(MainPanel_Control::kSoldier))
                                            MainPanel_Control::BtnClickProduceLuck();
                                        else
                                            lobby->ShowPage(MainPanel_Control::kSoldier);
                                    }};
    btnCurRole->onClick = {this, &MainFightSection_Penal::BtnClickCurRole};
    Button_Start->onClick = {this, &MainFightSection_Penal::OnClickPlay};
    mKeyCtrl->SetCurrencyType(WalletEnum::Key);

    // Below a notch the top buttons come down; the play block stands a share of the screen's
    // height above the page's bottom, and above the device's bar.
    const float notch = PlatformInfo::GetFringeHeight() + kTopShift;
    const Ref<UiRect> topButtons = UiRect::Of(Button_Mail->Node()->Parent()->Parent());
    // Read before the move, because both top blocks are set from this one height. With a fringe
    // height of 0 and a maily of -30, both end at -50; reading it after the first move would shift
    // the second block twice.
    const float maily = topButtons->AnchoredPosition().y;
    topButtons->SetAnchoredY(maily + notch);
    UiRect::Of(Button_Setting->Node()->Parent())->SetAnchoredY(maily + notch);
    const Ref<UiRect> play = UiRect::Of(Button_Start->Node()->Parent());
    play->SetAnchoredY(play->AnchoredPosition().y + PlatformInfo::GetBottomHeight());
    // On a screen 1600 high the block stands at 1600 * 0.26 - 60 = 356. The line above moves the
    // play button's own parent from where it already stood, while this one replaces the position
    // outright.
    ButtonParent->SetAnchoredPosition(
        {0, static_cast<float>(CGameMgr::ScreenHeight()) * kPlayShare - kPlayDrop});
    UiRect::Of(battleui)->SetSize(UiRect::Of(Node())->Size());
    btnFirstCharge->onClick = {this, [] { App_Panel::ShowWindow(WindowID_TimeLimitWelfare); }};

    btnDaily->onClick = {this, [this] { UpdateSelectState(DailyState, false); }};
    btnLimitTime->onClick = {this, [this] { GotoClickLimitTimePos(false); }};
    btnLimitLess->onClick = {this, [this] { UpdateSelectState(LimitLessState, false); }};
    btnExpend->onClick = {this, [this] { UpdateSelectState(ExpendState, false); }};
    btnWarOrder->Node()->SetActive(true);
    btnDaily->Node()->SetActive(true);
    btnLimitTime->Node()->SetActive(true);
    // The button and its label are separate nodes, so both have to be switched for the label not
    // to stay behind alone.
    btnAchieve->Node()->SetActive(!RoDurir::Build::govVersion());
    txtAchieve->Node()->SetActive(!RoDurir::Build::govVersion());
    btnLimitLess->Node()->SetActive(false);
    btnExpend->Node()->SetActive(false);
    // Hidden until UpdateFirstChargeBtn, which OnOpen calls, finds an offer to show.
    btnFirstCharge->Node()->SetActive(false);
    // One section is as high as the page. UpdateSelectState uses this height as the strip's step
    // and as the depth at which the background rests, so it must be known before the first call
    // below.
    offsetHeight = UiRect::Of(Node())->Size().y;
    objBg->Node()->SetActive(false);
    objBg->SetAnchoredCoordinate(kVertical, -offsetHeight);
    // The battle mode still held in the session picks the section, so a player who comes from a
    // reward dungeon is put back there. The chapters slide into place, the dungeons are jumped to,
    // and in other modes the strip stays where it is.
    if (Battle().IsChapter())
        UpdateSelectState(DailyState, false);
    else if (Battle().IsRewardMode())
        GotoClickLimitTimePos(true);
    // Sideways drags on the sections move the lobby's pages; the sections move only by code.
    if (const Ref<SceneObject> scroll = Node()->Find("ScrollView")) {
        if (const Ref<MainSRectInside_Panel> inside = scroll->GetComponent<MainSRectInside_Panel>())
            inside->anotherScrollRect = mainUIScrollView;
        if (const Ref<ScrollRecttransformtBase> view =
                scroll->GetComponent<ScrollRecttransformtBase>())
            view->vertical = false;
    }
    UpdatePos();
    ShoppingProxy::SendQueryBoxItemListReq();
}

// For one device model, the right-hand grid and the role notice are lowered by 66. The move is
// relative to where they stand, so a second call would lower them again; OnInitialize calls it
// once, after the rest of the layout.
void MainFightSection_Penal::UpdatePos() {
    if (!SDKManager::Instance().IsOppoA5()) return;
    const Vec3 drop{0, kSpecialDeviceDrop, 0};
    RightGrid->SetLocalPosition(RightGrid->LocalPosition() - drop);
    if (mRoleNoticeCtrl)
        mRoleNoticeCtrl->Node()->SetLocalPosition(mRoleNoticeCtrl->Node()->LocalPosition() - drop);
}

// Kept in the device's local storage, so it outlasts the session. Where nothing is saved it reads
// 0, the value for which OnChangeState shows the battle block.
int MainFightSection_Penal::BattleState() {
    return SaveLocalData::GetInt(kBattleStateKey, 0);
}

void MainFightSection_Penal::SetBattleState(int state) {
    SaveLocalData::SetInt(kBattleStateKey, state);
}

void MainFightSection_Penal::OnChangeState() {
    battleui->SetActive(BattleState() == 0);
}

void MainFightSection_Penal::update_harvest_show() {
    Button_Harvest->Node()->SetActive(false);
}

// Marks the button of the section and moves the strip so that the section fills the page. The
// strip stands at index times the page's height: index 2 on a page 1600 high is 3200. With
// pointPos the strip jumps there, without it the strip slides for half a second.
void MainFightSection_Penal::UpdateSelectState(int index, bool pointPos) {
    // imgSelectArr has to be in the order of the section indices, since a mark's place in the
    // array is what is compared.
    for (size_t at = 0; at < imgSelectArr.size(); ++at)
        imgSelectArr[at]->SetActive(static_cast<int>(at) == index);
    const auto slide = [](const Ref<UiRect>& rect, float to) {
        tween::AnchoredMoveY(rect, to, kSectionSlide).Eased(Ease::OutCirc);
    };
    // The background slides even when the strip jumps; hidden, it only settles below.
    if (index == DailyState) {
        objBg->Node()->SetActive(false);
        slide(objBg, -offsetHeight);
    } else if (index == LimitTimeState && !pointPos) {
        objBg->Node()->SetActive(true);
        slide(objBg, 0);
    }
    const float strip = offsetHeight * static_cast<float>(index);
    if (pointPos)
        Content->SetAnchoredCoordinate(kVertical, strip);
    else
        slide(Content, strip);
}

// Opens the reward dungeons once the player's level reaches that of the lock row. With a required
// level of 8, level 8 gets in and level 7 gets a tip that names 8. Without the row nothing
// happens.
void MainFightSection_Penal::GotoClickLimitTimePos(bool pointPos) {
    const auto lock = CDTMgr::Instance().DT_SystemLock.GetItemByID(kLimitTimeLock);
    if (!lock) return;
    if (Player_Module::GetModule().nLevel() >= lock->iLvl) {
        // The panel is filled before the strip moves, so the section does not slide in with its
        // earlier contents.
        limitTimePanel->InitUI();
        UpdateSelectState(LimitTimeState, pointPos);
    } else {
        FloatTipsManager::Instance().Show(Format(CommonText(kLimitTimeLockTip), lock->iLvl));
    }
}

// Grey background, icon and padlock change together here, so that the button cannot show a mixture
// of the two states.
void MainFightSection_Penal::DrawLimitTimeLock(bool locked) {
    imgLimitTimeBg->SetColor(locked ? Color{0.5f, 0.5f, 0.5f, 1} : Color::White());
    imgLimitTimeIcon->SetActive(!locked);
    imgLimitTimeLock->SetActive(locked);
    // The chapters' button only brings the chapters back from the reward dungeons: while those
    // are locked there is nothing to come back from, and a marked button that did nothing would
    // look broken.
    btnDaily->Node()->SetActive(!locked);
}

void MainFightSection_Penal::DrawCatchLock(bool locked) {
    Button_CatchSoldier->SetGray(!locked);
}

// While a function-unlock or level-up window is open, the lock may have to stay drawn although the
// player's level is already high enough. Otherwise the level alone decides, through
// InitLimitTimeLockState.
void MainFightSection_Penal::UpdateLimitTimeLockState() {
    if (App_Panel::IsWindowOpened(WindowID_FunctionUnLock) ||
        App_Panel::IsWindowOpened(WindowID_LevelUp)) {
        const FunctionUnLock_Module::UnLockVo* unlock =
            FunctionUnLock_Module::GetModule().GetUnLockInfo();
        // No function is waiting to be presented, so the button keeps the state last drawn.
        if (!unlock) return;
        // The function being presented stays locked until its window has shown it.
        if (unlock->configID == 1 || unlock->configID == 2 || unlock->configID == kLimitTimeLock) {
            DrawLimitTimeLock(true);
            // The dot goes off with the lock, or it would invite a tap on a section that still
            // looks closed.
            mLimitTimeRedPointCtrl->UpdateRedPoint(RedPointCtrl::RedPointType::eNone);
            return;
        }
    }
    InitLimitTimeLockState();
}

// Without a lock row the button stays as it was drawn, but the dot is still refreshed and goes
// off, since UpdateLimitTimeRedPoin needs the row as well.
void MainFightSection_Penal::InitLimitTimeLockState() {
    if (const auto lock = CDTMgr::Instance().DT_SystemLock.GetItemByID(kLimitTimeLock))
        DrawLimitTimeLock(Player_Module::GetModule().nLevel() < lock->iLvl);
    UpdateLimitTimeRedPoin();
}

void MainFightSection_Penal::UpdateLimitTimeRedPoin() {
    const auto lock = CDTMgr::Instance().DT_SystemLock.GetItemByID(kLimitTimeLock);
    // The row is tested first because the level is read through it. The module's own wish for a
    // dot counts only once the section is open to the player.
    const bool open = lock && Player_Module::GetModule().nLevel() >= lock->iLvl &&
                      LimitTime_Module::GetModule().IsShowRedPoint();
    mLimitTimeRedPointCtrl->UpdateRedPoint(open ? RedPointCtrl::RedPointType::eHint
                                                : RedPointCtrl::RedPointType::eNone);
}

// Undoes what OnOpen set running: the activity callback and the countdown. Time spent closed is
// not lost, because the next UpdateFirstChargeBtn takes the seconds left from the offer module
// anew.
void MainFightSection_Penal::OnClose() {
    bOpened = false;
    UnRegisterActivity();
    if (_SpecialOfferCDTimer) StopRoutine(_SpecialOfferCDTimer);
    _SpecialOfferCDTimer = nullptr;
}

void MainFightSection_Penal::OnOpen() {
    bOpened = true;
    mKeyCtrl->SetValue(mKeyCount);
    OnChangeState();
    // Sets currentStage, which UpdateButtonStart below uses to find the chapter's entry condition,
    // so it has to come before that call.
    UpdateLayer();
    WireSideButtons();
    mPlayerHead->Node()->SetActive(true);
    mPlayerHead->updateSelf();
    UpdateButtonStart();
    CheckUnlockStage();
    UpdateRole();
    InitLayerRedNode();
    update_harvest_show();
    // The callback is optional, so it is tested before it is called.
    if (const Delegate<>& unlockHero = GameBattle_Module::GetModule().unlockHeroCB) unlockHero();
    MainUIAdTurnTableProxy::SendTGGZPPanelReq();
    Mail_Module::SendGetMailListReq(kSystemMail, 1, kMailPageSize);
    UpdateWelfareRedPoint();
    UpdateFirstChargeBtn();
    UpdateRoleNotice();
    if (!App_Panel::IsWindowOpened(WindowID_FunctionUnLock) &&
        FunctionUnLock_Module::GetModule().GetUnLockInfo())
        App_Panel::ShowWindow(WindowID_FunctionUnLock);
    // This follows the unlock window's opening because the guide gives way to that window.
    // UpdateLimitTimeLockState below also asks whether the window is open.
    RefreshUnLockRevuzGuide();
    UpdateBattleOrderRedPoint();
    SoundManager::Instance().PlayBackgroundMusic(SoundManager::BackgroundMusicType::eMain);
    UpdateLimitTimeLockState();
    if (const Ptr<MainPanel_Control> lobby = MainPanel_Control::GetControl())
        DrawCatchLock(lobby->IsPageLocked(MainPanel_Control::kSoldier));
    FollowGiftActivity();
    UpdateAchievementRedPoint();
    SetRedPointTip();
    ShoppingProxy::SendQuerySaleItemListReq(GameClient::EN_SALE_TYPE_ENCOURAGE);
}

void MainFightSection_Penal::CheckUnlockStage() {
    // The rest runs only while the battle reports this flag; on an ordinary opening of the page
    // nothing here changes the chosen chapter.
    if (!CBattleGame::Stage_GetFirstIn()) return;
    UpdateLayer();
    const int stage = CBattleGame::Stage_GetStage();
    Battle().SetChapterStage(stage);
    // The choice is only made once the server answers, so the window is told the new chapter
    // itself rather than the one still chosen.
    ReleaseStage_Module::GetModule().GetModuleData().StageID = stage;
    App_Panel::ShowWindow(WindowID_UnlockStage);
}

// Runs at each opening; assigning onClick again replaces the earlier handler, so a tap still opens
// its window once.
void MainFightSection_Penal::WireSideButtons() {
    Button_Setting->onClick = {this, [] { App_Panel::ShowWindow(WindowID_Setting); }};
    // The list is asked for at the tap too, besides the request in OnOpen, since mail may have
    // come while the page stood open.
    Button_Mail->onClick = {this, [] {
                                Mail_Module::SendGetMailListReq(kSystemMail, 1, kMailPageSize);
                                App_Panel::ShowWindow(WindowID_Mail);
                            }};
    btnWelfare->onClick = {this, [] { App_Panel::ShowWindow(WindowID_Welfare); }};
    btnWarOrder->onClick = {this, [] { App_Panel::ShowWindow(WindowID_BattleOrder); }};
    btnAchieve->onClick = {this, [] { App_Panel::ShowWindow(WindowID_Achievement); }};
    Button_Gift->onClick = {this, [] { SDKManager::Instance().ShowActivityPluginView(); }};
}

void MainFightSection_Penal::FollowGiftActivity() {
    UpdateGiftActivityRedPoint();
    // The gift button waits for the channel's activities, which only its SDK reports.
    Button_Gift->Node()->SetActive(false);
    if (ChannelState::Instance().s_channel != Channel::China) return;
    // Asks for the state once now, so that the count need not wait for the first report of the
    // registered callback.
    SDKManager::Instance().CheckState({this, &MainFightSection_Penal::OnUpdateActivity});
    // Any earlier registration is dropped first, so opening the page again without a close in
    // between does not leave two.
    UnRegisterActivity();
    RegisterActivity();
}

// One button serves two offers, the first charge and the special offer, and shows while either is
// available. Only the special offer has a countdown, so the time text is hidden first and brought
// back for that offer alone. It runs at each opening and on a notification, and so must cope with
// a countdown already going.
void MainFightSection_Penal::UpdateFirstChargeBtn() {
    if (RoDurir::Build::govVersion()) {
        btnFirstCharge->Node()->SetActive(false);
        return;
    }
    _txtSpecialOfferCDTimer->Node()->SetActive(false);
    TimeLimitWelfare_Module& offers = TimeLimitWelfare_Module::GetModule();
    const bool firstCharge = offers.CheckCanShowFirstCharge();
    const bool special = offers.CheckCanShowSpecialOffer();
    btnFirstCharge->Node()->SetActive(firstCharge || special);
    if (!firstCharge && !special) return;
    const bool attention =
        offers.CheckCanShowFirstChargeRedPoint() || offers.CheckCanShowSpecialOfferRedPoint();
    FirstChargeRedPointCtrl->UpdateRedPoint(HintFor(WindowID_TimeLimitWelfare, attention));
    if (!special) return;
    // Two countdowns would both lower _SpecialOfferLastTime, and the shown time would lose two
    // seconds for each one that passes. The old one is therefore stopped before the seconds are
    // read again.
    if (_SpecialOfferCDTimer) StopRoutine(_SpecialOfferCDTimer);
    _SpecialOfferLastTime = offers.CheckSpecialOfferCountTimeTime();
    // Writes the first value at once; the routine changes the text only after its first second.
    ShowSpecialOfferTime();
    _txtSpecialOfferCDTimer->Node()->SetActive(true);
    _SpecialOfferCDTimer = StartRoutine(SpecialOfferCountdown(), "SpecialOffer");
}

void MainFightSection_Penal::ShowSpecialOfferTime() {
    _txtSpecialOfferCDTimer->SetText(TimeUtil::ConvertSecsToTime(_SpecialOfferLastTime));
}

// Counts down the page's own number of seconds and asks the offer module only when that reaches
// zero. Started at 90, it rewrites the text once a second and checks with the module after the
// ninetieth. A start at zero or below goes straight to the check.
Routine MainFightSection_Penal::SpecialOfferCountdown() {
    while (_SpecialOfferLastTime > 0) {
        co_await Seconds(1);
        --_SpecialOfferLastTime;
        ShowSpecialOfferTime();
    }
    // The offer may still run by the module's clock; only an ended one hides the countdown.
    if (TimeLimitWelfare_Module::GetModule().CheckSpecialOfferCountTimeTime() >= 1) co_return;
    _SpecialOfferCDTimer = nullptr;
    _txtSpecialOfferCDTimer->Node()->SetActive(false);
    // The same query as in OnOpen, sent again now that the offer has run out.
    ShoppingProxy::SendQuerySaleItemListReq(GameClient::EN_SALE_TYPE_ENCOURAGE);
}

namespace {

/// The current hero's line, or none while the hero or the skin it wears has no row.
std::optional<std::string> WornSkinLine(int format) {
    const Role_Module::Role* hero = Role_Module::CurRole();
    // The hero's table row gives the name and the default skin, the player's data gives the skin
    // worn; both are read below, so either one missing ends here.
    if (!hero || !hero->Bean() || !hero->Data()) return std::nullopt;
    // A hero who wears no skin of their own wears the default one.
    const int skinId = hero->Data()->iSkinId != 0
                           ? hero->Data()->iSkinId
                           : CDTMgr::Instance().DT_Hero_Info.GetDefaultSkinId(hero->Bean()->iID);
    const auto skin = CDTMgr::Instance().DT_Character_Skin.GetItemByID(skinId);
    if (!skin) return std::nullopt;
    // The skin's name is argument 0 and the hero's name argument 1; a text passed in as the format
    // has to count on that order.
    return Format(CommonText(format), skin->sName, hero->Bean()->sName);
}

}  // namespace

// Gives an empty string where there is no line, so callers need not deal with an optional.
// UpdateRole uses the optional itself, to tell a missing line from one to be shown.
std::string MainFightSection_Penal::HeroLine(int format) {
    return WornSkinLine(format).value_or(std::string());
}

void MainFightSection_Penal::UpdateRole() {
    if (txtCurRole) {
        // Without a line the earlier text stays in place and is not blanked.
        if (const std::optional<std::string> line = WornSkinLine(kHeroLineText)) {
            txtCurRole->SetText(*line);
            // The new names may be longer or shorter, so the group around the text is laid out
            // again at once, not with its old width.
            if (curRole) layout::RebuildNow(*curRole);
        }
    }
    if (limitTimePanel) limitTimePanel->UpdateRole();
}

// The notice is for players early in the first chapter. At row 101 with 49 rooms it shows, with 50
// it goes, and from row 102 on it stays hidden whatever the room count.
void MainFightSection_Penal::UpdateRoleNotice() {
    if (!mRoleNoticeCtrl) return;
    constexpr int kLastNoticeLayer = 50;
    const int chapter = FurthestChapterRow() - kChapterRowBase;
    const bool past = chapter > 1 || (chapter == 1 && FurthestLayer() >= kLastNoticeLayer);
    mRoleNoticeCtrl->Node()->SetActive(!past);
    if (past)
        mRoleNoticeCtrl->StopShowDesc();
    else
        mRoleNoticeCtrl->InitUI();
}

// Shows the first bubble of the new hero's guide at the current-hero button, unless the unlock
// window is open, the step has already been dealt with or the guided hero is recruited. The bubble
// is made first and then fitted to the room that the screen's shape leaves. It runs at each
// opening and on the guide's notification.
void MainFightSection_Penal::RefreshUnLockRevuzGuide() {
    if (App_Panel::IsWindowOpened(WindowID_FunctionUnLock)) return;
    const FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
    const int step = guides.UnLockRevuzGuideStepArr[0];
    if (guides.GetGuidedStateByStep(step) != FuncGuideTip_Module::NoGuide) return;
    // The hero that the guide leads to, once recruited, waits no longer: a guide left half way,
    // by a restart or by a recruit from the hero list, ends there, and the server hears of it.
    constexpr int kGuidedHero = 1002;
    const Role_Module::Role* guided = Role_Module::GetRole(kGuidedHero);
    if (guided && guided->IsUnlock()) {
        // Reporting the last step closes the whole guide, whichever steps in between were left
        // out.
        Player_Module::SendGuideStepReq(guides.UnLockRevuzGuideStepArr.back(),
                                        Player_Module::UnLockRevuz);
        return;
    }
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    tips.ShowFuncGuideTipUI(step, btnCurRole->Node());
    const Ref<FuncGuideTip_Item> bubble = tips.ItemOf(step);
    const auto row = CDTMgr::Instance().DT_StepText.GetItemByID(step);
    // Without the bubble or its text row there is nothing to fit, and what ShowFuncGuideTipUI made
    // stays as it is.
    if (!bubble || !row) return;
    if (CGameMgr::IsShortScreen()) {
        bubble->FitWidth(kHeroBubbleBesideWidth, kHeroBubbleBesideWidth);
        bubble->HoldHeight(kHeroBubbleBesideHeight);
        return;
    }
    bubble->UpdateUI(row->sDesc, static_cast<int>(FuncGuideTip_Item::ArrowType::eTop), 0);
    bubble->FitWidth(kHeroBubbleBelowWidest);
    bubble->KeepOnOneLine(true);
    bubble->HoldHeight(kHeroBubbleBelowHeight);
    bubble->Place(kHeroBubbleBelow, 0);
}

void MainFightSection_Penal::BtnClickCurRole() {
    // The panel is told which hero to show before its window is opened.
    RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::CurRole(), true, 0);
    App_Panel::ShowWindow(WindowID_RoleInfo);
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    tips.RefreshFuncGuideIipShow(5);
    // Moves the guide on from its first step, the one whose bubble RefreshUnLockRevuzGuide puts on
    // this very button.
    tips.ShowNextGuideStep(FuncGuideTip_Module::GetModule().UnLockRevuzGuideStepArr[0],
                           Player_Module::UnLockRevuz);
}

// Keeps the reply's top-level values as JSON text by key: an errorCode of 1 is stored as "1", and
// a string keeps its quotes. The map is emptied first, so after a reply that cannot be read it
// holds nothing of the earlier one.
bool MainFightSection_Penal::JsonToData(const std::string& json) {
    mGiftActivityMap.clear();
    // With exceptions off, malformed text gives a discarded value instead of a throw, and the
    // object test below turns it away.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*exceptions=*/false);
    if (!parsed.is_object()) return false;
    for (const auto& [key, value] : parsed.items()) mGiftActivityMap[key] = value.dump();
    return true;
}

// Takes the channel's activity report and counts the activities that are on, for the number on the
// gift button's dot. It serves both the single checks and the registered callback. An empty or
// unreadable report changes nothing on the button.
void MainFightSection_Penal::OnUpdateActivity(const std::string& json) {
    logging::Info("[MainPanel] OnUpdateActivity jsonStr => {}", json);
    if (json.empty() || !JsonToData(json)) return;
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*exceptions=*/false);
    // Success is assumed: a report without an errorCode, or with one that is not an integer, is
    // still used.
    int code = 1;
    // The key is tested before it is read, because indexing a constant JSON object by a missing
    // key is undefined.
    if (parsed.contains("errorCode")) {
        const nlohmann::json& error = parsed["errorCode"];
        if (error.is_number_integer()) {
            code = error.get<int>();
        } else {
            logging::Info("[MainPanel] OnUpdateActivity retCode exception==>> {}", error.dump());
        }
    }
    int active = 0;
    if (parsed.contains("status") && parsed["status"].is_array()) {
        for (const nlohmann::json& entry : parsed["status"]) {
            if (!entry.is_object()) continue;
            if (entry.contains("activityId"))
                logging::Info("[MainPanel] OnUpdateActivity activityId => {}",
                              entry["activityId"].dump());
            // Reading another type as a boolean would throw, so such an entry is passed over.
            // Three entries with true, false and true give a count of 2.
            if (entry.contains("status") && entry["status"].is_boolean()) {
                const bool on = entry["status"].get<bool>();
                logging::Info("[MainPanel] OnUpdateActivity status => {}", ToText(on));
                active += on ? 1 : 0;
            }
        }
    }
    // A report with another code leaves the earlier count and the dot as they were.
    if (code != 1) return;
    mGiftActivityRedNum = active;
    UpdateGiftActivityRedPoint();
}

// Tests the channel just as UnRegisterActivity does, so registering and dropping the callback stay
// paired and other channels do neither.
void MainFightSection_Penal::RegisterActivity() {
    if (ChannelState::Instance().s_channel != Channel::China) return;
    logging::Info("[MainPanel] RegisterActivity => ");
    SDKManager::Instance().RegisterStateNotifyCallback(
        {this, &MainFightSection_Penal::OnUpdateActivity}, kActivityCheckSeconds);
}

void MainFightSection_Penal::UnRegisterActivity() {
    if (ChannelState::Instance().s_channel != Channel::China) return;
    logging::Info("[MainPanel] UnRegisterActivity => ");
    SDKManager::Instance().UnregisterStateNotifyCallback();
}

// Acts when the activity view has closed, since the player may have used up what the dot was
// counting. The new check brings its count through OnUpdateActivity; the notification meanwhile
// redraws the dot with the count at hand.
void MainFightSection_Penal::UpdateOpenGiftActivity(bool openState) {
    logging::Info("[MainPanel] UpdateOpenGiftActivity openState => {}", ToText(openState));
    if (openState) return;
    SDKManager::Instance().CheckState({this, &MainFightSection_Penal::OnUpdateActivity});
    CUIFrame::SendNotification(NotifyStrings::MainUI::UpdateGiftActivityUI);
}

bool MainFightSection_Penal::CheckGiftActivity() const {
    logging::Info("[MainPanel] CheckGiftActivity mGiftActivityRedNum => {}", mGiftActivityRedNum);
    return mGiftActivityRedNum > 0;
}

void MainFightSection_Penal::UpdateGiftActivityRedPoint() {
    if (RoDurir::Build::govVersion()) return;
    // The dot carries the number of active activities and goes off at zero.
    if (CheckGiftActivity())
        GiftActivityRedPointCtrl->UpdateRedPoint(RedPointCtrl::RedPointType::eNum,
                                                 mGiftActivityRedNum);
    else
        GiftActivityRedPointCtrl->UpdateRedPoint(RedPointCtrl::RedPointType::eNone);
}

// The badge stops at 99: 150 new mails show as 99, and a count below 1 takes the dot away.
void MainFightSection_Penal::UpdateMailRedPoint(int count) {
    if (count < 1)
        MailRedPointCtrl->UpdateRedPoint(RedPointCtrl::RedPointType::eNone);
    else
        MailRedPointCtrl->UpdateRedPoint(RedPointCtrl::RedPointType::eNum,
                                         std::min(count, kMailBadgeMax));
}

void MainFightSection_Penal::SetRedPointTip() {
    UpdateMailRedPoint(Mail_Module::GetNewMailCount());
}

void MainFightSection_Penal::UpdateWelfareRedPoint() {
    const auto& wheel = MainUIAdTurnTableProxy::GetModule();
    // IsCooling means something only after isCoolingStateInit is set, so until then the wheel
    // lights no dot. A draw must also be left, and the wheel must not be cooling down.
    const bool draw = wheel.GetLeftDrawCount() >= 1 && wheel.isCoolingStateInit && !wheel.IsCooling;
    const bool signIn = SignIn_Module::GetModule().HasRewardToday();
    // Wheel and sign-in share this one dot, as both lie behind the welfare button; either is
    // enough to light it.
    WelfareRedPointCtrl->UpdateRedPoint(HintFor(WindowID_Welfare, draw || signIn));
}

void MainFightSection_Penal::UpdateBattleOrderRedPoint() {
    BattleOrderRedPointCtrl->UpdateRedPoint(
        HintFor(WindowID_BattleOrder, BattleOrder_Module::JudgeCanGetAll()));
}

void MainFightSection_Penal::UpdateAchievementRedPoint() {
    AchievementRedPointCtrl->UpdateRedPoint(
        HintFor(WindowID_Achievement, Achievement_Module::GetModule().CheckIsHaveRewardCanGet()));
}

// Takes the chosen chapter from the battle data and redraws the card, the chest and the progress
// from it. Code that reads currentStage, such as UpdateBest and UpdateButtonStart, sees a new
// choice only after this has run.
void MainFightSection_Penal::UpdateLayer() {
    const int stage = Battle().ChapterStage();
    currentStage = stage;
    // Before the login has named a chapter, the first one stands for it.
    mStageItem->Init(std::max(stage, 1));
    const int opened = CGameDataSave::Instance().GetBoxLevel();
    // The next chest is looked up from the one after the last opened: with box level 3 the
    // threshold asked for is that of 4.
    mLayerCtrl->SetLayer(FurthestLayer(),
                         CDTMgr::Instance().DT_Box_ChapterBox.GetNextLevel(opened + 1));
    UpdateBest();
}

void MainFightSection_Penal::UpdateBest() {
    const auto& chapters = CDTMgr::Instance().DT_Stage_Level_StageChapter;
    const int furthest = FurthestChapterRow() - kChapterRowBase;
    const int rooms = chapters.GetStageMaxLevel(furthest);
    // The room within the furthest chapter; the login counts rooms across every chapter.
    const int reached = CGameBattleMgr::GetCurrentMaxLevel();
    // The same rule as on the chapter card. With row 103 the furthest chapter is 3: a chosen
    // chapter 2 counts as cleared, and chapter 3 does so only once its reached rooms equal its
    // full number.
    const bool cleared = currentStage < furthest || reached == rooms;
    Text_BestScore->SetText(Format("{0} : {1}", CommonText(kClearedText), kBestScore));
    Text_BestStage->SetText(cleared
                                ? CommonText(kClearedText)
                                : Format("{0} : {1}/{2}", CommonText(kRoomsText), reached, rooms));
    OnStageUpdate();
}

void MainFightSection_Penal::OnStageUpdate() {
    Text_ChapterIndex->SetText(
        CDTMgr::Instance().DT_Stage_Level_StageChapter.GetChapterFullName(currentStage));
}

// Tests the chapter's entry condition and shows either the start text with its price or the reason
// why the chapter is closed. If the chapter has no row, or its condition cannot be parsed, the
// button and canPlay keep their earlier state.
void MainFightSection_Penal::UpdateButtonStart() {
    const auto row = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetBeanByChapter(currentStage);
    if (!row) return;
    // The table holds the condition as one string whose parts are parted by a bar.
    const auto condition = LevelCondiMgr::ParseCondi(text::Split(row->sEntrancelimit, '|'));
    if (!condition) return;
    canPlay = condition->CondiJudge();
    Text_Start->Node()->SetActive(canPlay);
    mKeyCtrl->Node()->SetActive(canPlay);
    Text_BattleEntryLimit->Node()->SetActive(!canPlay);
    std::string tip = condition->GetTipStr();
    // The tip spells a line break as a backslash and an n, two characters, which become one real
    // break here. The search goes on from the same place, as the break put in cannot match again.
    for (size_t at = tip.find("\\n"); at != std::string::npos; at = tip.find("\\n", at))
        tip.replace(at, 2, "\n");
    // Kept for OnClickPlay, which shows the same words as a floating tip when a closed chapter is
    // tapped.
    lockedTip = tip;
    Text_BattleEntryLimit->SetText(tip);
}

// The two refusals come before input is blocked, because they return without setting the timer
// that gives it back. After that the battle is either taken up again at once or asked of the
// server.
void MainFightSection_Penal::OnClickPlay() {
    if (!canPlay) {
        FloatTipsManager::Instance().Show(lockedTip);
        return;
    }
    // Vitality equal to the price is enough: at a price of 5, a player with 5 goes on and one with
    // 4 is shown the purchase window.
    if (Player_Module::GetModule().nVit() < mKeyCount) {
        App_Panel::ShowWindow(WindowID_KeyBuy);
        return;
    }
    App_Panel::InteractableUI(false);
    // On the real clock too: input must come back while a level-up window holds the game still.
    // A battle taken up again waits for that window as well, so it needs the timer as much.
    tween::Delay(kInputBack, {this, [] { App_Panel::InteractableUI(true); }}).Unscaled();
    // A battle already under way needs no new start, so the request and its reply are left out.
    if (CBattleGame::BattleIn_GetIn()) {
        OnRecServerGameStart();
        return;
    }
    GameBattle_Module::GetModule().SendBattleStartReq(
        Battle().ChapterStage(), Battle().ChapterLevel(),
        {this, [this](const GameClient::TStartBattleRsp& reply) {
             // A refused start leaves the page as it was; input comes back with the timer.
             if (ProtoErrorTip::Failed(reply.iRet)) return;
             OnRecServerGameStart();
         }});
    // Goes out right behind the start request, without waiting for its reply.
    OfflineAwardModuleProxy::SendCatchSoldierStageReq(Battle().ChapterStage());
}

// Both ways into a battle meet here: the accepted reply to a new start, and a battle taken up
// again. The mask and the start of the battle are given the same 0.4 seconds but run on different
// timers.
void MainFightSection_Penal::OnRecServerGameStart() {
    CUIFrame::SendNotification(NotifyStrings::UseCurrencyKey);
    App_Panel::ShowMask(true);
    // The mask comes down on the real clock, or it would stay over a level-up window that opens
    // meanwhile and holds the game's clock. The battle itself waits until that is closed.
    tween::Delay(kMaskTime, {this, [] { App_Panel::ShowMask(false); }}).Unscaled();
    Ko::Util::TimerUI::Register(kMaskTime, {this, [this] { PlayInternal(); }});
}

void MainFightSection_Penal::PlayInternal() {
    CBattleGame::PlayBattle_Main(false);
}

void MainFightSection_Penal::UpdateMultRewardUI() {
    const auto row =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kMultRewardRow);
    // A missing row and a parameter that is not a number both leave this empty, and the line is
    // then hidden.
    const std::optional<int> most = row ? parse::TryInt(row->sParam1) : std::nullopt;
    const int used = Battle().MultRewardUsedNum;
    // With 5 a day and 2 used, the line shows 3 left of 5; at 5 used it disappears.
    const bool shown = most && used < *most;
    imgMultRewardBg->SetActive(shown);
    if (!shown) return;
    std::string line = Format(CommonText(kMultRewardText), *most - used, *most);
    for (size_t at = line.find("//n"); at != std::string::npos; at = line.find("//n", at))
        line.replace(at, 3, "/n");
    txtMultReward->SetText(line);
}

// The dot and the glow on the chest change together. The glow may be absent from the scene, but
// the dot has to be there.
void MainFightSection_Penal::UpdateAwardEffect(bool show) {
    mLayerCtrl->RedNode->UpdateRedPoint(show ? RedPointCtrl::RedPointType::eHint
                                             : RedPointCtrl::RedPointType::eNone);
    if (mLayerCtrl->AwardEff) mLayerCtrl->AwardEff->SetActive(show);
}

void MainFightSection_Penal::InitLayerRedNode() {
    const auto& awards = GameBattle_Module::GetModule().GetModuleData().awardsState;
    for (const auto& [key, state] : awards) {
        if (state == kClaimable) {
            UpdateAwardEffect(true);
            // One chest to open is enough. Leaving here keeps a later entry in another state from
            // switching the effect off again.
            return;
        }
        UpdateAwardEffect(false);
    }
}

// Rewrites the page's texts in the current language. It also runs on LayerUpdate, so the calls in
// it have to bear being repeated while the language stays the same.
void MainFightSection_Penal::SwitchLanguage() {
    UpdateRole();
    UpdateBest();
    Text_Start->SetText(CommonText(kStartText));
    CUIFrame::SendNotification(NotifyStrings::MainUI::ChangeDownText);
    mLayerCtrl->UpdateStageCount();
    mStageItem->OnLanguageChange();
    if (mRoleNoticeCtrl) mRoleNoticeCtrl->OnLanguageChange();
    limitTimePanel->UpdateUI();
    UpdateMultRewardUI();
    static constexpr SideLabel kSideLabels[] = {{&MainFightSection_Penal::txtSetting, 1210016},
                                                {&MainFightSection_Penal::txtMail, 1210012},
                                                {&MainFightSection_Penal::txtWelfare, 1210013},
                                                {&MainFightSection_Penal::txtWarOrder, 1210014},
                                                {&MainFightSection_Penal::txtAchieve, 1210015},
                                                {&MainFightSection_Penal::txtGift, 1210021},
                                                {&MainFightSection_Penal::txtFirstCharge, 1210022},
                                                {&MainFightSection_Penal::txtDaily, 1210017},
                                                {&MainFightSection_Penal::txtLimitTime, 1210018},
                                                {&MainFightSection_Penal::txtLimitLess, 1210019},
                                                {&MainFightSection_Penal::txtExpend, 1210300}};
    for (const auto& [label, text] : kSideLabels) (this->*label)->SetText(CommonText(text));
    // This label is not among the described fields, so it is looked up by its node's name, which
    // must stay "Label".
    Button_CatchSoldier->Node()->Require<Text>("Label")->SetText(CommonText(kCatchLabel));
    limitTimePanel->txtStart->SetText(CommonText(kStartText));
    // A player without a chosen name goes by a word of the language.
    mPlayerHead->updateSelf();
}

void MainFightSection_Penal::OnControlNotify(const Notification& notification) {
    // The host hands on every notification, also while another page is in view.
    const std::string& name = notification.Name;
    if (name.empty()) return;
    // Each name is tested in turn, so one delivery runs every action that matches it.
    if (name == NotifyStrings::MainUI::LayerUpdate) {
        // The layer comes first: it sets currentStage, from which SwitchLanguage then writes the
        // progress and the chapter's name.
        UpdateLayer();
        SwitchLanguage();
    }
    if (name == NotifyStrings::Mode_Role::ChangedRole) UpdateRole();
    if (name == NotifyStrings::MainUI::UpdateBtnStart) UpdateButtonStart();
    if (name == NotifyStrings::MainUI::ShowLayerRedNode) UpdateAwardEffect(true);
    if (name == NotifyStrings::MainUI::HideLayerRedNode) UpdateAwardEffect(false);
    if (name == NotifyStrings::BattleUI::BATTLE_UI_UPDATE_AWARD) mLayerCtrl->UpdateStageCount();
    if (name == NotifyStrings::Mail::ShowRedPoint) SetRedPointTip();
    // Four notifications lead to one refresh, because the welfare dot is worked out from the
    // sign-in and the wheel together.
    if (name == NotifyStrings::SignIn::Update_SignIn_RedPoint ||
        name == NotifyStrings::MainUIAdTurnTableUI::OPEN_PANEL ||
        name == NotifyStrings::MainUIAdTurnTableUI::NEXT_ROUND ||
        name == NotifyStrings::MainUIAdTurnTableUI::UPDATE_REDPOINT)
        UpdateWelfareRedPoint();
    if (name == NotifyStrings::FuncGuide::UnLockKailieStep1) RefreshUnLockRevuzGuide();
    if (name == NotifyStrings::MainUI::LimitTimeUpdate) limitTimePanel->UpdateUI();
    if (name == NotifyStrings::MainUI::LimitTimeStartBtnUpdate) limitTimePanel->UpdateStartBtnUI();
    if (name == NotifyStrings::MainUI::FreshToggleLockState) UpdateLimitTimeLockState();
    if (name == NotifyStrings::Mode_BattleOrder::UpdateRedPoint) {
        UpdateBattleOrderRedPoint();
        UpdateAchievementRedPoint();
    }
    if (name == NotifyStrings::MainUI::UpdateMultRewardUI) UpdateMultRewardUI();
    // The page sends this one itself too, from UpdateOpenGiftActivity after the activity view has
    // closed.
    if (name == NotifyStrings::MainUI::UpdateGiftActivityUI) UpdateGiftActivityRedPoint();
    if (name == NotifyStrings::MainUI::ShowGiftActivityUI) {
        // A body that holds no bool gives a null pointer, which is taken as closed and so leads to
        // a new check.
        const bool* open = notification.Body.If<bool>();
        UpdateOpenGiftActivity(open && *open);
    }
    // The body records come with a reply, after the card may already be drawn, so only its
    // progress text is written again and the card itself is not reloaded.
    if (name == NotifyStrings::MainUI::Get_Body_Rsp && mStageItem) mStageItem->RefreshBodyLayer();
    if (name == NotifyStrings::MainUI::Update_FirstCharge_Btn) UpdateFirstChargeBtn();
    // The player's head on the page shows the name and the hero's fighting power.
    if (name == NotifyStrings::Mode_Player::UpdateData ||
        name == NotifyStrings::Mode_Role::ChangedRole)
        mPlayerHead->updateSelf();
}
