/*
 * Runs the camp page: it shows how long the machine has worked, offers the claim or counts down to
 * it, and lists a jail for each chapter. OnInitialize finds the views and gathers the chapters;
 * OnOpen draws the page through UpdateUI and starts the timers, which OnClose stops. Replies
 * arrive in OnControlNotify and lead back to UpdateUI or a part of it. The CreateItem routine
 * makes the jails one after another, so code that walks `_jails` may meet only some of them. The
 * figures come from OfflineAwardModuleProxy, whose module also keeps `oldFight` between two
 * activations.
 */
#include "features/reliques/soldiers/catch_soldier_ui_ctrl.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "base/boot.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/session/battle_game.h"
#include "config/data_table_mgr.h"
#include "config/schema/tuning.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "core/timing/timer_service.h"
#include "engine/animation/clip_player.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/main_srect_inside.h"
#include "features/main/player_module.h"
#include "features/reliques/offline_award_module.h"
#include "features/reliques/soldiers/draw_offline_award_ui_ctrl.h"
#include "features/reliques/soldiers/production_details.h"
#include "features/reliques/soldiers/soldier_catch_progress.h"
#include "features/reliques/soldiers/soldier_views.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/server_clock.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/scroll/scroll_recttransform_base.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

namespace NS = NotifyStrings;

// These names match the branches of OnControlNotify one for one; keep the two lists in step.
REGISTER_PLAIN_CONTROL(CatchSoldier_Control, NS::Mode_OfflineAward::UpdateData,
                       NS::Mode_OfflineAward::Catch_Soldier_Rsp, NS::MainUI::GotoShop,
                       NS::Mode_OfflineAward::Query_Award_Rsp,
                       NS::Mode_OfflineAward::Draw_Award_Rsp, NS::Mode_OfflineAward::Guide_Produec,
                       NS::Mode_OfflineAward::Atlas_Actived);
REGISTER_COMPONENT(CatchSoldierUICtrl);

using namespace view_parts;

namespace {

constexpr const char* kJailTemplate = "uipanel/offlineAward/SoldierJail";
constexpr const char* kTimerMachine = "OnTimerMachine";
constexpr const char* kTimerGet = "OnTimerGet";
constexpr const char* kShowBubble = "ShowBubble";

constexpr int kCantGetText = 1100000;
constexpr int kTitleText = 1100001;
constexpr int kJailProgressText = 1100003;
constexpr int kCatchCountText = 1100006;
constexpr int kWorkTimeText = 1100026;
constexpr int kCountdownText = 1100036;
constexpr int kProduceText = 1100040;
constexpr int kGetAwardText = 1100041;
constexpr int kActivateText = 1100049;
constexpr int kActivatedText = 1100050;
constexpr int kChapterNameBase = 1100100;

// Rows of the global table whose first parameter holds the longest working time in seconds;
// OnTimerMachine takes the second one for a player with the medal privilege.
constexpr int kCapRow = 93;
constexpr int kPrivilegeCapRow = 403;
// Added to a chapter when its atlas award is requested, so chapter 3 is sent as 103.
// SoldierJail::UpdateUI goes the other way with a remainder by 100.
constexpr int kAtlasChapterBase = 100;
constexpr int kProduceGuideStep = 2002;
constexpr int kProduceGuideType = 2;  // the guide of the camp's production
// The collect bubble stands over the collect button and the right end of the well of what was
// made, which holds at most two kinds and so keeps that end free: it reaches a little past the
// button on either side, and its foot stands high enough over the button that its whole bob
// keeps clear of it, while its arrow comes down on the button left of the button's word.
constexpr float kCollectBubbleBeforeButton = 20;
constexpr float kCollectBubbleAfterButton = 8;
constexpr float kCollectBubbleLift = 40;  // its foot above the button's top
constexpr float kCollectArrowIn = 30;     // the arrow's middle from the button's left end
constexpr float kToastSeconds = 1.5f;
// The pause after each jail in CreateItem: ten jails take about 0.3 seconds to appear.
constexpr float kJailStepSeconds = 0.03f;
constexpr float kSignSlide = 200;
constexpr float kSignSlideSeconds = 0.2f;
constexpr const char* kBubbleClip = "Bubble";  // the production bubbles' first clip

const Color kHighlight{0.972549f, 0.827451f, 0.38039216f, 1};
const Color kPlain{1, 1, 1, 1};

// Text that can't be unescaped is shown as it stands.
std::string Unescaped(const std::string& text) {
    return text::TryUnescape(text).value_or(text);
}

int64_t Now() {
    return TimeUtil::GetLocationTimeStamp();
}

// Local time plus the server delay must have reached the claim time. With a claim time of 1000, a
// local time of 990 and a delay of 10 the difference is 0 and the claim is open; with a delay of 9
// it is 1 and the claim stays shut.
bool ClaimAllowed() {
    return static_cast<double>(OfflineAwardModuleProxy::TimeCanDraw() - Now()) -
               static_cast<double>(ServerClock::DelaySeconds()) <=
           0;
}

int CatchCount() {
    return static_cast<int>(OfflineAwardModuleProxy::GetModule().GetModuleData().soldiers.size());
}

// The result points into `state`, so the caller must keep that value alive while it reads the
// list. It is null when the state holds no list of chapters.
const std::vector<int>* NewChapters(const AnyValue& state) {
    return state.If<std::vector<int>>();
}

}  // namespace

int& CatchSoldierUICtrl::Strength() {
    return PerBoot<ShownStrength>().chapter;
}

void CatchSoldierUICtrl::OnStarted() {
    RedPoint_Module::RegisterListener(Ref<Object>(this));
}

void CatchSoldierUICtrl::OnDestroyed() {
    RedPoint_Module::UnRegisterListener(Ref<Object>(this));
}

// The object's address is part of the key, so a timer has to be registered and unregistered
// through the same page object.
std::string CatchSoldierUICtrl::TimerKey(std::string_view name) const {
    return fmt::format("CatchSoldier{}.{}", static_cast<const void*>(this), name);
}

// Only stores the outer scroll view; OnInitialize hands it on, so it has to arrive before that.
// Parameters of another type leave the field as it was.
void CatchSoldierUICtrl::OnSetParams(const AnyValue& params) {
    if (const auto* scroll = params.If<Ref<ScrollRecttransformtBase>>())
        _mainUIScrollView = *scroll;
}

void CatchSoldierUICtrl::OnInitialize() {
    const Ref<SceneObject> root = Node();
    _prefabSoldierJail = ResourceManager::Load<SceneObject>(kJailTemplate);
    // The inner scroll view is given the outer one here, once; a later change of
    // `_mainUIScrollView` would not reach it.
    if (const auto router = PartOf<MainSRectInside_Panel>(root, "ScrollView"))
        router->anotherScrollRect = _mainUIScrollView;
    const std::string content = "ScrollView/Viewport/Content/";
    const std::string factory = content + "Factory/";
    _btnExit = PartOf<CButtonQel>(root, content + "BtnExit");
    if (_btnExit) _btnExit->onClick = {this, [] { App_Panel::CloseWindow(WindowID_CatchSoldier); }};
    _txtCatchCount = PartOf<Text>(root, content + "CatchCount/Text");
    _jailsParent = root->Find(content + "Jails");
    _soldierProgress = PartOf<SoldierCatchProgress>(root, factory + "Progress");
    _txtTitle = PartOf<Text>(root, factory + "Progress/Text");
    _bubble = root->Find(factory + "Progress/BubbleMove_Across/Particle System");
    btn_produce = PartOf<CButtonQel>(root, factory + "btn_produce");
    btn_getAward = PartOf<CButtonQel>(root, factory + "btn_getAward");
    _redPointGetAward = PartOf<RedPointCtrl>(root, factory + "btn_getAward/RedPoint");
    btn_canNotGetAward = PartOf<CButtonQel>(root, factory + "btn_canNotGetAward");
    text_canNotGetAward = PartOf<Text>(root, factory + "btn_canNotGetAward/Text");
    WorkedTimes = root->Find(factory + "WorkedTimes");
    _txtTime = PartOf<Text>(root, factory + "WorkedTimes/Text");
    WorkTimes_FG = root->Find(factory + "WorkedTimes/FG");
    ProductionDetails_ = PartOf<ProductionDetails>(root, content + "ProductionDetails");

    if (btn_produce) {
        btn_produce->onClick = {this, [this] {
                                    if (ProductionDetails_)
                                        SetActive(ProductionDetails_->Node(),
                                                  !ProductionDetails_->Node()->ActiveSelf());
                                }};
    }
    if (btn_getAward) {
        btn_getAward->onClick = {
            this, [] {
                // The award comes later as Draw_Award_Rsp, which opens its window. The guide moves
                // on at the tap and doesn't wait for that reply.
                OfflineAwardModuleProxy::SendDrawAwardReq(
                    OfflineAwardModuleProxy::EN_DRAW_OFFLIEN_AWARD_TYPE_NORMAL);
                FuncGuideTipItemManager::Instance().ShowNextGuideStep(kProduceGuideStep,
                                                                      kProduceGuideType);
            }};
    }
    if (btn_canNotGetAward) {
        btn_canNotGetAward->onClick = {this, [] {
                                           FloatTipsManager::Instance().ShowImmediately(
                                               CommonText(kCantGetText), {}, kToastSeconds);
                                       }};
    }
    if (_redPointGetAward) _redPointGetAward->UpdateRedPoint(RedPointCtrl::RedPointType::eHint);
    // The full width has to be read before OnTimerMachine first resizes the bar, since each later
    // width is a share of this one.
    if (const auto bar = WorkTimes_FG ? WorkTimes_FG->GetComponent<UiRect>() : nullptr)
        WorkTimes_Width = bar->Width();
    if (_soldierProgress) _soldierProgress->InitUI();

    // Several soldiers can share a level, and each level gets one jail, in the order of first
    // appearance: rows with levels 1, 1, 2, 1, 3 give 1, 2, 3.
    strengths.clear();
    for (const auto& row : DataTableMgr::Instance().GetAllSoldier_slave()) {
        if (std::ranges::find(strengths, row->iLvl) == strengths.end())
            strengths.push_back(row->iLvl);
    }
}

void CatchSoldierUICtrl::OnOpen() {
    // Notes the strength before anything is activated on this visit; UpdateAfterDraw reports the
    // change from this value.
    OfflineAwardModuleProxy::GetModule().oldFight = CBattleGame::SelfFighting();
    if (_soldierProgress) _soldierProgress->OnOpen();
    UpdateUI();
    // Runs at once and then every second until OnClose, so the time and the bar are filled without
    // waiting for the first second to pass.
    Ko::Util::TimerUI::Register(TimerKey(kTimerMachine), 0, 1,
                                {this, &CatchSoldierUICtrl::OnTimerMachine},
                                Ko::Util::TimerUI::kForever);
    if (ProductionDetails_) SetActive(ProductionDetails_->Node(), false);
    SetActive(_bubble, false);
    const Ref<ClipPlayer> clips = _bubble ? _bubble->GetComponent<ClipPlayer>() : nullptr;
    // The bubble starts hidden and appears after half the length of its clip: a clip of 3 seconds
    // gives a wait of 1.5. Without a clip player the wait is 0.
    Ko::Util::TimerUI::Register(TimerKey(kShowBubble), clips ? clips->Length(kBubbleClip) / 2 : 0,
                                {this, &CatchSoldierUICtrl::ShowBubble});
    RefreshProduceGuideShow();
}

void CatchSoldierUICtrl::OnClose() {
    // The countdown timer is on this list although OnOpen doesn't name it, because UpdateButtons
    // may have started it.
    for (const char* name : {kTimerMachine, kTimerGet, kShowBubble})
        Ko::Util::TimerUI::Unregister(TimerKey(name));
    if (_soldierProgress) _soldierProgress->OnClose();
    if (ProductionDetails_) SetActive(ProductionDetails_->Node(), false);
}

void CatchSoldierUICtrl::SwitchLanguage() {
    const Ref<SceneObject> root = Node();
    const std::string factory = "ScrollView/Viewport/Content/Factory/";
    SetText(PartOf<Text>(root, factory + "btn_produce/Text"), CommonText(kProduceText));
    SetText(PartOf<Text>(root, factory + "btn_getAward/Text"), CommonText(kGetAwardText));
    SetText(_txtTitle, Unescaped(CommonText(kTitleText)));
    if (_soldierProgress) _soldierProgress->OnLanguageChange();
}

void CatchSoldierUICtrl::OnControlNotify(const Notification& notification) {
    const std::string& name = notification.Name;
    if (name == NS::Mode_OfflineAward::UpdateData ||
        name == NS::Mode_OfflineAward::Catch_Soldier_Rsp) {
        UpdateUI();
    } else if (name == NS::MainUI::GotoShop) {
        App_Panel::CloseWindow(WindowID_CatchSoldier);
    } else if (name == NS::Mode_OfflineAward::Query_Award_Rsp) {
        if (const auto* reply = notification.Body.If<GameClient::TQueryOfflineAwardRsp>()) {
            // The new items go in first, so that the UpdateUI below draws the progress with them.
            // A body of another type changes nothing.
            if (_soldierProgress) _soldierProgress->UpdateAwardInfos(reply->reptItemInfo);
            UpdateUI();
        }
    } else if (name == NS::Mode_OfflineAward::Draw_Award_Rsp) {
        const auto* items = notification.Body.If<std::vector<GameClient::TItemInfo>>();
        // The award window reads this record when it opens, so it must be filled before
        // ShowWindow. The working time is copied from the label as it reads now, and a reply
        // without a list leaves `itemInfos` empty, which that window shows as no items.
        DrawOfflineAwardUICtrl::Statics() = {
            .itemInfos =
                items ? std::optional(*items) : std::optional<std::vector<GameClient::TItemInfo>>(),
            .workTimeStr = _txtTime ? _txtTime->GetText() : std::string()};
        App_Panel::ShowWindow(WindowID_DrawOfflineAward);
    } else if (name == NS::Mode_OfflineAward::Guide_Produec) {
        RefreshProduceGuideShow();
    } else if (name == NS::Mode_OfflineAward::Atlas_Actived) {
        // An activation changes only what the jails show, so the rest of the page is left alone.
        UpdateJails();
    }
}

std::optional<std::vector<RedPointType>> CatchSoldierUICtrl::ListRedPoint() const {
    return std::vector{RedPointType::CatchNewSoldier, RedPointType::CanGetOfflineAward};
}

// The kind is ignored: the marks of all jails are worked out again from the stored state.
void CatchSoldierUICtrl::OnUpdateRedPoint(RedPointType) {
    UpdateRedPoints();
}

// Redraws the whole page from the module's data and can be called at any time after OnInitialize.
// On the first call the jails are still being made, and CreateItem updates each one as it appears.
void CatchSoldierUICtrl::UpdateUI() {
    UpdateCatchCount();
    if (_soldierProgress) _soldierProgress->UpdateUI();
    // The routine takes its own copy of the chapters, so it doesn't depend on `strengths` while it
    // is suspended.
    if (_jails.empty()) StartRoutine(CreateItem(strengths), "CreateItem");
    UpdateJails();
    UpdateButtons();
    UpdateRedPoints();
}

void CatchSoldierUICtrl::UpdateCatchCount() {
    SetText(_txtCatchCount, Format(CommonText(kCatchCountText), CatchCount(),
                                   DataTableMgr::Instance().GetAllSoldier_slave().size()));
}

void CatchSoldierUICtrl::UpdateJails() {
    for (auto& [chapter, jail] : _jails) jail->UpdateUI();
}

// Shows either the claim button or the countdown button, never both, and runs the countdown timer
// only while the claim is shut. OnTimerGet comes back here when the time is reached, which swaps
// the buttons and stops that timer.
void CatchSoldierUICtrl::UpdateButtons() {
    const bool allowed = ClaimAllowed();
    if (btn_getAward) SetActive(btn_getAward->Node(), allowed);
    if (_soldierProgress) _soldierProgress->UpdateGetAwards(allowed);
    if (_redPointGetAward) _redPointGetAward->UpdateRedPoint(RedPointCtrl::RedPointType::eHint);
    if (btn_canNotGetAward) SetActive(btn_canNotGetAward->Node(), !allowed);
    if (!allowed) {
        Ko::Util::TimerUI::Register(TimerKey(kTimerGet), 0, 1,
                                    {this, &CatchSoldierUICtrl::OnTimerGet},
                                    Ko::Util::TimerUI::kForever);
    } else {
        Ko::Util::TimerUI::Unregister(TimerKey(kTimerGet));
    }
    // This only raises the mark; nothing in this method takes it down.
    if (OfflineAwardModuleProxy::CanGetOfflineAward())
        RedPoint_Module::SetRedPoint(RedPointType::CanGetOfflineAward, AnyValue(true));
}

void CatchSoldierUICtrl::OnTimerGet() {
    const int64_t remaining =
        static_cast<int64_t>(static_cast<double>(OfflineAwardModuleProxy::TimeCanDraw() - Now()) -
                             static_cast<double>(ServerClock::DelaySeconds()));
    // UpdateButtons goes first and ends this timer, so the query below is not sent again each
    // second. Its reply, Query_Award_Rsp, then refreshes the page.
    if (ClaimAllowed()) {
        UpdateButtons();
        OfflineAwardModuleProxy::SendQueryAwardReq();
        logging::Info("-------------------领取时间到 发送奖励数据请求");
        return;
    }
    SetText(text_canNotGetAward,
            Unescaped(Format(CommonText(kCountdownText), TimeUtil::ConvertSecsToTime(remaining))));
}

// Shows the time worked since TimeMachine(), held at the cap once that is reached. Both the clock
// text and the bar stop there, and the machine changes from Producing to Completed.
void CatchSoldierUICtrl::OnTimerMachine() {
    const int64_t now = Now() + ServerClock::DelaySeconds();
    const TimeSpan elapsed =
        TimeUtil::GetDataTimeByTimestamp(now) -
        TimeUtil::GetDataTimeByTimestamp(OfflineAwardModuleProxy::TimeMachine());
    const bool privileged = Player_Module::GetModule().bHasMedalPrivilege();
    const auto cap = DataTableMgr::Instance().GetAllGlobal().Find(
        &cfg::TGlobal::iID, privileged ? kPrivilegeCapRow : kCapRow);
    // A missing row or an unreadable number gives a cap of 0: the text then reads zero, Completed
    // shows and the bar keeps its width, as the division below is skipped.
    const int capSeconds = cap ? parse::TryInt(cap->sParam1).value_or(0) : 0;
    const int capHours = capSeconds / 3600;
    const int64_t elapsedSeconds = elapsed.WholeSeconds();
    // The text compares whole hours. With a cap of 36000 seconds, 35999 elapsed is still hour 9
    // and shows the running time, while 36000 shows 10 hours, 00 minutes and 00 seconds.
    if (elapsedSeconds / 3600 < capHours) {
        SetText(_txtTime,
                Format(CommonText(kWorkTimeText), Format("{0:D2}", elapsed.Hours()),
                       Format("{0:D2}", elapsed.Minutes()), Format("{0:D2}", elapsed.Seconds())));
    } else {
        SetText(_txtTime, Format(CommonText(kWorkTimeText), Format("{0:D2}", capHours),
                                 Format("{0:D2}", 0), Format("{0:D2}", 0)));
    }
    if (_soldierProgress) {
        SetActive(_soldierProgress->Producing, elapsedSeconds < capSeconds);
        SetActive(_soldierProgress->Completed, elapsedSeconds >= capSeconds);
    }
    const auto bar = WorkTimes_FG ? WorkTimes_FG->GetComponent<UiRect>() : nullptr;
    if (bar && capSeconds > 0) {
        // The minimum keeps the bar from growing past its full width. With a cap of 36000, 9000
        // seconds fill a quarter of it, and 50000 seconds fill it exactly.
        const float share = static_cast<float>(std::min<int64_t>(elapsedSeconds, capSeconds)) /
                            static_cast<float>(capSeconds);
        bar->SetWidth(share * WorkTimes_Width);
    }
}

void CatchSoldierUICtrl::ShowBubble() {
    // A highest strength of -1 keeps the bubble hidden.
    SetActive(_bubble, OfflineAwardModuleProxy::GetHighestStrength() != -1);
}

void CatchSoldierUICtrl::RefreshProduceGuideShow() {
    if (!btn_getAward) return;
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    tips.ShowFuncGuideTipUI(kProduceGuideStep, btn_getAward->Node());
    const Ref<FuncGuideTip_Item> bubble = tips.ItemOf(kProduceGuideStep);
    // For a button 200 wide, `half` is 100, so the bubble runs from -120 to 108: 228 wide, with
    // its middle at -6. The arrow offset counts from that middle: -100 + 30 + 6 = -64, which is
    // -70 from the button's middle and so 30 in from its left end.
    if (!bubble) return;
    // In the button's units, from its middle.
    const Ref<UiRect> button = UiRect::Of(btn_getAward->Node());
    const float half = button->Width() / 2;
    const float left = -half - kCollectBubbleBeforeButton;
    const float right = half + kCollectBubbleAfterButton;
    const float middle = (left + right) / 2;
    bubble->FitWidth(right - left, right - left);
    bubble->Place({middle, button->Height() / 2 + kCollectBubbleLift},
                  -half + kCollectArrowIn - middle);
}

// Clears every jail's mark and then sets those of the listed chapters, so a chapter that has left
// the list loses its mark. A listed chapter whose jail isn't made yet is passed over; CreateItem
// calls this again after each jail.
void CatchSoldierUICtrl::UpdateRedPoints() {
    for (auto& [chapter, jail] : _jails) {
        if (jail->redPoint) jail->redPoint->UpdateRedPoint(RedPointCtrl::RedPointType::eNone);
    }
    const AnyValue state = RedPoint_Module::RedPointData(RedPointType::CatchNewSoldier);
    if (const std::vector<int>* chapters = NewChapters(state)) {
        for (const int chapter : *chapters) {
            const auto jail = _jails.find(chapter);
            if (jail != _jails.end() && jail->second->redPoint)
                jail->second->redPoint->UpdateRedPoint(RedPointCtrl::RedPointType::eNew);
        }
    }
}

Routine CatchSoldierUICtrl::CreateItem(std::vector<int> chapters) {
    for (const int chapter : chapters) {
        // A chapter that already has a jail is only updated, so running the routine twice makes no
        // duplicates.
        const auto found = _jails.find(chapter);
        SoldierJail& jail = found != _jails.end() ? *found->second : AddJail(chapter);
        jail.UpdateUI();
        // The page marked its jails before this one was made.
        UpdateRedPoints();
        co_await Seconds(kJailStepSeconds);
    }
}

// Builds the jail, finds its views and puts it in `_jails`, which owns it. If the template or the
// parent is missing, the entry is still made, with its views left empty, so UpdateUI no longer
// finds the map empty and doesn't start CreateItem again.
CatchSoldierUICtrl::SoldierJail& CatchSoldierUICtrl::AddJail(int chapter) {
    auto made = std::make_unique<SoldierJail>();
    SoldierJail& jail = *made;
    jail.strength = chapter;
    if (_prefabSoldierJail && _jailsParent) {
        jail.go = _prefabSoldierJail->Instantiate();
        jail.go->SetParent(_jailsParent, Keep::LocalPose);
        jail.go->SetLocalPosition({0, 0, 0});
        jail.go->SetLocalRotation({});
        jail.go->SetLocalScale({1, 1, 1});
        jail.go->SetActive(true);
        const Ref<SceneObject>& go = jail.go;
        jail.txtProgress = PartOf<Text>(go, "Statement/Progress");
        jail.txtType = PartOf<Text>(go, "Statement/Type");
        jail.background = PartOf<Image>(go, "PipeBackground");
        jail.transProperties = go->Find("Statement/Properties");
        jail.activedSign = go->Find("Statement/ActivedSign");
        jail.btnActive = go->Find("Statement/BtnActive");
        jail.prefProperty = go->Find("CopyItem/Properties");
        jail.bubbleShort = go->Find("Pipelines/BubbleMove_short/Particle System");
        jail.bubbleLong = go->Find("Pipelines/BubbleMove_Long/Particle System");
        jail.redPoint = PartOf<RedPointCtrl>(go, "Statement/RedPoint");
        jail.slider = PartOf<Slider>(go, "Statement/Slider");
        jail.background_left = PartOf<Image>(go, "PipeBackground/Left");
        jail.background_right = PartOf<Image>(go, "PipeBackground/Right");
        if (const auto button = PartOf<CButtonQel>(go, "PipeBackground"))
            button->onClick = {this, [this, chapter] { OpenJail(chapter); }};
        if (const auto button = PartOf<CButtonQel>(go, "Statement/BtnActive")) {
            // The reply can come after the page is gone, so the callback holds a reference that it
            // tests first, and looks the jail up by chapter instead of keeping a pointer to it.
            const Ref<CatchSoldierUICtrl> page(this);
            button->onClick = {this, [page, chapter] {
                                   OfflineAwardModuleProxy::SendDrawAtlasAwardReq(
                                       kAtlasChapterBase + chapter, [page, chapter] {
                                           if (!page) return;
                                           const auto jail = page->_jails.find(chapter);
                                           if (jail != page->_jails.end())
                                               jail->second->UpdateAfterDraw();
                                       });
                               }};
        }
    }
    jail.btnActiveEnabled = CGameSpriteMgr::GetUICommon("btn_yellow_104");
    jail.btnActiveDisabled = CGameSpriteMgr::GetUICommon("btn_gray_104");
    // Needs `strength`, `prefProperty` and `transProperties` set above, and must come before the
    // first UpdateUI, which colours the lines it returns.
    jail.InitAttries();
    // The map holds a pointer, so the returned reference stays valid when further chapters are
    // added.
    return *(_jails[chapter] = std::move(made));
}

void CatchSoldierUICtrl::OpenJail(int chapter) {
    // Set before the cage window is shown, because that window takes its chapter from here.
    Strength() = chapter;
    App_Panel::CloseWindow(WindowID_CatchSoldier);
    App_Panel::ShowWindow(WindowID_SoldierCage);
    const AnyValue state = RedPoint_Module::RedPointData(RedPointType::CatchNewSoldier);
    const std::vector<int>* listed = NewChapters(state);
    if (!listed || std::ranges::find(*listed, chapter) == listed->end()) return;
    // Works on a copy, since `listed` points into the stored state. Opening chapter 2 of a list 2,
    // 5 leaves 5 marked; opening 5 after that leaves nothing, and an empty value is stored in
    // place of an empty list.
    std::vector<int> chapters = *listed;
    std::erase(chapters, chapter);
    RedPoint_Module::SetRedPoint(RedPointType::CatchNewSoldier,
                                 chapters.empty() ? AnyValue() : AnyValue(chapters));
}

void CatchSoldierUICtrl::SoldierJail::InitAttries() {
    txtProperties = ShowAtlasBonuses(strength, prefProperty, transProperties);
}

// Draws the jail from its chapter's atlas entry. Without an entry the zeros set here stay, and the
// jail shows as not activated, with 0 of 0 caught.
void CatchSoldierUICtrl::SoldierJail::UpdateUI() {
    bool activated = false;
    int caught = 0;
    int total = 0;
    for (const auto& info : OfflineAwardModuleProxy::GetModule().GetModuleData().soldierAtlasInfo) {
        // An entry for chapter 103 leaves 3 and so belongs to the jail with strength 3.
        if (info.iChapter % 100 != strength) continue;
        activated = info.bActive;
        caught = info.iSoldierCnt;
        total = info.iTotalCnt;
        break;
    }
    if (slider) {
        slider->SetRange(0, static_cast<float>(total));
        slider->SetValue(static_cast<float>(caught));
    }
    SetActive(btnActive, !activated);
    SetActive(activedSign, activated);
    Color color = kPlain;
    const Ptr<Sprite> frame =
        CGameSpriteMgr::GetOfflineAwardUI(activated ? "frame_off_line_on_l" : "frame_off_line_l");
    for (const Ref<Image>& half : {background_left, background_right}) {
        if (half) half->SetSprite(frame);
    }
    if (activated) {
        color = kHighlight;
    } else {
        // The test for a total above 0 matters: without it a chapter with no entry would count as
        // complete, since 0 equals 0, and get the enabled button.
        const bool complete = total > 0 && caught == total;
        if (const auto image = btnActive ? btnActive->GetComponent<Image>() : nullptr)
            image->SetSprite(complete ? btnActiveEnabled : btnActiveDisabled);
        if (complete) color = kHighlight;
    }
    SetText(txtProgress, Format(CommonText(kJailProgressText), caught, total));
    // The bonus lines are highlighted as soon as the set is complete, even before the player
    // activates it.
    for (const Ref<Text>& line : txtProperties) {
        if (line) line->SetColor(color);
    }
    SetText(txtType, CommonText(kChapterNameBase + strength));
    if (background)
        background->SetSprite(
            CGameSpriteMgr::GetOfflineAwardUI(fmt::format("Offline_Chapter{}", strength)));
    SetText(PartOf<Text>(btnActive, "Text"), CommonText(kActivateText));
    SetText(PartOf<Text>(activedSign, "Text"), CommonText(kActivatedText));
}

// Plays the activation without waiting for new module data: the button goes, the sign slides in,
// and the gain in strength is announced.
void CatchSoldierUICtrl::SoldierJail::UpdateAfterDraw() {
    SetActive(btnActive, false);
    if (activedSign) {
        const Vec3 home = activedSign->Position();
        // The sign is moved 200 to the right while `home` keeps its resting place, which the tween
        // brings it back to. The move has to come before the sign is switched on, or it would show
        // at rest first.
        activedSign->SetPosition(home + Vec3{kSignSlide, 0, 0});
        const Ref<SceneObject> sign = activedSign;
        // The callback captures its own copies of the sign and its place, not the jail.
        Ko::Util::TimerUI::Register(
            0, Delegate<>{
                   sign, [sign, home] {
                       sign->SetActive(true);
                       tween::Move(sign, home, kSignSlideSeconds).Eased(Ease::InQuart).Target(sign);
                   }});
    }
    App_Panel::ShowWindow(WindowID_BattleNumFloat);
    // A reference into the module, so the assignment at the end is kept there. The notification
    // goes out before it and carries both values; the next activation then counts from the new
    // one.
    int& oldFight = OfflineAwardModuleProxy::GetModule().oldFight;
    const int now = CBattleGame::SelfFighting();
    CUIFrame::SendNotification(NS::Mode_OfflineAward::Fight_Up, oldFight, std::to_string(now));
    oldFight = now;
}
