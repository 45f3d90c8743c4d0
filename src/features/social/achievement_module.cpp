/*
 * Keeps a record for each achievement task, with a state for each goal, and turns total experience
 * into a level with its bonuses. Records start from the tables without progress; server data then
 * overwrites the tasks it names, and an accepted claim marks a goal finished. After either change
 * the task's next goal is worked out again and notices go out. Experience takes a separate path:
 * the level is counted, and if it changed, its bonuses go to the heroes and the level-up window
 * opens, except on the first count.
 */
#include "features/social/achievement_module.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/task_tables.h"
#include "features/heroes/role_module.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;
using State = Achievement_Module::AchieveDesireState;

namespace {

constexpr int kAchievementTasks = 1;

void Notify(const char* name) {
    CUIFrame::SendNotification(name);
}

}  // namespace

// TaskID and CurrentNum must be set before the call, as the goals are looked up by the one and
// judged by the other. The old goals are dropped, so pointers to them become invalid.
void Achievement_Module::AchievementData::ResetDesireData(
    const RouterClient::TTaskCommonData* taskCommonData) {
    reptDesireData.clear();
    for (const Row<cfg::TTaskDesire>& row :
         CDTMgr::Instance().DT_TaskDesire.GetDesireListByTaskID(TaskID)) {
        AchieveDesireData& goal = reptDesireData.emplace_back(AchieveDesireData{row});
        if (CurrentNum >= row->iFinishCount) goal.state = State::eCanGetAward;
        // A recorded claim is checked after the count because it overrides it: a claimed goal has
        // also been reached and would otherwise be offered again. With goals at 10, 20 and 30, a
        // progress of 20 and the first one claimed, the states are finished, claimable and locked.
        if (taskCommonData && std::ranges::find(taskCommonData->reptAlreadyGetRecord, row->iID) !=
                                  taskCommonData->reptAlreadyGetRecord.end())
            goal.state = State::eFinished;
    }
    ResetDoingState();
}

void Achievement_Module::AchievementData::ResetDoingState() {
    // A task without goals also counts as finished, since all_of is true for an empty list.
    IsFinish = std::ranges::all_of(reptDesireData, [](const AchieveDesireData& goal) {
        return goal.state == State::eFinished;
    });
    const bool claimable = std::ranges::any_of(reptDesireData, [](const AchieveDesireData& goal) {
        return goal.state == State::eCanGetAward;
    });
    if (IsFinish) return;
    // Finds the lowest count among the unclaimed goals, with 0 standing for none found yet. With
    // 10 claimed and 20 and 30 left it gives 20. Claimable goals take part too, which lets the
    // window compare progress with this number to show its claim mark.
    int need = 0;
    for (const AchieveDesireData& goal : reptDesireData) {
        if (goal.state == State::eFinished) continue;
        if (need == 0 || goal.DesireCfg->iFinishCount < need) need = goal.DesireCfg->iFinishCount;
    }
    CurrentNeedNum = need;
    // While a reward waits to be claimed, no goal is marked as in progress. Claiming the last
    // waiting one brings the next goal forward.
    if (claimable) return;
    for (AchieveDesireData& goal : reptDesireData) {
        if (goal.DesireCfg->iFinishCount == need) goal.state = State::eDoing;
    }
}

// The pointer leads into the record's vector and holds only until ResetDesireData rebuilds it; an
// unknown id gives null.
Achievement_Module::AchieveDesireData*
Achievement_Module::AchievementData::GetAchieveDesireDataById(int desireID) {
    const auto found = std::ranges::find_if(reptDesireData, [&](const AchieveDesireData& goal) {
        return goal.DesireCfg->iID == desireID;
    });
    return found == reptDesireData.end() ? nullptr : &*found;
}

void Achievement_Module::OnCreate() {
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_FINISH_TASK,
                                     {this, &Achievement_Module::ParseFinishTaskRsp});
}

// Only sends the request. The goal's state changes when the reply reaches ParseFinishTaskRsp, so a
// refused claim leaves it as it was.
void Achievement_Module::SendFinishTaskReq(int taskID, int desireID, int taskType) {
    logging::Info("[Achievement_Module] SendFinishTaskReq taskID => {} / desireID => {}", taskID,
                  desireID);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_FINISH_TASK,
                             {.iTaskID = taskID, .iTaskType = taskType, .iDesireID = desireID});
}

void Achievement_Module::ParseFinishTaskRsp(const TFinishTaskRsp& rsp) {
    logging::Info("[Achievement_Module] ParseFinishTaskRsp，iRet= {}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet) || rsp.iTaskType != kAchievementTasks) return;
    AchievementData* record = GetAchievementDataByTaskID(rsp.iTaskID);
    // With no record to mark, the task info is requested again instead of guessing the state.
    if (!record) {
        GameBattle_Module::GetModule().SendGetTaskInfoReq(GameBattle_Module::kAchievementTaskType);
        return;
    }
    for (AchieveDesireData& goal : record->reptDesireData) {
        if (goal.DesireCfg->iID == rsp.iDesireID) goal.state = State::eFinished;
    }
    // Progress did not change, so the other goals keep their states and only the next goal has to
    // be chosen again.
    record->ResetDoingState();
    Notify(NotifyStrings::Mode_Achievement::OnGetAllAchievement);
    Notify(NotifyStrings::Mode_BattleOrder::UpdateRedPoint);
}

void Achievement_Module::OnGetAchievementInfoRsp(const TGetTaskInfoRsp& rsp) {
    UpdateAchieveData(rsp.vecChangedTaskData);
    Notify(NotifyStrings::Mode_Achievement::OnGetAllAchievement);
    Notify(NotifyStrings::Mode_BattleOrder::UpdateRedPoint);
}

void Achievement_Module::OnTaskNotify(
    const std::vector<RouterClient::TTaskNotify>& taskNotifyList) {
    bool any = false;
    for (const RouterClient::TTaskNotify& notice : taskNotifyList) {
        if (notice.iTaskType != kAchievementTasks) continue;
        UpdateAchieveData(notice.reptTaskData);
        any = true;
    }
    // One notice is sent after all the batches, and none if no batch was about achievements.
    if (any) Notify(NotifyStrings::Mode_BattleOrder::UpdateRedPoint);
}

void Achievement_Module::UpdateAchieveData(
    const std::vector<RouterClient::TTaskCommonData>& taskDataArr) {
    // Must come before the loop: InitAchieveData does nothing once the map holds an entry, so
    // adding the server's tasks first would leave the others without records.
    InitAchieveData();
    for (const RouterClient::TTaskCommonData& data : taskDataArr) {
        AchievementData& record = moduleData.AchieveData[data.ID];
        record.CurrentNum = data.iTargetProcess;
        record.TaskID = data.ID;
        record.ResetDesireData(&data);
    }
}

void Achievement_Module::InitAchieveData() {
    if (!moduleData.AchieveData.empty()) return;
    for (const Row<cfg::TTaskInfo>& row : CDTMgr::Instance().DT_TaskInfo.GetAllItems()) {
        if (row->iTaskType != kAchievementTasks || moduleData.AchieveData.contains(row->iID))
            continue;
        AchievementData& record = moduleData.AchieveData[row->iID];
        record.TaskID = row->iID;
        record.ResetDesireData(nullptr);
    }
}

// Entries of a std::map do not move when others are added, so the pointer stays good as long as
// the entry itself is not removed.
Achievement_Module::AchievementData* Achievement_Module::GetAchievementDataByTaskID(int taskID) {
    InitAchieveData();
    const auto found = moduleData.AchieveData.find(taskID);
    if (found != moduleData.AchieveData.end()) return &found->second;
    logging::Error("【成就系统】找不到指定id = {} 的AchievementData", taskID);
    return nullptr;
}

void Achievement_Module::OnAchievementExpChanged(int exp) {
    logging::Info("【Achievement_Module】OnAchievementExpChanged = {}", exp);
    const auto& levels = CDTMgr::Instance().DT_Achievement_Level;
    // Pays for one level at a time until the next costs more than what is left or has no row. If
    // levels 2 and 3 cost 100 and 200, a total of 250 gives level 2 with 150 left over.
    int level = 1;
    int rest = exp;
    for (;;) {
        const auto next = levels.GetItemByID(level + 1);
        if (!next || rest < next->iExp) break;
        rest -= next->iExp;
        ++level;
    }
    if (level != moduleData.CurrentAchievementLevel) {
        const std::vector<TProperty> properties = GetAchieveAttribute(level);
        for (const auto& [id, role] : Role_Module::GetModule().GetModuleData().roles) {
            if (role.Data()) Role_Module::UpdateAttributeAchievement(id, properties);
        }
        if (moduleData.CurrentAchievementLevel != 0) {
            // The level is stored before the window opens, so that code run by the opening already
            // finds the new one. Level 0 marks the first count, which opens no window.
            moduleData.CurrentAchievementLevel = level;
            App_Panel::ShowWindow(WindowID_AchievementLevelUp);
        }
    }
    moduleData.CurrentAchievementExp = rest;
    moduleData.CurrentAchievementLevel = level;
    Notify(NotifyStrings::Mode_Achievement::OnAchievementExpChanged);
}

// Collects the bonuses of all levels from 1 up to the given one, not just the last. An attribute
// raised at two levels gives two entries; nothing is merged here.
std::vector<TProperty> Achievement_Module::GetAchieveAttribute(int level) {
    std::vector<TProperty> properties;
    for (int id = 1; id <= level; ++id) {
        const auto row = CDTMgr::Instance().DT_Achievement_Level.GetItemByID(id);
        if (!row || row->sDesc.empty()) continue;
        for (const std::string& part : text::Split(row->sDesc, '|')) {
            const CDT_Goods_Goods::GoodData data = CDT_Goods_Goods::GetGoodData(part);
            properties.push_back({.sPropName = data.goodType,
                                  .iPropValue = static_cast<float>(data.value),
                                  .oper = E_PROPERTIES_OPER_ADD});
        }
    }
    return properties;
}

// Reads only the records that exist and does not build them, so it is false before the first data.
bool Achievement_Module::CheckIsHaveRewardCanGet() const {
    return std::ranges::any_of(moduleData.AchieveData, [](const auto& entry) {
        return std::ranges::any_of(entry.second.reptDesireData, [](const AchieveDesireData& goal) {
            return goal.state == State::eCanGetAward;
        });
    });
}

int Achievement_Module::GetHeroAchievementFightNumber(const Role_Module::Role* role) {
    std::vector<std::string> texts;
    Role_Module::GetAttributeAchievement(role ? role : Role_Module::CurRole(), texts);
    return Role_Module::FightingOf(texts);
}

REGISTER_MODULE(Achievement_Module);
