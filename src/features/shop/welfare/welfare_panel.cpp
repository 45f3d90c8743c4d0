/*
 * Runs the welfare window: five tabs for the advert wheel, the sign-in page, the daily fund and
 * two growth fund rounds, with their red points. A routine sets the pages up over several frames,
 * and until bInitFinished is true, opening and wording do nothing and a requested tab waits in
 * pendingTab. The routine then calls OnOpen itself. From there, notifications are passed to the
 * page they concern, and taps and requests meet in UpdateSelectUI, which switches the pages. The
 * module at the top keeps a list of guide entries, each locked or unlocked.
 */
#include "features/shop/welfare/welfare_panel.h"

#include "base/format.h"
#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/shop_tables.h"
#include "config/facades/task_tables.h"
#include "config/game/game_state.h"
#include "core/env/build.h"
#include "engine/device/preferences.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/player_module.h"
#include "features/shop/ad_turn_table_module.h"
#include "features/shop/fund_module.h"
#include "features/shop/sign_in_module.h"
#include "features/shop/welfare/ad_turn_table_tab.h"
#include "features/shop/welfare/fund_pages.h"
#include "features/shop/welfare/sign_in_panel.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

namespace Fund = NotifyStrings::Fund;
namespace SignIn = NotifyStrings::SignIn;
namespace Wheel = NotifyStrings::MainUIAdTurnTableUI;

// The notifications this window takes in. START_DRAW and NotifyUpdatePlayerData have no branch of
// their own in OnControlNotify and go only to the wheel page, which is handed each notification
// first.
REGISTER_PLAIN_CONTROL(Welfare_Control, Wheel::NEXT_ROUND, SignIn::Close_SignIn_Button,
                       SignIn::Show_SignIn_Button, SignIn::Update_SignIn_RedPoint,
                       SignIn::Got_Sign_Award, Wheel::OPEN_PANEL, Wheel::START_DRAW,
                       Wheel::NotifyUpdatePlayerData, Wheel::NotifyUpdateBtnState,
                       Wheel::UPDATE_REDPOINT, Fund::Daily_Fund_Open, Fund::Grow_Fund_Open,
                       Fund::Daily_Fund_Get_Successed, Fund::Grow_Fund_Get_Successed,
                       Fund::Daily_Fund_Update, Fund::Grow_Fund_Update,
                       Fund::Daily_Fund_NotQulified, Fund::Grow_Fund_NotQulified,
                       Fund::Daily_Fund_NextRound, Fund::Grow_Fund_NextRound,
                       Fund::Update_DailyFund_RedPoint, Fund::Update_GrowFund_RedPoint);
REGISTER_COMPONENT(Welfare_Panel);
REGISTER_MODULE(Welfare_Module);

using namespace view_parts;
using RedPointType = RedPointCtrl::RedPointType;
using Tab = Welfare_Panel::WelfareTitleType;

namespace {

constexpr int kRecommended = 2000027;
constexpr int kWheelText = 1700160, kSignInText = 1800004, kTitleText = 1210011;
constexpr int kDailyFundText = 2000001, kGrowFundText = 2000002, kSecondGrowFundText = 2000028;
constexpr int kSecondTab = 2;
constexpr int kReliqueLockRow = 1;
constexpr size_t kMostFaultGuides = 4;
constexpr float kOppoTitleDrop = 25;
constexpr const char* kSecondRoundKey = "GrowFund_Active_{0}";

RedPointType HintOr(bool hint) {
    return hint ? RedPointType::eHint : RedPointType::eNone;
}

void Mark(const Ref<RedPointCtrl>& point, RedPointType type) {
    if (point) point->UpdateRedPoint(type);
}

void ShowButton(const Ref<CButtonQel>& button, bool shown) {
    if (button) SetActive(button->Node(), shown);
}

void OnTap(const Ref<CButtonQel>& button, Delegate<> action) {
    if (button) button->onClick = std::move(action);
}

/// A body of another type counts as none.
template <class T>
const T* BodyOf(const Notification& notification) {
    return notification.Body.If<T>();
}

// The key carries the player's id, as in GrowFund_Active_12345, so accounts sharing a device each
// get the second round's announcement once.
std::string SecondRoundKey() {
    return Format(kSecondRoundKey, Login_Module::GetModule().GetModuleData().GetUin());
}

}  // namespace

// ---- The module ----

void Welfare_Module::InitData() {
    std::vector<FaultGuideVo>& list = moduleData.faultGuideVoList;
    // Cleared first, so that a repeated call does not double the entries. The relic entry is
    // judged by the player's level at this moment and stays so until the next call; without its
    // lock row it is left out altogether. The other two are unlocked from the start.
    list.clear();
    if (const auto lock = CDTMgr::Instance().DT_SystemLock.GetItemByID(kReliqueLockRow)) {
        const bool unlocked = GameState::Current().PlayerLevel() >= lock->iLvl;
        list.emplace_back(FuncitonType::ExploreRelique, unlocked);
    }
    list.emplace_back(FuncitonType::DrawEquip, true);
    list.emplace_back(FuncitonType::StrengthEquip, true);
}

std::vector<Welfare_Module::FaultGuideVo> Welfare_Module::GetFaultGuideList() const {
    std::vector<FaultGuideVo> unlocked;
    for (const FaultGuideVo& entry : moduleData.faultGuideVoList) {
        if (entry.isUnLock) unlocked.push_back(entry);
    }
    // Going over the limit is only logged, and the list is returned whole. InitData adds three
    // entries at most, which stays under the four allowed.
    if (unlocked.size() > kMostFaultGuides)
        logging::Error("失败引导的itemlist数量：{}", unlocked.size());
    return unlocked;
}

// ---- The window ----

void Welfare_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("btnClose", btnClose)("btnAdTurnTable", btnAdTurnTable)("txtAdTurnTable",
                                                                   txtAdTurnTable);
    fields("imgAdTurnSelect", imgAdTurnSelect)("btnSignIn", btnSignIn)("imgSignSelect",
                                                                       imgSignSelect);
    fields("txtSignIn", txtSignIn)("txtTitle", txtTitle)("txtDailyFund", txtDailyFund);
    fields("txtGrowFund", txtGrowFund)("AdBtnRedPointCtrl", AdBtnRedPointCtrl);
    fields("SignInRedPointCtrl", SignInRedPointCtrl)("DailyFundRedPointCtrl",
                                                     DailyFundRedPointCtrl);
    fields("GrowFundRedPointCtrl", GrowFundRedPointCtrl);
    fields("GrowFundRedPointCtrl_2", GrowFundRedPointCtrl_2);
    fields("adTurnTablePanel", adTurnTablePanel)("SignInPanel", SignInPanel);
    fields("DailyFundPanel", DailyFundPanel)("GrowFundPanel", GrowFundPanel);
    fields("GrowFundPanel_2", GrowFundPanel_2)("titleRect", titleRect);
    fields("btnDailyFund", btnDailyFund)("btnGrowFund", btnGrowFund)("btnGrowFund_2",
                                                                     btnGrowFund_2);
    fields("imgDailyFund", imgDailyFund)("imgGrowFund", imgGrowFund)("imgGrowFund_2",
                                                                     imgGrowFund_2);
    fields("mainUIAdTurnPanel", mainUIAdTurnPanel)("signInPanelCtrl", signInPanelCtrl);
    fields("DailyFundPanelCtrl", DailyFundPanelCtrl)("GrowFundPanelCtrl", GrowFundPanelCtrl);
    fields("GrowFundPanelCtrl_2", GrowFundPanelCtrl_2);
}

void Welfare_Panel::OnInitialize() {
    // Holds OnOpen and SwitchLanguage back until the routine has been through every page.
    bInitFinished = false;
    StartRoutine(OnInitPanel(), "OnInitPanel");
}

void Welfare_Panel::ShowRecommended(const Ref<CButtonQel>& button) {
    if (button)
        SetText(PartOf<Text>(button->Node(), "imgRecommand/Text"), CommonText(kRecommended));
}

// Sets up one page a frame, so that the work is not all done in a single one. The starting tab is
// shown as soon as its own page is ready: the daily fund first of all, or the wheel in the reduced
// builds, where the buttons of the daily fund and the first growth round are hidden. The second
// round's button is left to SetSecondGrowRoundActive.
Routine Welfare_Panel::OnInitPanel() {
    const bool reduced = RoDurir::Build::govVersion();
    DailyFundPanelCtrl->OnInitialize();
    ShowButton(btnDailyFund, !reduced);
    if (!reduced) UpdateSelectUI(Tab::DailyFund);
    ShowRecommended(btnDailyFund);
    co_await EndOfFrame();

    // The tab is given before the set-up, so the page already knows its round when it initialises.
    GrowFundPanelCtrl->SetTabID(1);
    GrowFundPanelCtrl->OnInitialize();
    ShowButton(btnGrowFund, !reduced);
    ShowRecommended(btnGrowFund);
    co_await EndOfFrame();

    mainUIAdTurnPanel->OnInitialize();
    if (reduced) UpdateSelectUI(Tab::AdTurnTable);
    co_await EndOfFrame();

    signInPanelCtrl->OnInitialize();
    co_await EndOfFrame();

    GrowFundPanelCtrl_2->SetTabID(kSecondTab);
    GrowFundPanelCtrl_2->OnInitialize();
    co_await EndOfFrame();

    HookButtons();
    // With no rewards loaded there is nothing to sign for, so the tab stays hidden until
    // Show_SignIn_Button arrives.
    ShowButton(btnSignIn, !SignIn_Module::GetModule().GetModuleData().signInItems.empty());
    if (SDKManager::Instance().IsOppoA5() && titleRect) {
        const Ref<UiRect> rect = titleRect->GetComponent<UiRect>();
        // Moves the title relative to where it stands, so this belongs to the one-time set-up: run
        // on each opening, it would sink another 25 every time.
        if (rect) rect->SetAnchoredPosition(rect->AnchoredPosition() - Vec2{0, kOppoTitleDrop});
    }
    // Set before the call below, which would otherwise return at once. An OnOpen that came during
    // the set-up did nothing, and this one makes up for it.
    bInitFinished = true;
    OnOpen();
}

// Called after the last page's set-up, so a tap cannot open a page that is not ready. The reduced
// builds leave the fund buttons without an action.
void Welfare_Panel::HookButtons() {
    const auto selecting = [this](Tab tab) {
        return Delegate<>{this, [this, tab] {
                              FloatTipsManager::Instance().Destroy();
                              UpdateSelectUI(tab);
                          }};
    };
    if (!RoDurir::Build::govVersion()) {
        OnTap(btnDailyFund, selecting(Tab::DailyFund));
        OnTap(btnGrowFund, selecting(Tab::GrowFund));
        OnTap(btnGrowFund_2, selecting(Tab::GrowFund_2));
    }
    OnTap(btnSignIn, selecting(Tab::SignIn));
    OnTap(btnAdTurnTable, {this, [this] { UpdateSelectUI(Tab::AdTurnTable); }});
    OnTap(btnClose, {this, [] {
                         FloatTipsManager::Instance().Destroy();
                         App_Panel::CloseWindow(WindowID_Welfare);
                     }});
}

// Each opening starts on the default tab, whatever was selected at the last closing. The wheel and
// sign-in pages are opened here, shown or not, while a fund page is opened by UpdateSelectUI when
// its tab is chosen.
void Welfare_Panel::OnOpen() {
    if (!bInitFinished) return;
    mainUIAdTurnPanel->OnOpen();
    signInPanelCtrl->OnOpen();
    SwitchLanguage();
    UpdateSelectUI(RoDurir::Build::govVersion() ? Tab::AdTurnTable : Tab::DailyFund);
    // A tab asked for during the set-up wins over the default one just chosen. It is taken out of
    // pendingTab, so the next opening goes back to the default.
    if (pendingTab != Tab::None) UpdateSelectUI(std::exchange(pendingTab, Tab::None));
    UpdateSignInRedPoint();
    UpdateAdRedPoint();
    UpdateDailyFundRedPoint();
    UpdateGrowFundRedPoint();
    SetSecondGrowRoundActive();
}

void Welfare_Panel::OnClose() {
    mainUIAdTurnPanel->OnClose();
    signInPanelCtrl->OnClose();
    if (RoDurir::Build::govVersion()) return;
    DailyFundPanelCtrl->OnClose();
    GrowFundPanelCtrl->OnClose();
    GrowFundPanelCtrl_2->OnClose();
}

void Welfare_Panel::SwitchLanguage() {
    // The pages have nothing to word before their set-up; OnOpen calls this again once they do.
    if (!bInitFinished) return;
    mainUIAdTurnPanel->SwitchLanguage();
    signInPanelCtrl->SwitchLanguage();
    // The fund pages word themselves once as they are set up; a window opened again after the
    // player chose another language words them anew.
    DailyFundPanelCtrl->SwitchLanguage();
    GrowFundPanelCtrl->SwitchLanguage();
    GrowFundPanelCtrl_2->SwitchLanguage();
    SetText(txtAdTurnTable, CommonText(kWheelText));
    SetText(txtSignIn, CommonText(kSignInText));
    SetText(txtTitle, CommonText(kTitleText));
    SetText(txtDailyFund, CommonText(kDailyFundText));
    SetText(txtGrowFund, CommonText(kGrowFundText));
    if (btnGrowFund_2)
        SetText(PartOf<Text>(btnGrowFund_2->Node(), "Text"), CommonText(kSecondGrowFundText));
    ShowRecommended(btnDailyFund);
    ShowRecommended(btnGrowFund);
}

// Any round but 2 gives the first page, so a caller with an unchecked number has to test it
// beforehand.
Ref<Welfare_GrowFundPanel> Welfare_Panel::GrowPageOf(int round) const {
    return round == kSecondTab ? GrowFundPanelCtrl_2 : GrowFundPanelCtrl;
}

void Welfare_Panel::OnControlNotify(const Notification& notification) {
    CPanelBase::OnControlNotify(notification);
    const std::string& name = notification.Name;
    if (mainUIAdTurnPanel) mainUIAdTurnPanel->OnControlNotify(notification);
    // Null when the body is not an int, so the branches that need a round test it before use.
    const int* round = BodyOf<int>(notification);
    if (name == SignIn::Close_SignIn_Button) {
        ShowButton(btnSignIn, false);
    } else if (name == SignIn::Show_SignIn_Button) {
        ShowButton(btnSignIn, true);
    } else if (name == SignIn::Update_SignIn_RedPoint) {
        UpdateSignInRedPoint();
    } else if (name == Wheel::OPEN_PANEL || name == Wheel::NEXT_ROUND ||
               name == Wheel::UPDATE_REDPOINT) {
        UpdateAdRedPoint();
    } else if (name == Wheel::NotifyUpdateBtnState) {
        // The wheel's state locks and frees closing and the sign-in tab together; a body that is
        // not a bool changes neither.
        if (const bool* enabled = BodyOf<bool>(notification)) {
            if (btnClose) btnClose->SetEnable(*enabled);
            if (btnSignIn) btnSignIn->SetEnable(*enabled);
        }
    } else if (name == SignIn::Got_Sign_Award) {
        if (signInPanelCtrl) signInPanelCtrl->UpdateUI();
    } else if (name == Fund::Daily_Fund_Get_Successed) {
        if (const auto* days = BodyOf<std::vector<int>>(notification))
            DailyFundPanelCtrl->UpdateAfterDraw(Fund_Module::EFundType::DailyFund, *days);
    } else if (name == Fund::Grow_Fund_Get_Successed) {
        // The claim's reply named its round just before, and the rewards are that round's.
        const int claimed = Fund_Module::GetModule().GetModuleData().tabID;
        if (const auto* levels = BodyOf<std::vector<int>>(notification))
            GrowPageOf(claimed)->UpdateAfterDraw(Fund_Module::EFundType::GrowFund, *levels);
    } else if (name == Fund::Daily_Fund_Update) {
        if (bInitFinished) DailyFundPanelCtrl->UpdateUI(Fund_Module::EFundType::DailyFund, true);
    } else if (name == Fund::Grow_Fund_Update) {
        // GrowPageOf would send an unknown round to the first page, so only 1 and 2 pass. Updates
        // during the set-up are dropped.
        if (bInitFinished && round && (*round == 1 || *round == kSecondTab))
            GrowPageOf(*round)->UpdateUI(Fund_Module::EFundType::GrowFund, true);
    } else if (name == Fund::Daily_Fund_NotQulified) {
        DailyFundPanelCtrl->OpenNotQualifiedPanel();
    } else if (name == Fund::Grow_Fund_NotQulified) {
        // Only the page shown has a row to tap.
        GrowPageOf(curSelectType == Tab::GrowFund_2 ? kSecondTab : 1)->OpenNotQualifiedPanel();
    } else if (name == Fund::Daily_Fund_Open) {
        RequestTab(Tab::DailyFund);
    } else if (name == Fund::Grow_Fund_Open) {
        if (round && *round == kSecondTab) RequestTab(Tab::GrowFund_2);
        if (round && *round == 1) RequestTab(Tab::GrowFund);
    } else if (name == Fund::Daily_Fund_NextRound) {
        DailyFundPanelCtrl->ShowNextRoundPanel();
    } else if (name == Fund::Grow_Fund_NextRound) {
        GrowFundPanelCtrl->ShowNextRoundPanel();
        // Brings the second round's button up now, without the level check that the next opening
        // would make.
        SetSecondGrowRoundActive(true);
    } else if (name == Fund::Update_DailyFund_RedPoint) {
        UpdateDailyFundRedPoint();
    } else if (name == Fund::Update_GrowFund_RedPoint) {
        UpdateGrowFundRedPoint();
    }
}

// Choosing the tab already shown does nothing, except for the daily fund, whose page is opened
// again each time. That is how OnOpen refreshes it although the set-up has already selected it.
void Welfare_Panel::UpdateSelectUI(Tab type) {
    if (type == curSelectType && type != Tab::DailyFund) return;
    curSelectType = type;
    // Marks and pages are two separate tables, so a tab needs an entry in both: missing from the
    // second, its page would never be switched on or off here.
    const std::pair<Tab, Ref<SceneObject>> marks[] = {{Tab::AdTurnTable, imgAdTurnSelect},
                                                      {Tab::SignIn, imgSignSelect},
                                                      {Tab::DailyFund, imgDailyFund},
                                                      {Tab::GrowFund, imgGrowFund},
                                                      {Tab::GrowFund_2, imgGrowFund_2}};
    const std::pair<Tab, Ref<SceneObject>> pages[] = {{Tab::AdTurnTable, adTurnTablePanel},
                                                      {Tab::SignIn, SignInPanel},
                                                      {Tab::DailyFund, DailyFundPanel},
                                                      {Tab::GrowFund, GrowFundPanel},
                                                      {Tab::GrowFund_2, GrowFundPanel_2}};
    for (const auto& [tab, mark] : marks) SetActive(mark, tab == type);
    for (const auto& [tab, page] : pages) SetActive(page, tab == type);
    // The page is active by now, and is opened with force false. The wheel and the sign-in page
    // need no call, as OnOpen has opened them.
    if (type == Tab::DailyFund) DailyFundPanelCtrl->OnOpen(false);
    if (type == Tab::GrowFund) GrowFundPanelCtrl->OnOpen(false);
    if (type == Tab::GrowFund_2) GrowFundPanelCtrl_2->OnOpen(false);
}

// During the set-up the tab is only remembered, and a later request replaces an earlier one.
// OnOpen picks it up at the end of the set-up.
void Welfare_Panel::RequestTab(Tab type) {
    if (bInitFinished) return UpdateSelectUI(type);
    pendingTab = type;
}

void Welfare_Panel::UpdateSignInRedPoint() {
    const SignIn_Module::ModuleData& signIn = SignIn_Module::GetModule().GetModuleData();
    Mark(SignInRedPointCtrl, HintOr(!signIn.signInItems.empty() && !signIn.bGotToday));
}

void Welfare_Panel::UpdateAdRedPoint() {
    const MainUIAdTurnTableProxy& wheel = MainUIAdTurnTableProxy::GetModule();
    // Cooling is tested first, so draws still left give no hint until it is over.
    if (wheel.IsCooling) {
        Mark(AdBtnRedPointCtrl, RedPointType::eNone);
    } else if (wheel.GetLeftDrawCount() >= 1) {
        Mark(AdBtnRedPointCtrl, RedPointType::eHint);
    }
}

void Welfare_Panel::UpdateDailyFundRedPoint() {
    Mark(DailyFundRedPointCtrl,
         HintOr(Fund_Module::GetModule().GetModuleData().hasAvailableAwards_DAILY));
}

void Welfare_Panel::UpdateGrowFundRedPoint() {
    const Fund_Module::ModuleData& funds = Fund_Module::GetModule().GetModuleData();
    if (!funds.hasAvailableAwards_GROW) {
        Mark(GrowFundRedPointCtrl, RedPointType::eNone);
        Mark(GrowFundRedPointCtrl_2, RedPointType::eNone);
        return;
    }
    // The values add up like flags: 1 is the first round, 2 the second, and 3, their sum, both.
    switch (funds.availableTabID) {
        case 3:
            Mark(GrowFundRedPointCtrl, RedPointType::eHint);
            Mark(GrowFundRedPointCtrl_2, RedPointType::eHint);
            break;
        case 2: Mark(GrowFundRedPointCtrl_2, RedPointType::eHint); break;
        case 1: Mark(GrowFundRedPointCtrl, RedPointType::eHint); break;
        default: break;
    }
}

// Opens the second round by the player's level: with a minimum of 30, level 29 hides the button
// and level 30 shows it. When the table has no second round, the button is left as it is.
void Welfare_Panel::SetSecondGrowRoundActive() {
    const int* level = CDTMgr::Instance().DT_GrowFund.Tab_MinLevel().Find(kSecondTab);
    if (!level) return;
    SetSecondGrowRoundActive(GameState::Current().PlayerLevel() >= *level);
}

void Welfare_Panel::SetSecondGrowRoundActive(bool active) {
    const std::string key = SecondRoundKey();
    const int announced = Preferences::Instance().GetInt(key, 0);
    ShowButton(btnGrowFund_2, active);
    // The page goes with its button, since it may be the one on show.
    if (!active) SetActive(GrowFundPanel_2, false);
    // Announced once per account on this device: the stored value goes from 0 to 1, and later
    // openings find it and skip the overlay. An inactive round stores nothing, so its announcement
    // is still to come.
    if (active && announced < 1) {
        GrowFundPanelCtrl->ShowNextRoundPanel();
        Preferences::Instance().SetInt(key, 1);
    }
}
