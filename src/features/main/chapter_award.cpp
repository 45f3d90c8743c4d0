/*
 * Shows the chapter boxes on a scrolling strip, with the rewards, the condition and the claim
 * button of one box beside it. Opening picks a box that waits to be claimed, or else the next one
 * to reach, and sends the strip there; when the strip stops, the box in the middle takes over the
 * award area. A claim goes out through the battle module, and notifications come back to move the
 * strip on and to announce the items. The panel's currentLayer ties strip and award area together.
 */
#include "features/main/chapter_award.h"

#include "assets/pools/game_object_pool.h"
#include "base/format.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/reward_tables.h"
#include "core/env/platform.h"
#include "engine/scene/fields.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "login/login_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/fixed_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/small_widgets.h"

REGISTER_PLAIN_CONTROL(ChapterAward_Control, NotifyStrings::BattleUI::BATTLE_UI_UPDATE_AWARD,
                       NotifyStrings::Chapter_Reward::Chapter_Reward_UpdateData);
REGISTER_COMPONENT(ChapterOneCtrl);
REGISTER_COMPONENT(ScrollIntChapterCtrl);
REGISTER_COMPONENT(ChapterAwardOne_Panel);
REGISTER_COMPONENT(ScrollGift_Control);
REGISTER_COMPONENT(ChapterAward_Panel);

namespace {

constexpr int kChapterRowBase = 100;
constexpr int kBoxKeyBase = 100000;
constexpr int kClaimable = 1;
constexpr int kClaimed = 2;
// RewardName uses this bound to choose the table: 99999 is looked up among the items, 100000 among
// the equipment.
constexpr int kFirstEquipment = 100000;  // reward ids from here on are pieces of equipment
constexpr float kStripSpeed = 4;
constexpr float kAnnounceGap = 0.5f;  // seconds, before each item of a claim is announced
constexpr const char* kRewardsParent = "Window/GoodsParent/Goods/ScrollView/ViewPort/Content";

constexpr int kTitleText = 1700075;
constexpr int kRewardsText = 300034;
constexpr int kGetText = 300010;
constexpr int kConditionText = 1300001;  // {0} the chapter, {1} the layer
constexpr int kAllReachedText = 1800002;
constexpr int kGotText = 400024;

// Packs a box into the key of the awards map: chapter 3, layer 20 gives 103020. GetReceivableBox
// unpacks it, which works only for chapters below 100 and layers below 1000.
int BoxKey(int chapter, int layer) {
    return kBoxKeyBase + chapter * 1000 + layer;
}

/// The chapter of a box row, whose `iChapter` is the chapter's row id.
int ChapterOf(const cfg::TBox_ChapterBox& box) {
    // Row 103 gives chapter 3.
    return box.iChapter % kChapterRowBase;
}

const Login_Module::ModuleData& Progress() {
    return Login_Module::GetModule().GetModuleData();
}

// An id missing from its table gives an empty name, so the announcement then goes out without one.
std::string RewardName(int id) {
    if (id < kFirstEquipment) {
        const auto item = CDTMgr::Instance().DT_Item.GetItemByID(id);
        return item ? item->sName : std::string();
    }
    const auto piece = CDTMgr::Instance().DT_Equip.GetItemByID(id);
    return piece ? piece->sName : std::string();
}

}  // namespace

void ChapterOneCtrl::Describe(Fields& fields) {
    fields("Locked", Locked)("Unlocked", Unlocked)("Tap", Tap);
}

// Writes the numbers only into the look that is made visible. Stage and Level must be set before
// the call, as DrawCell does.
void ChapterOneCtrl::Show(bool highlighted) {
    Unlocked->SetActive(highlighted);
    Locked->SetActive(!highlighted);
    const Ref<SceneObject>& look = highlighted ? Unlocked : Locked;
    look->Require<Text>("Icon/chapter")->SetText(std::to_string(Stage));
    look->Require<Text>("Icon/level")->SetText(std::to_string(Level));
}

void ScrollIntChapterCtrl::OnCreated() {
    SetScale(1.5f, 2.5f);
    Scroll_Control::OnCreated();
}

ChapterAward_Panel::ChapterAward_Panel() {
    bInitSize = false;
}

void ChapterAward_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("window", window)("Text_Title", Text_Title)("Text_RewardsContent", Text_RewardsContent);
    fields("Button_Close", Button_Close)("Button_Get", Button_Get)("Text_Get", Text_Get);
    fields("Text_Condition", Text_Condition)("Text_Rewards", Text_Rewards);
    fields("Text_Target", Text_Target)("mLayerScrollInt", mLayerScrollInt);
    fields("mScrollChild", mScrollChild)("copyLayer", copyLayer)("copyBox", copyBox);
    fields("copyReward", copyReward)("DescPopup", DescPopup);
}

void ChapterAward_Panel::OnInitialize() {
    window->SetAnchoredPosition({0, PlatformInfo::GetFringeHeight()});
    Button_Close->onClick = {this, [] { App_Panel::CloseWindow(WindowID_LayerBox); }};
    mRewardPool = GameObjectPool::Create(Node());
    mRewardPool->CreateCache<AwardOne_Panel>(copyReward);
    mLayerScrollInt->copyItem = copyLayer;
    mLayerScrollInt->mScrollChild = mScrollChild;
    mLayerScrollInt->Speed = kStripSpeed;
    mLayerScrollInt->OnUpdateOne = {this, &ChapterAward_Panel::DrawCell};
    mLayerScrollInt->OnUpdateSize = {this, [](int, const Ref<ChapterOneCtrl>&) {}};
    mLayerScrollInt->OnScrollEnd = {this, &ChapterAward_Panel::OnScrollEnd};
    mLayerScrollInt->OnBeginDragEvent += {this, [] {}};
    copyBox->SetActive(false);
    copyReward->SetActive(false);
    copyLayer->SetActive(false);
    // Does nothing until UpdateAwardUI or ShowLayer finds a claimable box and puts in a handler
    // with that box's key.
    Button_Get->onClick = {this, [] {}};
    const auto& boxes = CDTMgr::Instance().DT_Box_ChapterBox;
    mDataList = boxes.GetCurrentList();
    for (const auto& box : boxes.GetAllItems()) {
        // Takes 103 to chapter 3 and leaves a plain 3 alone. For rows 101 to 199 this agrees with
        // ChapterOf, on which ShowLayer depends to find the row of a strip entry.
        const int stage =
            box->iChapter > kChapterRowBase ? box->iChapter - kChapterRowBase : box->iChapter;
        mLayers.push_back({.Stage = stage, .Level = box->iLayer});
    }
    DescPopup->SetActive(false);
    finished = false;
}

void ChapterAward_Panel::OnOpen() {
    App_Panel::ShowCurrency(WindowID_Currency);
    // The strip gets its cells before the award area chooses a box, and before GotoInt needs
    // somewhere to go. OnClose disposes of them, so this is repeated at each opening.
    mLayerScrollInt->Init(static_cast<int>(mLayers.size()));
    const bool onStrip = UpdateAwardUI();
    // Walks from the end, so among equal entries the last one wins. When nothing matches, the
    // index from before is kept.
    for (int index = static_cast<int>(mLayers.size()) - 1; index >= 0; --index) {
        if (mLayers[index] == currentLayer) {
            currentLayerIndex = index;
            break;
        }
    }
    mLayerScrollInt->GotoInt(currentLayerIndex, false);
    // A waiting box that the strip lacks still has the award area, as it had before the jump.
    if (!onStrip) UpdateAwardUI();
}

void ChapterAward_Panel::OnClose() {
    App_Panel::CloseCurrency();
    mLayerScrollInt->Dispose();
}

void ChapterAward_Panel::SwitchLanguage() {
    Text_Title->SetText(CommonText(kTitleText));
    Text_RewardsContent->SetText(CommonText(kRewardsText));
    Text_Get->SetText(CommonText(kGetText));
}

void ChapterAward_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::BattleUI::BATTLE_UI_UPDATE_AWARD) {
        ToNextLayer();
    } else if (notification.Name == NotifyStrings::Chapter_Reward::Chapter_Reward_UpdateData) {
        // A body of another type is ignored.
        if (const auto* rsp = notification.Body.If<GameClient::TBoxAwardRsp>())
            AnnounceReward(*rsp);
    }
}

// Takes the first claimable entry in the order of the map and turns its key back into a box:
// 103020 becomes chapter 3, layer 20. Empty when nothing waits.
std::optional<ChapterAward_Panel::Box> ChapterAward_Panel::GetReceivableBox() const {
    for (const auto& [key, state] : GameBattle_Module::GetModule().GetModuleData().awardsState) {
        if (state != kClaimable) continue;
        Box box{.chapter = key / 1000 % 100, .layer = key % 1000};
        for (const auto& row : mDataList) {
            // The table's chapter is a row id, so chapter 3 is compared with 103.
            if (row->iChapter == box.chapter + kChapterRowBase && row->iLayer == box.layer) {
                box.id = row->iID;
                break;
            }
        }
        // Returned even when no row matched, because a claim needs only the chapter and the layer
        // to build its key.
        return box;
    }
    return std::nullopt;
}

ChapterAward_Panel::Box ChapterAward_Panel::GetNextBox() {
    const int maxChapter = Progress().GetMaxStage();
    const int maxLayer = Progress().GetMaxLevel();
    for (const auto& row : mDataList) {
        // With chapter 3, layer 20 as the player's best, the row for chapter 3, layer 10 is passed
        // over and the one for layer 30 is taken.
        if (ChapterOf(*row) >= maxChapter && row->iLayer > maxLayer && row->iID != 0)
            return {.id = row->iID, .chapter = ChapterOf(*row), .layer = row->iLayer};
    }
    if (!mDataList.empty()) {
        const auto& last = mDataList.back();
        // The last row stands for the end of the list: once the player is level with it or past
        // it, it stays on show and the flag is set. OnInitialize is where the flag is cleared.
        if (ChapterOf(*last) <= maxChapter && last->iLayer <= maxLayer) {
            finished = true;
            return {.id = last->iID, .chapter = ChapterOf(*last), .layer = last->iLayer};
        }
    }
    // Also the answer for an empty table; id 0 marks that no row was chosen.
    return {.id = 0, .chapter = 1, .layer = 1};
}

// Fills the award area with the waiting box or, failing that, the next one, and switches the red
// mark on the main screen to match. The result says whether that box is on the strip; the callers
// need it before they scroll.
bool ChapterAward_Panel::UpdateAwardUI() {
    ChapterOne shown;
    if (const std::optional<Box> box = GetReceivableBox()) {
        CUIFrame::SendNotification(NotifyStrings::MainUI::ShowLayerRedNode);
        Text_Target->Node()->SetActive(false);
        Button_Get->Node()->SetActive(true);
        ShowRewards(box->id);
        Text_Condition->SetText(Format(CommonText(kConditionText), box->chapter, box->layer));
        const int key = BoxKey(box->chapter, box->layer);
        // The key is captured by value, so the button claims the box that was shown when the
        // handler was set.
        Button_Get->onClick = {this,
                               [key] { GameBattle_Module::GetModule().SendBoxAwardReq(key); }};
        shown = {.Stage = box->chapter, .Level = box->layer};
    } else {
        CUIFrame::SendNotification(NotifyStrings::MainUI::HideLayerRedNode);
        Text_Rewards->SetActive(true);
        const Box next = GetNextBox();
        ShowRewards(std::min(next.id, static_cast<int>(mDataList.size())));
        const std::string condition = Format(CommonText(kConditionText), next.chapter, next.layer);
        Text_Condition->SetText(condition);
        Text_Target->SetText(condition);
        Text_Target->Node()->SetActive(true);
        Button_Get->Node()->SetActive(false);
        // Comes after the condition was written to the same text, and replaces it when no box is
        // left to reach.
        if (finished) Text_Target->SetText(CommonText(kAllReachedText));
        shown = {.Stage = next.chapter, .Level = next.layer};
    }
    // Leaving early keeps currentLayer on its former value, so it is not given a box that the
    // strip cannot show.
    if (std::ranges::find(mLayers, shown) == mLayers.end()) return false;
    currentLayer = shown;
    return true;
}

// Fills the award area for the box in the middle of the strip, which may be waiting, already
// claimed or still ahead. UpdateAwardUI, by contrast, chooses the box itself.
void ChapterAward_Panel::ShowLayer(const ChapterOne& layer) {
    int boxId = 0;
    for (const auto& row : mDataList) {
        if (ChapterOf(*row) == layer.Stage && row->iLayer == layer.Level) {
            boxId = row->iID;
            break;
        }
    }
    ShowRewards(boxId);
    const int key = BoxKey(layer.Stage, layer.Level);
    // A null pointer means that the map has no entry for this box, which is not the same as
    // claimed.
    const int* state = GameBattle_Module::GetModule().GetModuleData().awardsState.Find(key);
    const std::string condition = Format(CommonText(kConditionText), layer.Stage, layer.Level);
    Text_Condition->SetText(condition);
    const bool claimable = state && *state == kClaimable;
    Button_Get->Node()->SetActive(claimable);
    Text_Target->Node()->SetActive(!claimable);
    if (claimable) {
        Button_Get->onClick = {this,
                               [key] { GameBattle_Module::GetModule().SendBoxAwardReq(key); }};
        return;
    }
    // The awards map holds only this run's claims: a box reached and not waiting was claimed.
    const int maxChapter = Progress().GetMaxStage();
    // With chapter 3, layer 20 as the best, chapter 2 counts as reached at any layer, chapter 3 up
    // to layer 20, and layer 30 does not.
    const bool reached = layer.Stage < maxChapter ||
                         (layer.Stage == maxChapter && layer.Level <= Progress().GetMaxLevel());
    Text_Target->SetText(reached || (state && *state == kClaimed) ? CommonText(kAllReachedText)
                                                                  : condition);
}

void ChapterAward_Panel::ShowRewards(int boxId) {
    // The cells of the last box go back to the pool before new ones are taken, so they are reused
    // and do not pile up beside the new rewards.
    mRewardPool->Collect<AwardOne_Panel>();
    mRewards.clear();
    const Ref<SceneObject> parent = Node()->Find(kRewardsParent);
    for (const auto& reward : CDTMgr::Instance().DT_Box_ChapterBox.GetRewards(boxId)) {
        const Ref<AwardOne_Panel> cell = mRewardPool->DeQueue<AwardOne_Panel>();
        cell->Init(reward.type, reward.itemID, reward.count);
        if (parent) cell->Node()->SetParent(parent, Keep::LocalPose);
        mRewards.push_back(cell);
    }
}

void ChapterAward_Panel::DrawCell(int index, const Ref<ChapterOneCtrl>& cell) {
    if (!cell || index < 0 || index >= static_cast<int>(mLayers.size())) return;
    const ChapterOne& layer = mLayers[index];
    cell->Stage = layer.Stage;
    cell->Level = layer.Level;
    // Gives the highlight a box to start from when none has been chosen yet; a choice made earlier
    // is not overwritten.
    if (index == 0 && !currentLayer) currentLayer = layer;
    cell->Show(layer == currentLayer);
    // Set again at each draw, so that a cell redrawn for another box scrolls to that one. The tap
    // only scrolls; the award area follows in OnScrollEnd.
    cell->Tap->onClick = {this, [this, index] { mLayerScrollInt->GotoInt(index, true); }};
}

void ChapterAward_Panel::OnScrollEnd(int index, const Ref<ChapterOneCtrl>& cell) {
    if (!cell || index < 0 || index >= static_cast<int>(mLayers.size())) return;
    // The box in the middle is the one whose rewards, condition and claim are shown, and the only
    // one highlighted, whichever way the strip went.
    currentLayer = mLayers[index];
    currentLayerIndex = index;
    // Goes over the cells the strip holds now, whose slots may be empty. Each is compared by the
    // Stage and Level that DrawCell left in it, so the old highlight goes out as the new one comes
    // on.
    for (const auto& entry : mLayerScrollInt->GetSrollDatas()) {
        if (const Ref<ChapterOneCtrl> each =
                entry.one ? entry.one->GetComponent<ChapterOneCtrl>() : nullptr)
            each->Show(ChapterOne{.Stage = each->Stage, .Level = each->Level} == currentLayer);
    }
    ShowLayer(*currentLayer);
}

void ChapterAward_Panel::ToNextLayer() {
    // The strip goes to the box that the award area offers next: usually the next one along, but
    // another box already waiting comes first.
    if (!UpdateAwardUI()) return;
    // The search cannot fail: UpdateAwardUI returned true only after finding this same box in the
    // list.
    const auto found = std::ranges::find(mLayers, currentLayer);
    currentLayerIndex = static_cast<int>(found - mLayers.begin());
    mLayerScrollInt->GotoInt(currentLayerIndex, true);
}

void ChapterAward_Panel::AnnounceReward(const GameClient::TBoxAwardRsp& rsp) {
    // The reply is kept in the panel because the announcing goes on after the notification has
    // been handled. A newer reply takes its place and starts again from its first item.
    _rewardRsp = rsp;
    _nShowRewardIndex = 0;
    CallAfter("announce", kAnnounceGap, {this, &ChapterAward_Panel::ShowNextReward});
}

void ChapterAward_Panel::ShowNextReward() {
    if (!_rewardRsp) return;
    const auto& items = _rewardRsp->reptItemInfo;
    if (_nShowRewardIndex < items.size()) {
        const GameClient::TItemInfo& item = items[_nShowRewardIndex++];
        FixedTipsManager::Instance().Show(CommonText(kGotText) +
                                          Counted(RewardName(item.iItemId), item.iItemCount));
    }
    // The index has already moved past the item just shown, so this asks whether another one
    // follows.
    if (_nShowRewardIndex < items.size()) {
        CallAfter("announce", kAnnounceGap, {this, &ChapterAward_Panel::ShowNextReward});
    } else {
        _rewardRsp.reset();
    }
}
