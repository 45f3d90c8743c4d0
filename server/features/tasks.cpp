// The tasks of each type with their progress, and claiming a reached goal.

#include "server/features/tasks.h"

#include <algorithm>

#include "config/schema/all_game_cfg.h"
#include "net/protocol/task.h"
#include "server/features/battle.h"
#include "server/features/battle_records.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

/// The player's record of a task, made when first needed.
TTaskCommonData& Task(Call& call, int id) {
    auto& tasks = call.State<TTaskRecords>().reptTask;
    const auto found = std::ranges::find(tasks, id, &TTaskCommonData::ID);
    if (found != tasks.end()) return *found;
    tasks.push_back({.ID = id});
    return tasks.back();
}

TGetTaskInfoRsp TaskInfo(Call& call, const TGetTaskInfoReq& request) {
    TGetTaskInfoRsp reply{.iTaskType = request.iTaskType};
    // A task giver's task belongs to the battle in which it was taken.
    if (request.iTaskType == E_TASK_TYPE_EVENT) {
        reply.vecChangedTaskData = call.State<TBattleRun>().reptEventTasks;
        return reply;
    }
    for (const auto& row : call.Tables().reptTaskInfo) {
        if (row.iTaskType == request.iTaskType)
            reply.vecChangedTaskData.push_back(Task(call, row.iID));
    }
    return reply;
}

/// A task giver's task is claimed whole, once its kills are in. The battle's counter has its gold
/// and the settlement that follows lists it, so the award is paid with that settlement.
TFinishTaskRsp FinishEventTask(Call& call, const TFinishTaskReq& request,
                               const QELGameDataConfig::TTaskInfo& info) {
    auto& tasks = call.State<TBattleRun>().reptEventTasks;
    const auto task = std::ranges::find(tasks, request.iTaskID, &TTaskCommonData::ID);
    Require(task != tasks.end(), E_SVR_RET_TASK_NOT_EXISTED);
    Require(task->iTaskState != E_TASK_STATE_ALREADY, E_SVR_RET_TASK_ALREAD_GET_AWARD);
    Require(task->iTaskState == E_TASK_STATE_FINISHED, E_SVR_RET_TASK_NOT_FINISH);
    task->iTaskState = E_TASK_STATE_ALREADY;
    AwardInBattle(call, info.sTaskAward);
    return {.iTaskID = request.iTaskID, .iTaskType = request.iTaskType};
}

TFinishTaskRsp FinishTask(Call& call, const TFinishTaskReq& request) {
    const auto& infos = call.Tables().reptTaskInfo;
    const auto info = std::ranges::find_if(infos, [&](const auto& row) {
        return row.iID == request.iTaskID && row.iTaskType == request.iTaskType;
    });
    Require(info != infos.end(), E_SVR_RET_TASK_NOT_EXISTED);
    if (request.iTaskType == E_TASK_TYPE_EVENT) return FinishEventTask(call, request, *info);
    const auto& goals = call.Tables().reptTaskDesire;
    const auto goal = std::ranges::find_if(goals, [&](const auto& row) {
        return row.iID == request.iDesireID && row.iTaskID == request.iTaskID;
    });
    Require(goal != goals.end(), E_SVR_RET_TASK_NOT_EXISTED);

    TTaskCommonData& task = Task(call, request.iTaskID);
    Require(task.iTargetProcess >= goal->iFinishCount, E_SVR_RET_TASK_NOT_FINISH);
    Require(std::ranges::find(task.reptAlreadyGetRecord, request.iDesireID) ==
                task.reptAlreadyGetRecord.end(),
            E_SVR_RET_TASK_ALREAD_GET_AWARD);
    task.reptAlreadyGetRecord.push_back(request.iDesireID);
    // An achievement pays each goal its own rewards, its achievement experience among them.
    Give(call, ParseRewards(request.iTaskType == E_TASK_TYPE_ACHIEVEMENT ? goal->sAchiAward
                                                                         : info->sTaskAward));
    return {
        .iTaskID = request.iTaskID, .iTaskType = request.iTaskType, .iDesireID = request.iDesireID};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_GET_TASK_INFO, TaskInfo),
    Serve(msg::E_SVR_MSG_ID_FINISH_TASK, FinishTask),
};

}  // namespace
}  // namespace server
