/*
 * Runs a prize wheel whose spins are paid for by watching an advert. A press of the start button
 * shows the advert, or skips it for players with the privilege, and a finished advert sends the
 * draw request. The START_DRAW notification then sets the wheel turning towards the award id held
 * by the shared proxy, and OnFrame steps the highlight until it stops there. The result goes
 * through TurnEnd to the harvest window, and closing that window raises NEXT_ROUND, which refills
 * the slots and lets the wheel start again. The cooling state lives in the proxy, with its
 * starting point stored in the preferences.
 */
#include "features/shop/welfare/ad_turn_table_tab.h"

#include "base/format.h"
#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "core/env/build.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/timing/timer_service.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/device/preferences.h"
#include "engine/loop/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/player_module.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "login/sdk/track_manager.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/popups/harvest_panel.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

namespace Wheel = NotifyStrings::MainUIAdTurnTableUI;

// These are the same four names that MainUIAdTurnTableUICtrl::OnControlNotify branches on, so the
// two lists have to change together.
REGISTER_PLAIN_CONTROL(MainUIAdTurnTable_Control, Wheel::OPEN_PANEL, Wheel::START_DRAW,
                       Wheel::NEXT_ROUND, Wheel::NotifyUpdatePlayerData);
REGISTER_COMPONENT(MainUIAdTurnTableOneCtrl);
REGISTER_COMPONENT(MainUIAdTurnTableCtrl);
REGISTER_COMPONENT(MainUIAdTurnTableUICtrl);

using namespace GameClient;
using namespace view_parts;
using AdItemData = MainUIAdTurnTableOneCtrl::AdItemData;

namespace {

constexpr int kOpenSound = 1000004, kStepSound = 1000005;
constexpr int kTitle = 1700003, kSpinsLeft = 1700001, kNoSpins = 1700004, kCooling = 1900057;
constexpr int kTip = 1900064, kHarvestTitle = 1700005, kHarvestButton = 1700006;
constexpr float kToastSeconds = 1.5f, kTipOffset = 10;
// The highlight moves on every fifth frame, so its pace follows the frame rate: at 60 frames a
// second it makes 12 moves a second.
constexpr int kFramesPerStep = 5;
constexpr float kTurnEndDelay = 0.5f, kNextRoundDelay = 0.5f;
constexpr int kGold = 1, kGems = 2;
constexpr int kAdvertGuide = Player_Module::E_NEWBIE_TYPE_AD2;
constexpr const char* kTimerKey = "Welfare_WheelCountdown";

MainUIAdTurnTableProxy& Proxy() {
    return MainUIAdTurnTableProxy::GetModule();
}

// Both types are looked up in the item table; equipment has a table of its own and is handled
// apart wherever this is called.
bool IsItem(int type) {
    return type == E_SERVER_ITEM_TYPE_BASE_INFO || type == E_SERVER_ITEM_TYPE_BASE_ITEM;
}

}  // namespace

// ---- A slot ----

void MainUIAdTurnTableOneCtrl::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("child", child)("Image_Icon", Image_Icon)("Text_Value", Text_Value);
    fields("mSelectImg", mSelectImg)("mBtn", mBtn);
}

void MainUIAdTurnTableOneCtrl::OnCreated() {
    Component::OnCreated();
    if (!mBtn) return;
    // The handler reads data when clicked, not when it is set, so it keeps working after Init
    // gives the slot another prize.
    mBtn->onClick = {this, [this] {
                         if (!data) return;
                         const int id = MainUIAdTurnTableProxy::GetAwardItemIdById(data->id);
                         using namespace RoDurir::Utility::CommonFunction;
                         if (IsItem(data->type)) ShowItemTip(id, Node(), kTipOffset);
                         if (data->type == E_SERVER_ITEM_TYPE_EQUIPMENT)
                             ShowEquipTip(id, Node(), kTipOffset);
                     }};
}

// Fills the slot from an award. The id in the value is the award's own and has to be mapped to an
// item or equipment id before a table lookup. The data is stored first, so a slot whose table row
// is missing still reports its prize through mData.
void MainUIAdTurnTableOneCtrl::Init(const AdItemData& value) {
    data = value;
    if (child) child->SetLocalScale({1, 1, 1});
    // Cleared before the lookups, so an early return does not leave the previous prize's text
    // beside the new data.
    SetText(Text_Value, "");
    const int id = MainUIAdTurnTableProxy::GetAwardItemIdById(value.id);
    if (IsItem(value.type)) {
        const auto item = CDTMgr::Instance().DT_Item.GetItemByID(id);
        if (!item) return;
        if (Image_Icon)
            Image_Icon->SetSprite(CGameSpriteMgr::GetSprite(
                static_cast<ItemAtlasType>(item->iAtlasType), item->sIcon));
        const char* pattern =
            id == kGems ? "<color=#fc00ff>{0}</color>" : "<color=#ffffff>{0}</color>";
        SetText(Text_Value, Format(pattern, Counted(item->sName, value.num)));
    } else if (value.type == E_SERVER_ITEM_TYPE_EQUIPMENT) {
        const auto equip = CDTMgr::Instance().DT_Equip.GetItemByID(id);
        if (!equip) return;
        if (Image_Icon) Image_Icon->SetSprite(CGameSpriteMgr::GetEquip(equip->iEquipIcon));
        SetText(Text_Value, Counted(equip->sName, value.num));
    } else {
        logging::Error("MainUIAdTurnTableOneCtrl Init() Error data.type:{}", value.type);
    }
}

void MainUIAdTurnTableOneCtrl::SetSelected(bool selected) {
    SetActive(mSelectImg, selected);
}

// ---- The wheel ----

void MainUIAdTurnTableCtrl::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("mList", mList);
}

void MainUIAdTurnTableCtrl::OnCreated() {
    Component::OnCreated();
    canStart = true;
}

// Called just before StartTurn. Clearing canStart holds back another start until Dispose sets it
// again.
void MainUIAdTurnTableCtrl::Init() {
    starttime = Time::UnscaledNow();
    bDelayTurnEnd = false;
    speed = 1;
    canStart = false;
}

// Puts the prizes on the slots. With isOpenPanel set, a list that is already filled is kept and
// the new items are ignored, so reopening the page does not undo a shuffled order. Surplus prizes
// get no slot, and surplus slots keep what they had.
void MainUIAdTurnTableCtrl::InitGood(std::vector<AdItemData> items, bool needRandom,
                                     bool isOpenPanel) {
    if (list.empty() || !isOpenPanel) list = std::move(items);
    if (needRandom) GameCommonFuns::RandomSort(list);
    for (size_t index = 0; index < list.size() && index < mList.size(); ++index) {
        if (mList[index]) mList[index]->Init(list[index]);
    }
    // No slot has index -1, so this turns off every highlight and plays no step sound.
    SelectItem(-1);
}

void MainUIAdTurnTableCtrl::SelectItem(int index) {
    for (int slot = 0; slot < static_cast<int>(mList.size()) && slot < TableCount; ++slot) {
        if (!mList[slot]) continue;
        mList[slot]->SetSelected(slot == index);
        if (slot == index) SoundManager::Instance().PlayUI(kStepSound);
    }
}

// Finds the slot of the won award by comparing award ids, not item ids. It searches the current
// list on each call, so the answer stays right after a shuffle. An id that is not in the list
// gives slot 0.
int MainUIAdTurnTableCtrl::mDestIdx() const {
    const int won = Proxy().GetAwardId();
    for (size_t index = 0; index < list.size(); ++index) {
        if (list[index].id == won) return static_cast<int>(index);
    }
    return 0;
}

void MainUIAdTurnTableCtrl::StartTurn() {
    logging::Info("[Turn dest]==>> {}", mDestIdx());
    mPastTime = 0;
    speed = 1;
    mInFinalState = false;
    starttime = Time::UnscaledNow();
    // The starting slot is random; OnFrame adds a step and wraps the sum by TableCount before it
    // lights anything.
    mCurIdx = CGameMgr::Random(0, static_cast<int>(mList.size()));
    bStart = true;
}

// Copies the prize from the slot the wheel stopped on. If that slot is absent or has no data,
// resultData stays as it was.
void MainUIAdTurnTableCtrl::CheckResult() {
    const int dest = mDestIdx();
    if (dest < static_cast<int>(mList.size()) && mList[dest] && mList[dest]->mData())
        resultData = *mList[dest]->mData();
}

// Drives the spin, then the pause after it. For three seconds the highlight runs freely; after
// that it moves one slot at a time until it meets the destination, and the next step ends the
// spin. The phases go by unscaled time, while the moves go by frames.
void MainUIAdTurnTableCtrl::OnFrame() {
    if (bStart) {
        if (Time::FrameCount() % kFramesPerStep != 0) return;
        mPastTime = Time::UnscaledNow() - starttime;
        if (mPastTime < 3) {
            // The speed is one slot a move in the first second, two in the second and one again in
            // the third.
            speed = mPastTime >= 1 && mPastTime < 2 ? 2 : 1;
            mCurIdx = (mCurIdx + speed) % TableCount;
            SelectItem(mCurIdx);
        } else if (mInFinalState) {
            bStart = false;
            SelectItem(mDestIdx());
            bDelayTurnEnd = true;
            turnendstarttime = Time::UnscaledNow();
            CheckResult();
        } else {
            // The move comes before the comparison, so a highlight already on the destination at
            // three seconds goes round once more. From slot 2 with destination 4, on a wheel of
            // more than five slots, the moves light 3 and then 4, and the following one stops on
            // 4.
            mCurIdx = (mCurIdx + 1) % TableCount;
            SelectItem(mCurIdx);
            if (mCurIdx == mDestIdx()) mInFinalState = true;
        }
        return;
    }
    // Reached only when the wheel is not turning. The flag is cleared before the delay is set, so
    // TurnEnd is scheduled once for a spin.
    if (bDelayTurnEnd && Time::UnscaledNow() - turnendstarttime > turnendupdatetime) {
        bDelayTurnEnd = false;
        // The delayed call holds its own copy, so a later change to resultData cannot alter the
        // prize it reports.
        const AdItemData result = resultData;
        tween::Delay(kTurnEndDelay, {this, [this, result] {
                                         if (TurnEnd) TurnEnd(result);
                                     }});
    }
}

// Stops the turning and allows a new start; nothing is destroyed. It runs when the page closes,
// when an advert fails and after the next round's prizes are in place.
void MainUIAdTurnTableCtrl::Dispose() {
    bStart = false;
    canStart = true;
}

// ---- The page ----

void MainUIAdTurnTableUICtrl::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("gameturnparent", gameturnparent)("Button_Start", Button_Start)("mTurnCtrl", mTurnCtrl);
    fields("Text_Title", Text_Title)("Text_Start", Text_Start)("CD_Time", CD_Time);
    fields("objLunPanEffect", objLunPanEffect)("imgTip", imgTip)("txtTip", txtTip);
}

void MainUIAdTurnTableUICtrl::OnInitialize() {
    mTurnCtrl->TurnEnd = {this, &MainUIAdTurnTableUICtrl::OnTurnEnd};
    if (gameturnparent) {
        const Ref<UiRect> own = UiRect::Of(Node());
        const Ref<UiRect> wheel = UiRect::Of(gameturnparent);
        if (own && wheel) wheel->SetSize(own->Size());
    }
    UpdateCD();
    SetActive(objLunPanEffect, false);
    if (!SDKManager::Instance().IsChannelHasAd())
        SetActive(Button_Start->Node()->Find("fg/Image"), false);
    // One of the two tips shows: the picture in the Chinese build, the text in the others.
    const bool china = RoDurir::Build::IsChinaVer();
    if (imgTip) SetActive(imgTip->Node(), china);
    if (txtTip) SetActive(txtTip->Node(), !china);
    if (!china) SetText(txtTip, CommonText(kTip));
}

void MainUIAdTurnTableUICtrl::OnOpen() {
    MainUIAdTurnTableProxy::SendTGGZPPanelReq();
    if (gameturnparent) gameturnparent->SetLocalPosition({0, 0, 0});
    SoundManager::Instance().PlayUI(kOpenSound);
    Button_Start->onClick = {this, &MainUIAdTurnTableUICtrl::OnStart};
    SetActive(Button_Start->Node(), true);
    SwitchLanguage();
    InitCDTimer();
    Proxy().InitLocalCooling();
    // The proxy's cooling timer rests while the page is open, because UpdateCD refreshes the
    // cooling on each tick here; OnClose asks for it to start again.
    Proxy().TryStopCoolingTimer();
    UpdateCoolingTime();
}

void MainUIAdTurnTableUICtrl::OnClose() {
    mTurnCtrl->Dispose();
    // UpdateCD may already have dropped the timer, so the flag is tested and cleared in one step
    // to unregister it once at most.
    if (std::exchange(timing, false)) Ko::Util::TimerUI::Unregister(std::string(kTimerKey));
    Proxy().TryStartCoolingTimer();
}

void MainUIAdTurnTableUICtrl::SwitchLanguage() {
    SetText(Text_Title, CommonText(kTitle));
    // Written as the page is made; a language chosen since then rewrites it.
    if (!RoDurir::Build::IsChinaVer()) SetText(txtTip, CommonText(kTip));
}

void MainUIAdTurnTableUICtrl::InitCDTimer() {
    // The flag is set as it is read, so a second call while the timer runs registers nothing.
    if (std::exchange(timing, true)) return;
    Ko::Util::TimerUI::Register(kTimerKey, 1, 1, {this, &MainUIAdTurnTableUICtrl::UpdateCD},
                                Ko::Util::TimerUI::kForever);
}

// Shows the time to the next refresh. When it runs out, the panel is requested anew and the timer
// is dropped, so that the request is not repeated on every tick.
void MainUIAdTurnTableUICtrl::UpdateCD() {
    const int64_t left = MainUIAdTurnTableProxy::NextRefreshTime();
    if (left < 1) {
        SetText(CD_Time, "");
        MainUIAdTurnTableProxy::SendTGGZPPanelReq();
        if (std::exchange(timing, false)) Ko::Util::TimerUI::Unregister(std::string(kTimerKey));
    } else {
        SetText(CD_Time, Ko::Util::Utils::GetSecond3String(left));
    }
    UpdateCoolingTime();
}

void MainUIAdTurnTableUICtrl::ShowDrawsLeft() {
    SetText(Text_Start, Format(CommonText(kSpinsLeft), Proxy().GetLeftDrawCount()));
}

// Puts either the cooling time or the draws left on the start button. With no draws left the
// cooling is dropped, since there is nothing to wait for.
void MainUIAdTurnTableUICtrl::UpdateCoolingTime() {
    MainUIAdTurnTableProxy& proxy = Proxy();
    if (!proxy.IsCooling || proxy.GetLeftDrawCount() < 1) {
        ShowDrawsLeft();
        proxy.IsCooling = false;
        return;
    }
    const int64_t left = MainUIAdTurnTableProxy::NextRefreshTime();
    // The refresh time counts down, so EndCoolingTime minus left is the time spent cooling. With
    // EndCoolingTime 1000, TotalCoolingTime 60 and left 980, 20 have passed and the button shows
    // 980 + 60 - 1000 = 40. At left 940 the cooling is over.
    if (proxy.EndCoolingTime - left < proxy.TotalCoolingTime) {
        SetText(Text_Start, Ko::Util::Utils::GetSecond3String(left + proxy.TotalCoolingTime -
                                                              proxy.EndCoolingTime));
        return;
    }
    proxy.IsCooling = false;
    Preferences::Instance().DeleteKey(MainUIAdTurnTableProxy::kCoolingKey);
    ShowDrawsLeft();
    CUIFrame::SendNotification(Wheel::UPDATE_REDPOINT);
}

// Checks the cooling first, then whether the wheel is free, then the draws left. A press during a
// spin is ignored without a message, while cooling and a lack of draws each show a toast.
void MainUIAdTurnTableUICtrl::OnStart() {
    MainUIAdTurnTableProxy& proxy = Proxy();
    if (proxy.IsCooling) {
        FloatTipsManager::Instance().ShowImmediately(CommonText(kCooling), "", kToastSeconds);
        return;
    }
    if (mTurnCtrl->Spinning() || mTurnCtrl->ResultPending() || !mTurnCtrl->CanStart()) return;
    // Switched off and on again so that an effect still active from an earlier press is activated
    // afresh. This comes before the draw count is checked, so it also happens on a press with no
    // draws left.
    SetActive(objLunPanEffect, false);
    SetActive(objLunPanEffect, true);
    if (proxy.GetLeftDrawCount() <= 0) {
        FloatTipsManager::Instance().ShowImmediately(CommonText(kNoSpins), "", kToastSeconds);
        return;
    }
    if (Player_Module::GetModule().HasFreeAdPriviledge()) {
        // The privilege takes the same path as a watched advert, so the request and the cooling
        // are identical.
        OnVideoAdFinished(KoAdManager::AdPlayState::Suc);
    } else {
        // The false sent here is followed by a true from OnVideoAdFinished if the advert fails, or
        // from OnCloseHarvestPanel once the prize has been shown.
        CUIFrame::SendNotification(Wheel::NotifyUpdateBtnState, false);
        KoAdManager::ShowAd({this, &MainUIAdTurnTableUICtrl::OnVideoAdFinished});
    }
    const auto* step = FuncGuideTip_Module::GetModule().GetCurSeverStepVo(kAdvertGuide);
    // The step is reported when the guide has no current step or stands on one other than 1. It
    // goes out without waiting for the advert's outcome.
    if (!step || step->configID != 1) {
        TrackManager::TrackFirstTimeClickAds("5");
        Player_Module::SendGuideStepReq(1, kAdvertGuide);
    }
}

// A failure frees the wheel and the button, a success asks for the draw, and other states do
// nothing. The wheel does not turn yet; that waits for START_DRAW.
void MainUIAdTurnTableUICtrl::OnVideoAdFinished(KoAdManager::AdPlayState state) {
    if (state == KoAdManager::AdPlayState::Fail) {
        mTurnCtrl->Dispose();
        CUIFrame::SendNotification(Wheel::NotifyUpdateBtnState, true);
        return;
    }
    if (state != KoAdManager::AdPlayState::Suc) return;
    MainUIAdTurnTableProxy::SendTGGZPReq();
    // Cooling begins with the request, not at the end of the spin. The new reading is saved before
    // InitLocalCooling runs.
    SaveNextCoolingTimeToLocal();
    Proxy().InitLocalCooling();
}

// Stores the countdown's present reading rather than a clock time, which is why UpdateCoolingTime
// subtracts the later reading from it.
void MainUIAdTurnTableUICtrl::SaveNextCoolingTimeToLocal() {
    Preferences::Instance().SetString(MainUIAdTurnTableProxy::kCoolingKey,
                                      std::to_string(MainUIAdTurnTableProxy::NextRefreshTime()));
    Proxy().IsCooling = true;
    CUIFrame::SendNotification(Wheel::UPDATE_REDPOINT);
}

// Turns the award pool into slot data. An empty pool leaves the wheel as it is. Each award's data
// must be set, and its award id is kept because mDestIdx searches by it.
void MainUIAdTurnTableUICtrl::InitUI(bool needRandom, bool isOpenPanel) {
    if (mAwardPool.empty()) return;
    std::vector<AdItemData> items;
    for (const MainUIAdTurnTableProxy::Award& award : mAwardPool) {
        const int id = award.data->iID;
        items.push_back({.type = MainUIAdTurnTableProxy::GetAwardItemTypeById(id),
                         .id = id,
                         .num = MainUIAdTurnTableProxy::GetAwardItemNumById(id)});
    }
    mTurnCtrl->InitGood(std::move(items), needRandom, isOpenPanel);
}

void MainUIAdTurnTableUICtrl::OnControlNotify(const Notification& notification) {
    const std::string& name = notification.Name;
    MainUIAdTurnTableProxy& proxy = Proxy();
    if (name == Wheel::OPEN_PANEL) {
        mAwardPool = proxy.GetCurAwardPool();
        // Outside a spin a panel that names another pool brings that pool's prizes, so that the
        // prize won is one of the slots.
        const bool idle = !mTurnCtrl->Spinning() && !mTurnCtrl->ResultPending();
        const bool otherPool = mTurnCtrl->HasList() && proxy.GetCurPoolId() != shownPool;
        // The list is replaced only when the wheel is idle and the pool differs; otherwise the
        // present order stays. A first filling works either way, because InitGood accepts items
        // into an empty list.
        InitUI(false, !(idle && otherPool));
        // During a spin shownPool keeps its old id, so the next panel to arrive while idle still
        // sees the difference and swaps the prizes. The value -1 means that no pool has been
        // recorded yet.
        if (!mAwardPool.empty() && (idle || shownPool == -1)) shownPool = proxy.GetCurPoolId();
    } else if (name == Wheel::START_DRAW) {
        // Init has to come first: it clears what the last turn left pending, and StartTurn then
        // sets the wheel going.
        mTurnCtrl->Init();
        mTurnCtrl->StartTurn();
    } else if (name == Wheel::NEXT_ROUND) {
        if (proxy.GetLeftDrawCount() < 1) return;
        mAwardPool = proxy.GetNextAwardPool();
        shownPool = proxy.GetNextPoolId();
        // The pool id changes at once but the slots only after the delay. Dispose follows the
        // refill, so the wheel is not released while it still shows the old prizes.
        tween::Delay(kNextRoundDelay, {this, [this] {
                                           InitUI(true, false);
                                           mTurnCtrl->Dispose();
                                       }});
    } else if (name == Wheel::NotifyUpdatePlayerData) {
        const auto& items = proxy.GetItemInfos();
        if (!items) return;
        // Only the gold and gem counts are passed on to the main UI; other items in the update are
        // skipped.
        for (const TItemInfo& item : *items) {
            if (item.iItemId == kGold)
                CUIFrame::SendNotification(NotifyStrings::MainUI::GetGold, item.iItemCount);
            if (item.iItemId == kGems)
                CUIFrame::SendNotification(NotifyStrings::MainUI::GetDiamond, item.iItemCount);
        }
    }
}

// Builds the harvest window's entry from the item or equipment table. If the row is missing, the
// window still opens with the count alone, so closing it can still lead to the next round.
void MainUIAdTurnTableUICtrl::OnTurnEnd(const AdItemData& data) {
    const int id = MainUIAdTurnTableProxy::GetAwardItemIdById(data.id);
    HarvestItem entry;
    if (IsItem(data.type)) {
        if (const auto item = CDTMgr::Instance().DT_Item.GetItemByID(id)) {
            entry.name = item->sName;
            entry.desc = item->sDec;
            entry.icon = CGameSpriteMgr::GetSprite(static_cast<ItemAtlasType>(item->iAtlasType),
                                                   item->sIcon);
        }
    } else if (data.type == E_SERVER_ITEM_TYPE_EQUIPMENT) {
        if (const auto equip = CDTMgr::Instance().DT_Equip.GetItemByID(id)) {
            entry.name = equip->sName;
            entry.desc = equip->sDesc;
            entry.icon = CGameSpriteMgr::GetEquip(equip->iEquipIcon);
        }
    }
    entry.count = std::to_string(data.num);
    logging::Info("[广告转盘] 抽中物品id:{} 物品数量:{}", id, data.num);
    CUIFrame::SendNotification(NotifyStrings::Mode_ItemTip::Close);
    // The same delegate serves both of the window's callbacks, so either one continues with the
    // next round.
    const Delegate<> closed{this, &MainUIAdTurnTableUICtrl::OnCloseHarvestPanel};
    App_Panel::ShowHarvestWindowUI(CommonText(kHarvestTitle), CommonText(kHarvestButton),
                                   {std::move(entry)}, closed, closed);
}

// Asks for the player's fresh data, then starts the next round. The button's notification goes out
// at once, but the wheel itself is released only after kNextRoundDelay, when NEXT_ROUND's delayed
// step calls Dispose.
void MainUIAdTurnTableUICtrl::OnCloseHarvestPanel() {
    Login_Module::SendUserBaseInfoReq();
    CUIFrame::SendNotification(Wheel::NEXT_ROUND);
    CUIFrame::SendNotification(Wheel::NotifyUpdateBtnState, true);
}
