/*
 * Turns an award text into gold, skill points, battle experience, items and equipment, and grants
 * them either as a task is taken, through EventTaskData, or in the window EventTaskFinish_Panel.
 * Both go through EventAwards::Parse, which also enters items and equipment in the battle's
 * collected lists, and both empty each sum as they grant it, so that nothing is paid twice. The
 * window runs from OnOpen to Reveal, then AddCell for one award after another, then AnimationEnd,
 * on unscaled tweens because the game is paused meanwhile. OnClose lifts the pause, grants the
 * experience and opens the level-up or the settlement window.
 */
#include "battle/ui/events/event_task_data.h"

#include "assets/helpers/creator_resource_ui.h"
#include "assets/pools/game_object_pool.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/lobby_links.h"
#include "battle/ui/levelup/level_up.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/room_tables.h"
#include "config/facades/task_tables.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/wallet_enum.h"
#include "core/util/common_function.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/popups/prop_one_equip.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_PLAIN_CONTROL(EventTaskFinish_Control,
                       NotifyStrings::BattleUI::BATTLE_GAMEOVER_AFTER_TASK);
REGISTER_COMPONENT(EventTaskFinish_Panel);

namespace {

namespace CommonFunction = RoDurir::Utility::CommonFunction;
using Module = GameBattle_Module;

// The values of `iType` that Parse sorts by; an entry of another type is dropped.
constexpr int kBaseType = 1;
constexpr int kItemType = 2;
constexpr int kEquipType = 3;
// For a base entry, `iID` picks the sum that its count goes to.
constexpr int kGold = 1;         // ROLE_BASE_INFO_TYPE_GOLD
constexpr int kBattleExp = 100;  // ROLE_BASE_INFO_TYPE_BATTLE_EXP
constexpr int kSkillPoint = 16;  // ROLE_BASE_INFO_TYPE_SKIL_POINT
constexpr int kTapToClose = 300029;
constexpr int kFinished = 1900050;
constexpr int kTaken = 1800001;
constexpr int kSideQuest = 1900051;
/// "{0} {1}": the task's state word and the side-quest word, in the order of the language.
constexpr int kTitleJoin = 1900090;
constexpr int kRewardsBand = 1700146;
// The wait after each cell of the reveal: the longer one for equipment and items, the shorter one
// for base awards.
constexpr float kEquipGap = 0.22f;
constexpr float kBaseGap = 0.12f;
constexpr float kPromptFade = 1.5f;
constexpr float kTipOffset = -50;

// The ids are kept beside the rows so that the log can name them even when a row is missing.
// Either row can be null, so test it before use.
struct TaskRows {
    int taskId = 0;
    int eventId = 0;
    Row<cfg::TTaskInfo> task;
    Row<cfg::TEvent_Custom_Task> event;
};

// The two lookups are independent: the task id leads to the finish award and the description, the
// event id to the accept awards. Both are made afresh at each call.
TaskRows CurrentRows() {
    Module& module = Module::GetModule();
    TaskRows rows{.taskId = module.GetCurEventTaskID(), .eventId = module.CurEventID};
    rows.task = CDTMgr::Instance().DT_TaskInfo.GetItemByID(rows.taskId);
    rows.event = CDTMgr::Instance().DT_Event_Custom_Task.GetItemByID(rows.eventId);
    return rows;
}

// Takes the sum by reference and zeroes it, so that a second call with the same awards adds
// nothing. It is zeroed whether or not there is a hero to receive it.
void AddHeroExp(int& exp) {
    if (exp <= 0) return;
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (hero && hero->DataEntity) hero->DataEntity->AddExpUpdate(static_cast<float>(exp));
    exp = 0;
}

}  // namespace

// A base entry is kept twice, as a cell to show and in a sum to grant: two gold entries of 50 and
// 30 give two cells and an `mAddGold` of 80. Each call also appends to the battle's collected
// lists, so call it once for each grant and not just to read a text.
EventAwards EventAwards::Parse(const std::string& awardStr) {
    EventAwards awards;
    for (const GameClient::TDropItem& entry : CommonFunction::ParseDropItemList(awardStr)) {
        if (entry.iType == kBaseType) {
            awards.mBaseInfoDatas.push_back({.mType = entry.iID, .mCnt = entry.iCount});
            // A base id other than these three still gets its cell but adds to no sum.
            if (entry.iID == kGold) awards.mAddGold += entry.iCount;
            if (entry.iID == kBattleExp) awards.mBattleExp += entry.iCount;
            if (entry.iID == kSkillPoint) awards.mSkillPoint += entry.iCount;
        } else if (entry.iType == kEquipType) {
            // Only the id is kept, and AddCell shows each entry as one piece.
            awards.mEquipDatas.push_back(entry.iID);
        } else if (entry.iType == kItemType) {
            awards.mItemDatas.push_back(entry);
        }
    }
    logging::Info(
        "[EventTaskFinish_Panel] OnOpen mSkillPoint => {} / awardEquipCnt => {} / awardItemCnt "
        "=> {} / mBattleExp => {}",
        awards.mSkillPoint, awards.mEquipDatas.size(), awards.mItemDatas.size(), awards.mBattleExp);
    // What the pause window lists as collected.
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    // An item or equipment id for which no battle object can be generated is left out of these
    // lists but stays in `awards`, so its cell still appears in the window.
    for (const GameClient::TDropItem& item : awards.mItemDatas)
        if (const auto collected = GenerateBattleItem(item.iID, item.iCount))
            data.DropItemsServer.push_back(*collected);
    for (const int equip : awards.mEquipDatas)
        if (const auto collected = GenerateBattleEquip(equip))
            data.DropEquipsServer.push_back(*collected);
    return awards;
}

EventTaskData& EventTaskData::Instance() {
    return PerBoot<EventTaskData>();
}

// Without an event row or an award text, `awards` keeps the lists of the call before, but its sums
// have been emptied by then, so nothing is granted again.
void EventTaskData::Apply(Vec3 startPos) {
    const TaskRows rows = CurrentRows();
    const std::string awardStr = rows.event ? rows.event->sAcceptAwards : std::string();
    logging::Info("[EventTaskData] Apply mEventID => {} / mTaskID => {} / mAwardStr => {}",
                  rows.eventId, rows.taskId, awardStr);
    if (!awardStr.empty()) awards = EventAwards::Parse(awardStr);
    Module& module = Module::GetModule();
    if (awards.mAddGold > 0) {
        // The gold counts once the coins have landed on the counter. The landing belongs to this
        // battle: when it ends first, the coins go with it and the next battle gets nothing.
        const int gold = std::exchange(awards.mAddGold, 0);
        // The battle's node owns the landing callback. Without that node the callback stays empty
        // and no gold is added.
        const Ref<SceneObject> battle = CGameMgr::ObjNode().m_Battle();
        Delegate<> land;
        if (battle)
            land = {battle, [gold] {
                        CGameBattleMgr::Instance().BattleData().AddGold(static_cast<float>(gold));
                    }};
        lobby_links::FlyCurrency(WalletEnum::BattleGold, gold, startPos, land, /*showMask=*/true);
    }
    // Added before CheckUseSkillPoint, which so runs with the new total in place.
    module.SkillPoint += std::exchange(awards.mSkillPoint, 0);
    module.CheckUseSkillPoint();
    AddHeroExp(awards.mBattleExp);
    module.CanFinishTask = true;
}

void EventTaskFinish_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("mTextTitle", mTextTitle)("getparent", getparent)("getparents", getparents);
    fields("Text_Close", Text_Close)("Button_Close", Button_Close)("Text_Content", Text_Content);
    fields("mScrollContent", mScrollContent)("viewpoint", viewpoint);
}

// One hidden cell serves as the pool's template. AddCell takes its cells from the pool and OnClose
// gives them all back.
void EventTaskFinish_Panel::OnInitialize() {
    const Ref<PropOneEquip> cell = CreatorResourceUI::GetPropOneEquip(Node());
    copyitem = cell->Node();
    copyitem->SetActive(false);
    mPool = GameObjectPool::Create(Node());
    mPool->CreateCache<PropOneEquip>(copyitem);
    Button_Close->onClick = {[] { App_Panel::CloseWindow(WindowID_EventTaskFinish); }};
}

// The same window serves a finished task, with the task's own award and description, and a task
// just taken, with the event's accept awards. Gold and skill points are granted here, while the
// experience waits in `awards` until OnClose.
void EventTaskFinish_Panel::OnOpen() {
    const TaskRows rows = CurrentRows();
    Module& module = Module::GetModule();
    std::string awardStr;
    if (module.TaskAwardType == Module::EventTaskAwardType::Finish) {
        if (rows.task) awardStr = rows.task->sTaskAward;
        if (Text_Content) Text_Content->SetText(rows.task ? rows.task->sTaskDesc : "");
    } else if (rows.event) {
        awardStr = rows.event->sAcceptAwards;
    }
    logging::Info("[EventTaskFinish_Panel] mEventID => {} / mTaskID => {} / mAwardStr => {}",
                  rows.eventId, rows.taskId, awardStr);
    // Replaced even when the text is empty, so that nothing of an earlier opening is shown.
    awards = awardStr.empty() ? EventAwards() : EventAwards::Parse(awardStr);
    Text_Close->Node()->SetActive(false);
    Button_Close->Node()->SetActive(false);
    getparent->SetActive(false);
    getparents->SetActive(false);
    // Reset for each opening, since Reveal returns at once while it is set.
    bShowGot = false;
    reveal.Kill();
    // Unscaled, because the pause at the end of this method must not hold up the reveal.
    reveal = tween::Delay(kRevealDelay, {this, &EventTaskFinish_Panel::Reveal}).Unscaled();
    if (awards.mAddGold > 0)
        CGameBattleMgr::Instance().BattleData().AddGold(static_cast<float>(awards.mAddGold));
    awards.mAddGold = 0;
    module.SkillPoint += std::exchange(awards.mSkillPoint, 0);
    CGameMgr::SetPause(true);
}

void EventTaskFinish_Panel::Reveal() {
    if (std::exchange(bShowGot, true)) return;
    const auto grow = [](const Ref<SceneObject>& header) {
        return Delegate<>{header, [header] {
                              header->SetActive(true);
                              tween::Scale(header, 1, kHeaderTime).Unscaled();
                          }};
    };
    // Must be set before the first AddCell, which centres the row by it.
    mTotalAwardCnt = static_cast<int>(awards.mEquipDatas.size() + awards.mItemDatas.size() +
                                      awards.mBaseInfoDatas.size());
    // Ten cells fill two rows of five; the eleventh starts a third row and needs the mask.
    if (viewpoint) viewpoint->SetEnabled(mTotalAwardCnt > 10);
    // Kept in `reveal`, so that closing the window midway stops the cells still to come.
    reveal = tween::Sequence()
                 .Call(grow(getparent))
                 .Interval(kHeaderTime + kHeaderWait)
                 .Call(grow(getparents))
                 .Interval(kHeaderTime + kHeaderWait)
                 .Unscaled();
    const int equips = static_cast<int>(awards.mEquipDatas.size());
    const int things = equips + static_cast<int>(awards.mItemDatas.size());
    for (int i = 0; i < mTotalAwardCnt; ++i) {
        reveal.Call({this, [this, i] { AddCell(i); }});
        reveal.Interval(i < things ? kEquipGap : kBaseGap);
    }
    reveal.Interval(kRevealDelay).Call({this, &EventTaskFinish_Panel::AnimationEnd});
}

// The index runs through equipment, then items, then base awards. With two pieces of equipment and
// one item, index 3 is the first base award (3 - 2 - 1 = 0).
void EventTaskFinish_Panel::AddCell(int index) {
    const Ref<PropOneEquip> cell = mPool->DeQueue<PropOneEquip>();
    cell->Node()->SetParent(mScrollContent, Keep::LocalPose);
    mDropList.push_back(cell);
    const int equips = static_cast<int>(awards.mEquipDatas.size());
    const int items = static_cast<int>(awards.mItemDatas.size());
    if (index < equips) {
        cell->InitEquip(awards.mEquipDatas[static_cast<size_t>(index)], 1);
    } else if (index < equips + items) {
        const GameClient::TDropItem& item = awards.mItemDatas[static_cast<size_t>(index - equips)];
        cell->InitItem(item.iID, item.iCount);
    } else {
        const EventAwards::Base& base =
            awards.mBaseInfoDatas[static_cast<size_t>(index - equips - items)];
        cell->InitCurrency(base.mType, base.mCnt);
    }
    // The handler captures no index and takes the id from the content it is given. Currencies
    // share the item tip.
    cell->OnClickEvent = {
        this, [](const Ref<PropOneBase>& clicked, const AnyValue& content) {
            const auto* data = content.If<PropOneEquip::ModuleData>();
            if (!data) return;
            if (const auto* equip = data->data.If<PropOneEquip::EquipData>())
                CommonFunction::ShowEquipTip(equip->id, clicked->Node(), kTipOffset);
            else if (const auto* item = data->data.If<PropOneEquip::ItemData>())
                CommonFunction::ShowItemTip(item->id, clicked->Node(), kTipOffset);
            else if (const auto* currency = data->data.If<PropOneEquip::CurrencyData>())
                CommonFunction::ShowItemTip(currency->id, clicked->Node(), kTipOffset);
        }};
    // Five to a row, the row centred; a second row lies below the first.
    const int n = std::min(mTotalAwardCnt, kColumns);
    // Three awards lie at x = -130, 0 and 130. With seven, a row spans -260 to 260, and indices 5
    // and 6 start the second row from its left end, at -260 and -130, with y = -39 - 130 = -169.
    const float x =
        static_cast<float>(index % kColumns) * kCellGap - static_cast<float>(n - 1) * kCellGap / 2;
    const float y = AWARD_POS_Y - static_cast<float>(index / kColumns) * kCellGap;
    cell->Node()->SetLocalPosition({x, y, 0});
    cell->Node()->SetLocalScale({1.5f, 1.5f, 1});
    tween::Scale(cell->Node(), 0.9f, kBaseGap).Unscaled();
}

// The button stays hidden until here, so the player cannot close the window with it before all the
// cells are out.
void EventTaskFinish_Panel::AnimationEnd() {
    logging::Info("[EventTaskFinish_Panel] AnimationEnd ==>> ");
    Text_Close->Node()->SetActive(true);
    Button_Close->Node()->SetActive(true);
    // Transparent first, so that the fade has a way to go up to full alpha.
    Text_Close->SetColor({1, 1, 1, 0});
    prompt.Kill();
    prompt = tween::Fade(Text_Close, 1, kPromptFade).Yoyo().Unscaled();
}

// The outer trim removes the space of the joining text when one of the two words is empty.
void EventTaskFinish_Panel::SwitchLanguage() {
    Text_Close->SetText(CommonText(kTapToClose));
    getparents->Require<Text>("Text")->SetText(CommonText(kRewardsBand));
    const Module::EventTaskAwardType kind = Module::GetModule().TaskAwardType;
    const std::string prefix =
        kind == Module::EventTaskAwardType::Finish ? CommonText(kFinished) : CommonText(kTaken);
    // The two texts as words, however the tables space them.
    mTextTitle->SetText(text::Trim(
        Format(CommonText(kTitleJoin), text::Trim(prefix), text::Trim(CommonText(kSideQuest)))));
}

// The tweens are killed before the pool collects its cells, or a pending AddCell could take a new
// one for a closed window.
void EventTaskFinish_Panel::OnClose() {
    CGameMgr::SetPause(false);
    reveal.Kill();
    prompt.Kill();
    mPool->Collect<PropOneEquip>();
    mDropList.clear();
    Module& module = Module::GetModule();
    module.CheckUseSkillPoint();
    // Granted before `needShowLevelUpUI` is read, so that the branch below sees any change the
    // experience brings to it.
    AddHeroExp(awards.mBattleExp);
    module.CanFinishTask = true;
    if (!module.needShowLevelUpUI) {
        App_Panel::ShowWindow(WindowID_GameOver);
        return;
    }
    // Cleared before the window opens, so that one level-up is shown once.
    module.needShowLevelUpUI = false;
    App_Panel::ShowWindow(WindowID_LevelUp);
    // A level without its row closes the level-up window as it opens: the settlement then follows
    // at once, or the battle could not be left.
    if (App_Panel::IsWindowOpened(WindowID_LevelUp))
        LevelUp_Module::GetModule().SetShowGameOverState(true);
    else
        App_Panel::ShowWindow(WindowID_GameOver);
}
