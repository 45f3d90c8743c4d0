/*
 * Holds two widgets that draw from the offline award module. SoldierCatchProgress lists the
 * pending award items in pooled cells and, between OnOpen and OnClose, runs a timer that asks the
 * server for fresh data; the timer redraws nothing itself, so UpdateUI must be called to show the
 * result. SoldierProgress shows a page of collection steps: UpdateProgresses chooses the page from
 * the claim states and gives each node its step number, and the node then draws itself from the
 * table. Its red point listener refreshes the claim marks alone.
 */
#include "features/reliques/soldiers/soldier_catch_progress.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/soldier_tables.h"
#include "config/schema/tuning.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/timer_service.h"
#include "engine/scene/fields.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/reliques/offline_award_module.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

REGISTER_COMPONENT(SoldierCatchProgress);
REGISTER_COMPONENT(SoldierProgress);

using namespace view_parts;

namespace {

constexpr int kRefreshRow = 96;  // seconds between award queries
constexpr int kProducingText = 1100047;
constexpr int kCompletedText = 1100048;
constexpr int kNothingMadeText = 1100052;
constexpr int kTitleText = 1100001;
constexpr int kCaughtText = 1100002;
constexpr int kNeedText = 1100007;
// Ids from 100000 up are looked up as equipment, 99999 and below as items.
constexpr int kEquipmentIdsAbove = 99999;

int CatchCount() {
    return static_cast<int>(OfflineAwardModuleProxy::GetModule().GetModuleData().soldiers.size());
}

// The widget's address keeps the timer names of two widgets apart. OnOpen and OnClose both build
// the name here, so that the timer registered is the one removed.
std::string TimerName(const SoldierCatchProgress* widget) {
    return fmt::format("SoldierCatchProgress{}.OnTimerAwards", static_cast<const void*>(widget));
}

}  // namespace

// Pairs names with the scene references the widget needs. goPref is not among them, since InitUI
// finds it by path.
void SoldierCatchProgress::Describe(Fields& fields) {
    fields("Producing", Producing)("Completed", Completed)("transAwards", transAwards)(
        "transEmpty", transEmpty)("pool", pool);
}

void SoldierCatchProgress::InitUI() {
    goPref = Node()->Find("CopyItem/ProgressAward");
    OfflineAwardModuleProxy::GetModule();
}

void SoldierCatchProgress::OnOpen() {
    const auto row = DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kRefreshRow);
    const auto seconds = row ? parse::TryInt(row->sParam1) : std::nullopt;
    // If the row is missing or its parameter is not a number, no timer starts, and the awards
    // change only when something else updates them.
    if (!seconds) return;
    const auto period = static_cast<float>(*seconds);
    Ko::Util::TimerUI::Register(TimerName(this), period, period,
                                {this, &SoldierCatchProgress::OnTimerAwards},
                                Ko::Util::TimerUI::kForever);
}

void SoldierCatchProgress::OnClose() {
    Ko::Util::TimerUI::Unregister(TimerName(this));
}

void SoldierCatchProgress::OnTimerAwards() {
    OfflineAwardModuleProxy::SendQueryAwardReq();
}

// Parks the cells on show and stores a new copy of the infos. It draws nothing: UpdateUI calls it
// first and then fills cells from awardInfos.
void SoldierCatchProgress::UpdateAwardInfos(
    const std::optional<std::vector<GameClient::TItemInfo>>& infos) {
    for (ProgressItem* item : _awardList) {
        if (item->_go && pool) item->_go->SetParent(pool, Keep::LocalPose);
        itemCells.Park(item);
    }
    _awardList.clear();
    awardInfos = infos;
}

void SoldierCatchProgress::UpdateUI() {
    UpdateAwardInfos(OfflineAwardModuleProxy::GetModule().GetModuleData().awards);
    // No infos at all and an empty list look the same to the player: the empty well replaces the
    // award row.
    if (!awardInfos || awardInfos->empty()) {
        SetActive(transAwards, false);
        SetActive(transEmpty, true);
        return;
    }
    SetActive(transAwards, true);
    SetActive(transEmpty, false);
    for (const GameClient::TItemInfo& info : *awardInfos) {
        ProgressItem& item = TakeItem();
        Fill(item, info);
        if (item._go && transAwards) {
            item._go->SetParent(transAwards, Keep::LocalPose);
            // Local position, rotation and scale are reset because a cell may come back from the
            // pool.
            item._go->SetLocalPosition({0, 0, 0});
            item._go->SetLocalRotation({});
            item._go->SetLocalScale({1, 1, 1});
            item._go->SetActive(true);
        }
        _awardList.push_back(&item);
    }
}

// Reuses a parked cell or makes one, wiring its button just once, at creation. Without the prefab
// the cell has no scene object, which UpdateUI checks before placing it.
SoldierCatchProgress::ProgressItem& SoldierCatchProgress::TakeItem() {
    if (ProgressItem* parked = itemCells.Reused()) return *parked;
    ProgressItem& item = itemCells.Make();
    if (!goPref) {
        logging::Error("SoldierCatchProgress Award Prefab is NULL");
        return item;
    }
    item._go = goPref->Instantiate();
    item.itemIcon = PartOf<Image>(item._go, "Icon");
    item.itemCount = PartOf<Text>(item._go, "Count/Text");
    item.selectedBG = item._go->Find("Selected");
    SetActive(item.selectedBG, false);
    if (const auto button = PartOf<CButtonQel>(item._go, "background")) {
        // The request names no item, so a tap on one icon sends the same claim as a tap on
        // another.
        button->onClick = {this, [] {
                               OfflineAwardModuleProxy::SendDrawAwardReq(
                                   OfflineAwardModuleProxy::EN_DRAW_OFFLIEN_AWARD_TYPE_NORMAL);
                           }};
    }
    return item;
}

void SoldierCatchProgress::Fill(ProgressItem& item, const GameClient::TItemInfo& info) {
    Ptr<Sprite> icon;
    if (info.iItemId > kEquipmentIdsAbove) {
        const auto row = CDTMgr::Instance().DT_Equip.GetItemByID(info.iItemId);
        if (!row) return;
        icon = CGameSpriteMgr::GetEquip(std::to_string(row->iEquipIcon));
    } else {
        const auto row = CDTMgr::Instance().DT_Item.GetItemByID(info.iItemId);
        if (!row) return;
        icon = CGameSpriteMgr::GetItemUI(row->sIcon);
    }
    if (item.itemIcon) item.itemIcon->SetSprite(icon);
    SetText(item.itemCount, std::to_string(info.iItemCount));
}

// Marks the cells listed at this moment, so it has to be called after UpdateUI has built them.
void SoldierCatchProgress::UpdateGetAwards(bool bCanGet) {
    for (ProgressItem* item : _awardList) SetActive(item->selectedBG, bCanGet);
}

void SoldierCatchProgress::OnLanguageChange() {
    SetText(PartOf<Text>(Producing, "TxtProducing"), CommonText(kProducingText));
    SetText(PartOf<Text>(Completed, "TxtCompleted"), CommonText(kCompletedText));
    // The empty well says what it is for, until the first award shows in it.
    SetText(PartOf<Text>(transEmpty, "Text"), CommonText(kNothingMadeText));
}

void SoldierProgress::OnStarted() {
    // Paired with the removal in OnDestroyed, so the red point module does not keep a destroyed
    // widget as a listener.
    RedPoint_Module::RegisterListener(Ref<Object>(this));
}

void SoldierProgress::OnDestroyed() {
    RedPoint_Module::UnRegisterListener(Ref<Object>(this));
}

std::optional<std::vector<RedPointType>> SoldierProgress::ListRedPoint() const {
    return std::vector{RedPointType::CanGetOfflineProgressAward};
}

void SoldierProgress::OnUpdateRedPoint(RedPointType) {
    for (auto& node : _nodes) {
        if (node) node->UpdateRedPoint();
    }
}

void SoldierProgress::InitializeUI() {
    // If the text cannot be unescaped, it is shown as it stands.
    SetText(PartOf<Text>(Node(), "Text"),
            text::TryUnescape(CommonText(kTitleText)).value_or(CommonText(kTitleText)));
    _txtCurProgress = PartOf<Text>(Node(), "CurProgress");
}

// Fills one of the four slots and returns a pointer into _nodes, or null for a missing object or
// an index outside 0 to 3. The pointer refers to storage inside this widget, so it must not
// outlive it. The step number stays 0 until UpdateProgresses assigns one.
SoldierProgress::ProgressNode* SoldierProgress::InitializeNode(const Ref<SceneObject>& go,
                                                               int index) {
    if (!go || index < 0 || index >= _numNode) return nullptr;
    ProgressNode& node = _nodes[static_cast<size_t>(index)].emplace();
    node.go = go;
    node.box = PartOf<Image>(go, "SoldierProgressBox");
    node.txtCatchCount = PartOf<Text>(go, "SoldierProgressBackground/Text");
    node.background = PartOf<Image>(go, "SoldierProgressBackground");
    node.slider = PartOf<Slider>(go, "SoldierProgressSlider");
    node.redPoint = PartOf<RedPointCtrl>(go, "RedPoint");
    return &node;
}

void SoldierProgress::UpdateUI() {
    UpdateProgresses();
    UpdateCatchCount();
}

// Picks the step that most needs attention and shows the page of four that contains it: the lowest
// step with status 1, else the lowest with status 0, else the highest with status 2. With no
// progress data it falls back to step 1.
void SoldierProgress::UpdateProgresses() {
    for (auto& node : _nodes) {
        if (!node) continue;
        SetActive(node->go, false);
        if (node->slider) node->slider->SetValue(0);
    }
    // Taken by value on purpose: the sort below must not reorder the module's own list.
    auto progresses = OfflineAwardModuleProxy::GetModule().GetModuleData().progresses;
    int p = 1;
    if (!progresses.empty()) {
        std::ranges::stable_sort(progresses, {}, &GameClient::TSoldierCollectInfo::iProgress);
        const auto with = [&](int status) {
            return std::ranges::find(progresses, status, &GameClient::TSoldierCollectInfo::iStatus);
        };
        if (const auto claimable = with(1); claimable != progresses.end()) {
            p = claimable->iProgress;
        } else if (const auto open = with(0); open != progresses.end()) {
            p = open->iProgress;
        } else {
            // Walks from the end because the list is sorted upwards, so the first match is the
            // highest claimed step.
            for (auto entry = progresses.rbegin(); entry != progresses.rend(); ++entry) {
                if (entry->iStatus != 2) continue;
                p = entry->iProgress;
                break;
            }
        }
    }
    // Rounds down to the first step of a page: step 6 gives 4 * 1 + 1 = 5, so steps 5 to 8 show,
    // while step 4 gives 1. The 4 has to agree with _numNode.
    const int first = 4 * static_cast<int>(std::floor((p - 1) / 4.0)) + 1;
    for (int i = 0; i < _numNode; ++i) {
        auto& node = _nodes[static_cast<size_t>(i)];
        if (!node) continue;
        node->progress = first + i;
        node->UpdateUI();
    }
}

void SoldierProgress::ProgressNode::UpdateUI() {
    SetActive(go, true);
    if (background) SetActive(background->Node(), true);
    if (box) SetActive(box->Node(), false);
    // The box and the count start hidden, so a step beyond the end of the table shows just its
    // background and the bar that UpdateProgresses emptied.
    if (txtCatchCount) SetActive(txtCatchCount->Node(), false);
    const auto& steps = CDTMgr::Instance().DT_Soldier_Collect;
    const auto row = steps.GetBeanByProgress(progress);
    if (!row) return;
    const auto& data = OfflineAwardModuleProxy::GetModule().GetModuleData();
    // Empty parts are dropped, so an award of "" or "|" counts as none and the box stays hidden.
    if (!text::Split(row->sAward, '|', text::Empties::Drop).empty() && box) {
        const bool claimed = OfflineAwardModuleProxy::GetProgressState(progress) == 2;
        box->SetSprite(CGameSpriteMgr::GetOfflineAwardUI(claimed ? "icon_offline_box_open"
                                                                 : "icon_offline_box"));
        SetActive(box->Node(), true);
    }
    const int caught = static_cast<int>(data.soldiers.size());
    float share = 0;
    // The bar runs from the previous step's count to this one's: with 10 before, 30 here and 15
    // caught it is 5 / 20 = 0.25, and with 8 caught it stays 0. A step with no predecessor is
    // measured from zero. The comparison of the two counts also prevents a division by zero.
    if (caught >= row->iCnt) {
        share = 1;
    } else if (const auto previous = steps.GetBeanByProgress(progress - 1)) {
        if (caught >= previous->iCnt && row->iCnt > previous->iCnt)
            share = static_cast<float>(caught - previous->iCnt) /
                    static_cast<float>(row->iCnt - previous->iCnt);
    } else if (row->iCnt > 0) {
        share = static_cast<float>(caught) / static_cast<float>(row->iCnt);
    }
    if (slider) slider->SetNormalizedValue(share);
    if (txtCatchCount) {
        SetActive(txtCatchCount->Node(), true);
        txtCatchCount->SetText(std::to_string(row->iCnt));
    }
    UpdateRedPoint();
}

void SoldierProgress::ProgressNode::UpdateRedPoint() {
    const auto row = CDTMgr::Instance().DT_Soldier_Collect.GetBeanByProgress(progress);
    if (!row || !redPoint || text::Split(row->sAward, '|', text::Empties::Drop).empty()) return;
    const int status = OfflineAwardModuleProxy::GetProgressState(progress);
    // A state of -1 leaves the mark as it is; otherwise 1 shows the hint and other states clear
    // it.
    if (status == -1) return;
    redPoint->UpdateRedPoint(status == 1 ? RedPointCtrl::RedPointType::eHint
                                         : RedPointCtrl::RedPointType::eNone);
}

// Replaces the box button's handler. A node without a box or button ignores the call.
void SoldierProgress::ProgressNode::SetCallback(const Delegate<>& click) {
    if (const auto button = box ? box->Node()->GetComponent<CButtonQel>() : nullptr)
        button->onClick = click;
}

void SoldierProgress::UpdateCatchCount() {
    const int caught = CatchCount();
    int next = 0;
    // Finds the smallest count above the number caught, whatever the row order: with steps 5, 10
    // and 20 and 7 caught, next is 10 and 3 are needed. Zero can mean "none found" because a count
    // above caught is at least 1. Past the last step the second phrase is left out.
    for (const auto& row : DataTableMgr::Instance().GetAllSoldier_collect()) {
        if (row->iCnt > caught && (next == 0 || row->iCnt < next)) next = row->iCnt;
    }
    const int need = next == 0 ? 0 : next - caught;
    std::string line = Format(CommonText(kCaughtText), caught);
    if (need != 0) line += Format(CommonText(kNeedText), need);
    SetText(_txtCurProgress, line);
}
