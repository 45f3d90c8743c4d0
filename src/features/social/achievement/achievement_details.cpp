/*
 * Fills two windows from what Achievement_Module holds: a scrolling list of one achievement's
 * goals with their rewards, and the level-up window with its old and new attributes. The list
 * shows sorted copies of the goals through a limited set of row views, which OnFrame moves from
 * one end to the other as the content scrolls. Before a refill, rows, rewards and attribute lines
 * go back to an inactive pool node and a queue, and new ones are made only when that queue is
 * empty. A view may therefore have shown something else before, and its update has to overwrite
 * whatever depends on the data.
 */
#include "features/social/achievement/achievement_details.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/facades/task_tables.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/social/achievement/achievement_panel.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

// Like every window's, these two hear the change of language too, so that their texts never
// stay in the language left while they stand open.
REGISTER_PLAIN_CONTROL(AchievementDetails_Control,
                       NotifyStrings::Mode_Achievement::OnGetAllAchievement);
REGISTER_PLAIN_CONTROL(AchievementLevelUp_Control);
REGISTER_COMPONENT(Achievement_RewardItem);
REGISTER_COMPONENT(AchievementDetails_Item);
REGISTER_COMPONENT(AchievementDetails_Panel);
REGISTER_COMPONENT(AchievementLevelUp_Panel);

using namespace GameClient;
using State = Achievement_Module::AchieveDesireState;

namespace {

constexpr int kAchievementTasks = 1;
constexpr int kThousandsTask = 10008;
constexpr int kWholeRunTask = 10001;
constexpr float kTipOffset = 10;

// Ids for CommonText, looked up again on every SwitchLanguage, so none of these captions is kept
// as a string here.
constexpr int kDetailsTitle = 2100003;
constexpr int kHaveGotText = 1900050;
constexpr int kCanNotGetText = 2100108;
constexpr int kCanGetText = 1900030;
constexpr int kDoingText = 2100107;
constexpr int kRewardText = 2100109;
constexpr int kLevelUpTitle = 2100004;
constexpr int kTapToCloseText = 300029;
constexpr int kNewAttributeText = 2100110;

constexpr char kDetailsItemPath[] = "Assets/DynamicAssets/uipanel/Achievement/DetailsItem.prefab";
constexpr char kRewardPath[] = "Assets/DynamicAssets/uipanel/Achievement/RewardItem.prefab";
constexpr char kAttributeUpPath[] =
    "Assets/DynamicAssets/uipanel/Achievement/Attribute_Up_Item.prefab";

// Row views scrolled this far above or below the content's top are moved to the other end.
constexpr float kRecycleBelow = -1200;
constexpr float kRecycleAbove = 300;

template <class T>
Ref<T> Part(const Ref<SceneObject>& root, std::string_view path) {
    return root->Require<T>(path);
}

/// Values print as a float prints: whole numbers without a point.
std::string Value(const std::string& key, float value) {
    // The number is not scaled: 5 under a key with '%' prints as "5%", so such values are held in
    // percent, not as fractions.
    return Format(key.find('%') != std::string::npos ? "{0}%" : "{0}", value);
}

}  // namespace

// A reward.

void Achievement_RewardItem::OnCreated() {
    imageBg = Part<Image>(Node(), "child");
    imgIcon = Part<Image>(Node(), "child/imgIcon");
    txtNum = Part<Text>(Node(), "child/txtNum");
    mBtn = Node()->GetComponent<Button>();
    // The button is optional. The handler reads mItemCfg at the time of the click, so a reused
    // view opens the tip of the item it shows now.
    if (mBtn)
        mBtn->onClick += {this, [this] {
                              if (mItemCfg)
                                  RoDurir::Utility::CommonFunction::ShowItemTip(mItemCfg->iID,
                                                                                Node(), kTipOffset);
                          }};
}

// An id without a table row leaves mItemCfg null, which also turns the tip off; the count is
// written either way.
void Achievement_RewardItem::updateSelfWithItemCfg(const TDropItem& data) {
    mItemCfg = CDTMgr::Instance().DT_Item.GetItemByID(data.iID);
    if (mItemCfg) {
        imgIcon->SetSprite(CGameSpriteMgr::GetItemUI(mItemCfg->sIcon));
        // The background is chosen by the item's sIconback: 3 gives the sprite "goodsbase03".
        imageBg->SetSprite(CGameSpriteMgr::GetItemUI(Format("goodsbase0{0}", mItemCfg->sIconback)));
    }
    txtNum->SetText(std::to_string(data.iCount));
}

// A goal.

void AchievementDetails_Item::OnCreated() {
    Bind();
}

void AchievementDetails_Item::OnInitialize() {
    Bind();
}

// Called from both OnCreated and OnInitialize, so whichever comes first does the work and the flag
// makes the other a no-op. The other methods use these references unchecked and rely on this
// having run.
void AchievementDetails_Item::Bind() {
    if (bound) return;
    bound = true;
    _prefabReward = ResourceManager::LoadAsset<SceneObject>(kRewardPath);
    const Ref<SceneObject> ui = Node()->Require("UIParent");
    txtIndex = Part<Text>(ui, "Title/Text_Index");
    txtTitle = Part<Text>(ui, "Title/Text_Title");
    txtProgress = Part<Text>(ui, "Title/Text_Progress");
    txtReward = Part<Text>(ui, "Reward/Text_Reward");
    _contentObj = ui->Require("Reward/ScrollView/Viewport/Content");
    Tips_HaveGot = ui->Require("state/Tips_HaveGot");
    txtHaveGot = Part<Text>(Tips_HaveGot, "Text");
    Tips_CanNotGet = ui->Require("state/Tips_CanNotGet");
    txtCanNotGet = Part<Text>(Tips_CanNotGet, "Text");
    Tips_CanGet = Part<CButtonQel>(ui, "state/Tips_CanGet");
    txtCanGet = Part<Text>(Tips_CanGet->Node(), "fg/txtBtnName");
    Tips_Doing = ui->Require("state/Tips_Doing");
    txtDoing = Part<Text>(Tips_Doing, "Text");
    _pool = ui->Require("Pool");
    // Parking a reward under this node is all that hides it, so the node has to stay inactive.
    _pool->SetActive(false);
    // Reads mDesireData on the click rather than capturing a goal, because the same row shows
    // different goals as the list scrolls. The null check covers a row not yet filled. The click
    // only sends the request; the row changes when the panel next fills it.
    Tips_CanGet->onClick = {this, [this] {
                                if (!mDesireData.DesireCfg) return;
                                Achievement_Module::SendFinishTaskReq(
                                    mDesireData.DesireCfg->iTaskID, mDesireData.DesireCfg->iID,
                                    kAchievementTasks);
                            }};
}

void AchievementDetails_Item::SetUIShow(bool show) {
    Node()->Require("UIParent")->SetActive(show);
}

void AchievementDetails_Item::SwitchLanguage() {
    txtHaveGot->SetText(CommonText(kHaveGotText));
    txtCanNotGet->SetText(CommonText(kCanNotGetText));
    txtCanGet->SetText(CommonText(kCanGetText));
    txtDoing->SetText(CommonText(kDoingText));
    txtReward->SetText(CommonText(kRewardText));
}

// Needs a DesireCfg that is not null. It runs each time a row is given a goal, including when
// OnFrame moves the row, so every mark, text and reward is set afresh.
void AchievementDetails_Item::UpdateSelfWithDesireData(
    const Achievement_Module::AchieveDesireData& desireData) {
    mDesireData = desireData;
    const cfg::TTaskDesire& goal = *desireData.DesireCfg;
    // Shows the last three digits, padded with zeros: an iID of 1007 gives "007".
    txtIndex->SetText(Format("{0:D3}", goal.iID % 1000));
    txtTitle->SetText(goal.sCondictionDesc);
    const Achievement_Module::AchievementData* record =
        Achievement_Module::GetModule().GetAchievementDataByTaskID(goal.iTaskID);

    // All four marks go off first, since a reused row still has the mark of its former goal
    // switched on.
    for (const Ref<SceneObject>& mark :
         {Tips_HaveGot, Tips_CanNotGet, Tips_CanGet->Node(), Tips_Doing})
        mark->SetActive(false);
    // Opens the colour that the progress formats below close with </color>, so it must always hold
    // an opening tag; this value stands for a state that no case names. A goal in progress at 3 of
    // 10 gives "(<color=#FFFFFF>3/10</color>)".
    std::string tag = "<color=#2D549B>";
    switch (desireData.state) {
        case State::eLocked:
            Tips_CanNotGet->SetActive(true);
            tag = "<color=#FFFFFF>";
            break;
        case State::eDoing:
            Tips_Doing->SetActive(true);
            tag = "<color=#FFFFFF>";
            break;
        case State::eCanGetAward:
            Tips_CanGet->Node()->SetActive(true);
            tag = "<color=#EE0000>";
            break;
        case State::eFinished:
            Tips_HaveGot->SetActive(true);
            tag = "<color=#EE0000>";
            break;
    }

    // No record yet counts as no progress.
    const int cur = record ? record->CurrentNum : 0;
    const int need = goal.iFinishCount;
    std::string progress;
    // For this task the thousands act as a stage and the last three digits as the count within it.
    // With a need of 3005, a current value of 3002 shows 2/5, 4002 is a stage further and shows
    // 5/5, and 2009 is a stage behind and shows 0/5, not 9/5.
    if (goal.iTaskID == kThousandsTask) {
        if (cur / 1000 > need / 1000)
            progress = Format("({0}{1}/{1}</color>)", tag, need % 1000);
        else if (cur / 1000 < need / 1000)
            progress = Format("({0}0/{1}</color>)", tag, need % 1000);
        else
            progress = Format("({0}{1}/{2}</color>)", tag, cur % 1000, need % 1000);
    } else {
        progress = Format("({0}{1}/{2}</color>)", tag, cur, need);
    }
    txtProgress->SetText(progress);
    // Set in both directions, because a reused row may have hidden its progress for the former
    // goal.
    txtProgress->Node()->SetActive(goal.iTaskID != kWholeRunTask);

    // Has to come before the early return below, or a goal without an award would keep showing the
    // rewards of the goal before it.
    for (const Ref<Achievement_RewardItem>& reward : _rewards) {
        reward->Node()->SetParent(_pool);
        _rewardsPoolQueue.push_back(reward);
    }
    _rewards.clear();
    if (goal.sAchiAward.empty()) return;
    for (const TDropItem& drop :
         RoDurir::Utility::CommonFunction::ParseDropItemList(goal.sAchiAward)) {
        Ref<Achievement_RewardItem> reward;
        if (!_rewardsPoolQueue.empty()) {
            reward = _rewardsPoolQueue.front();
            _rewardsPoolQueue.pop_front();
        } else {
            reward = _prefabReward->Instantiate()->GetOrAddComponent<Achievement_RewardItem>();
        }
        reward->updateSelfWithItemCfg(drop);
        reward->Node()->SetParent(_contentObj);
        reward->Node()->SetLocalScale({1, 1, 1});
        _rewards.push_back(reward);
    }
}

// The goals' window.

void AchievementDetails_Panel::OnInitialize() {
    _prefabDetailsItem = ResourceManager::LoadAsset<SceneObject>(kDetailsItemPath);
    _textTitle = Widget<Text>("BG/txtTitle");
    _btnClose = Widget<CButtonQel>("BG/btnClose");
    _content = Child("ScrollView/Viewport/Content");
    _pool = Child("Pool");
    _pool->SetActive(false);
    _btnClose->onClick = {this, [] { App_Panel::CloseWindow(WindowID_AchievementDetails); }};
}

void AchievementDetails_Panel::OnOpen() {
    UpdateList();
}

// The refill also puts the content back to its top, so an open list loses its scroll position.
void AchievementDetails_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::Mode_Achievement::OnGetAllAchievement) UpdateList();
}

void AchievementDetails_Panel::SwitchLanguage() {
    for (const Ref<AchievementDetails_Item>& item : _items) item->SwitchLanguage();
    _textTitle->SetText(CommonText(kDetailsTitle));
}

// Rows run downwards, hence the minus. With a height of 100 and a spacing of 10, index 0 sits at
// -10 and index 2 at -230. The index must lie within reptSortDesireData.
void AchievementDetails_Panel::Place(const Ref<AchievementDetails_Item>& item, int index) {
    item->Node()->SetLocalPosition(
        {0, -static_cast<float>(ITEM_SPACING + index * (ITEM_HEIGHT + ITEM_SPACING)), 0});
    item->UpdateSelfWithDesireData(reptSortDesireData[index]);
}

// Parks every row and drops the old goals before looking up the clicked task, so a task without a
// record or goals leaves an empty list, on which OnFrame does nothing.
void AchievementDetails_Panel::UpdateList() {
    for (const Ref<AchievementDetails_Item>& item : _items) {
        item->Node()->SetParent(_pool);
        _itemsPoolQueue.push_back(item);
    }
    _items.clear();
    reptSortDesireData.clear();
    currentTopIndex = currentBottomIndex = 0;

    Achievement_Module& module = Achievement_Module::GetModule();
    const Achievement_Module::AchievementData* record =
        module.GetAchievementDataByTaskID(module.GetModuleData().CurrentClickedTaskID);
    if (!record || record->reptDesireData.empty()) return;

    const int count = static_cast<int>(record->reptDesireData.size());
    const Ref<UiRect> rect = _content->GetComponent<UiRect>();
    const Vec3 at = _content->LocalPosition();
    // Back to the top, because the rows below are laid out from index 0 and OnFrame measures them
    // from this position.
    _content->SetLocalPosition({at.x, 0, at.z});
    rect->SetSizeDelta(
        {rect->SizeDelta().x, static_cast<float>(count * (ITEM_HEIGHT + ITEM_SPACING))});

    // One pass per state puts goals with an award to claim first and finished ones last, keeping
    // the record's order within a state. Every state a goal can have must be listed: count comes
    // from the record, and Place indexes this sorted copy by it.
    for (const State state : {State::eCanGetAward, State::eDoing, State::eLocked, State::eFinished})
        for (const Achievement_Module::AchieveDesireData& goal : record->reptDesireData)
            if (goal.state == state) reptSortDesireData.push_back(goal);

    // Makes at most MAX_ITEMCOUNT rows however many goals there are. Afterwards the top and bottom
    // indexes name the first and last goal on show: three goals, if the maximum allows them, give
    // 0 and 2.
    for (int index = 0; index < std::min(count, MAX_ITEMCOUNT); ++index) {
        currentBottomIndex = index;
        Ref<AchievementDetails_Item> item;
        if (!_itemsPoolQueue.empty()) {
            item = _itemsPoolQueue.front();
            _itemsPoolQueue.pop_front();
        } else {
            item = _prefabDetailsItem->Instantiate()->GetOrAddComponent<AchievementDetails_Item>();
        }
        item->Node()->SetParent(_content);
        item->Node()->SetLocalScale({1, 1, 1});
        Place(item, index);
        // Place fills in only what depends on the goal, so the fixed captions are set here;
        // OnFrame need not repeat this when it moves a row.
        item->SwitchLanguage();
        _items.push_back(item);
    }
}

// Both indexes move together, so the number of goals on show stays the same. With the content
// scrolled to 500, a row at -150 stands at 350, above the limit of 300, and takes the next goal at
// the bottom if there is one. The rows together must not be taller than the 1500 between the two
// limits, or a moved row would pass the opposite limit and be sent straight back.
void AchievementDetails_Panel::OnFrame() {
    if (_items.empty()) return;
    const float top = _content->LocalPosition().y;
    const int count = static_cast<int>(reptSortDesireData.size());
    for (const Ref<AchievementDetails_Item>& item : _items) {
        const float y = top + item->Node()->LocalPosition().y;
        if (y < kRecycleBelow && currentTopIndex >= 1) {
            --currentTopIndex;
            --currentBottomIndex;
            Place(item, currentTopIndex);
        } else if (y > kRecycleAbove && currentBottomIndex + 1 < count) {
            ++currentTopIndex;
            ++currentBottomIndex;
            Place(item, currentBottomIndex);
        }
    }
}

// The level-up window.

AchievementLevelUp_Panel::AttributeUpItem::AttributeUpItem(Ref<SceneObject> copy)
    : go(std::move(copy)) {
    // The prefab holds both layouts, one for an attribute just gained and one for an attribute
    // already owned; the two update methods each show one and hide the other.
    _newAttribute = go->Require("NewAttribute");
    _textGetNewAttribute = Part<Text>(_newAttribute, "Text_GetNewAttribute");
    _textNewAttribute = Part<Text>(_newAttribute, "Text_NewAttribute");
    _oldAttribute = go->Require("OldAttribute");
    _textAttribute = Part<Text>(_oldAttribute, "Image/Text_Attribute");
    _textOldLevel = Part<Text>(_oldAttribute, "Text_OldLevel");
    _textNewLevel = Part<Text>(_oldAttribute, "Text_NewLevel");
}

void AchievementLevelUp_Panel::AttributeUpItem::UpdateOldProperty(const std::string& name,
                                                                  float oldValue, float newValue) {
    _newAttribute->SetActive(false);
    _oldAttribute->SetActive(true);
    _textAttribute->SetText(AchievementAttrName(name));
    _textOldLevel->SetText(Value(name, oldValue));
    _textNewLevel->SetText(Value(name, newValue));
}

void AchievementLevelUp_Panel::AttributeUpItem::UpdateNewProperty(const std::string& name,
                                                                  float value) {
    _newAttribute->SetActive(true);
    _oldAttribute->SetActive(false);
    _textAttribute->SetText(AchievementAttrName(name));
    // A key with '%' and a value of 5 gives the attribute's name followed by "+5%".
    _textNewAttribute->SetText(AchievementAttrName(name) + "+" + Value(name, value));
}

void AchievementLevelUp_Panel::AttributeUpItem::SwitchLanguage() {
    _textGetNewAttribute->SetText(CommonText(kNewAttributeText));
}

void AchievementLevelUp_Panel::OnInitialize() {
    _prefabAttributeUpItem = ResourceManager::LoadAsset<SceneObject>(kAttributeUpPath);
    _textTitle = Widget<Text>("Window/Image_Title/Text_Title");
    _imgAchievement = Widget<Image>("Window/Image_Achieve");
    _textOldLevel = Widget<Text>("Window/LevelUp/Text_oldLevel");
    _textNewLevel = Widget<Text>("Window/LevelUp/Text_newLevel");
    _content = Child("Window/ScrollView/Viewport/Content");
    _textTips = Widget<Text>("Window/Text_Tips");
    _pool = Child("Window/Pool");
    _pool->SetActive(false);
    if (const Ref<Button> close = Child("Window")->GetComponent<Button>())
        close->onClick += {this, [] { App_Panel::CloseWindow(WindowID_AchievementLevelUp); }};
}

// Hands out a line already placed in the list and entered in _items; the caller only has to fill
// it by one of the two update methods.
AchievementLevelUp_Panel::AttributeUpItem& AchievementLevelUp_Panel::TakeItem() {
    AttributeUpItem* item = nullptr;
    if (!_itemsPoolQueue.empty()) {
        item = _itemsPoolQueue.front();
        _itemsPoolQueue.pop_front();
    } else {
        // _items and the queue keep plain pointers to the elements of made, so made must be a
        // container that leaves its elements in place as it grows, and nothing may be erased from
        // it while they are in use.
        item = &made.emplace_back(_prefabAttributeUpItem->Instantiate());
    }
    item->go->SetParent(_content);
    item->go->SetLocalScale({1, 1, 1});
    item->SwitchLanguage();
    _items.push_back(item);
    return *item;
}

void AchievementLevelUp_Panel::OnOpen() {
    const int level = Achievement_Module::GetModule().GetModuleData().CurrentAchievementLevel;
    const auto& levels = CDTMgr::Instance().DT_Achievement_Level;
    const auto row = levels.GetItemByID(level);
    const auto previous = levels.GetItemByID(level - 1);
    // Below the first level there is no title to have come from.
    _textOldLevel->SetText(previous ? previous->sTitle : std::string());
    _textNewLevel->SetText(row ? row->sTitle : std::string());

    // Lines from the last opening are parked first, so that TakeItem can use them again below.
    for (AttributeUpItem* item : _items) {
        item->go->SetParent(_pool);
        _itemsPoolQueue.push_back(item);
    }
    _items.clear();

    // Compares the totals of this level with those of the level before. If a key goes from 10 to
    // 15 and another first appears with 2, the first gets a line from 10 to 15 and the second a
    // line with +2.
    const auto now = AchievementTotals(Achievement_Module::GetAchieveAttribute(level));
    const auto before = AchievementTotals(Achievement_Module::GetAchieveAttribute(level - 1));
    const auto find = [&](const std::string& key) {
        return std::ranges::find(before, key, &std::pair<std::string, float>::first);
    };
    // Two passes, so that attributes already owned are taken before the new ones. The values are
    // not compared, so an unchanged total gets a line too.
    for (const auto& [key, value] : now)
        if (const auto old = find(key); old != before.end())
            TakeItem().UpdateOldProperty(key, old->second, value);
    for (const auto& [key, value] : now)
        if (find(key) == before.end()) TakeItem().UpdateNewProperty(key, value);
    if (row) _imgAchievement->SetSprite(CGameSpriteMgr::GetAchievementIcon(row->sIcon));
}

// Reaches only the lines in use; a parked one gets its caption from TakeItem when it is next
// handed out.
void AchievementLevelUp_Panel::SwitchLanguage() {
    for (AttributeUpItem* item : _items) item->SwitchLanguage();
    _textTitle->SetText(CommonText(kLevelUpTitle));
    _textTips->SetText(CommonText(kTapToCloseText));
}
