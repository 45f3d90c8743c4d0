/*
 * Selects rows of the task, feature-lock and pass tables by level, type, task or season. The pass
 * rewards are unpacked into members by `InitAwardsDic`, whereas `GetDataByLevel` reads the season
 * afresh on every call.
 */
#include "config/facades/task_tables.h"

#include "config/game/game_state.h"
#include "config/reward_cells.h"

using namespace cfg;

std::vector<int> CDT_SystemLock::GetFuncUnLuckList(int proLv, int curLv) const {
    constexpr int kNeverAnnounced = 3;
    std::vector<int> ids;
    for (const auto& lock : GetAllItems()) {
        // The old level is excluded and the new one included: rising from 5 to 8 gives the locks
        // of levels 6, 7 and 8, and an unchanged level gives none.
        if (lock->iLvl > proLv && lock->iLvl <= curLv && lock->iID != kNeverAnnounced) {
            ids.push_back(lock->iID);
        }
    }
    return ids;
}

RowList<TTaskInfo> CDT_TaskInfo::GetItemByType(int type) const {
    return DataTableMgr::Instance().GetAllTaskInfosByTaskType(type);
}

RowList<TTaskInfo> CDT_TaskInfo::GetItemsByID(int taskID) const {
    return GetAllItems().Where(&TTaskInfo::iID, taskID);
}

RowList<TTaskDesire> CDT_TaskDesire::GetDesireListByTaskID(int taskID) const {
    return GetAllItems().Where(&TTaskDesire::iTaskID, taskID);
}

void CDT_Task_Medal_Level::InitAwardsDic() {
    medalFreeAwards.Clear();
    medalExtraAwards.Clear();
    // The top level is the season's own: one kept from a longer season before would offer for
    // sale levels that this season lacks.
    maxLevel = 0;
    const int season = GameState::Current().PassSeason();
    for (const auto& row : GetAllItems().Where(&TTask_Medal_Level::iSeason, season)) {
        // `iLevel` is the key within one season, which is why both maps are cleared first.
        medalFreeAwards.TryAdd(row->iLevel, reward_cells::Items(row->sFreeRewards));
        medalExtraAwards.TryAdd(row->iLevel, reward_cells::Items(row->sMedalRewards));
        const std::vector<int> cost = reward_cells::Numbers(row->sUpgradeCosts);
        // The icon is the second number of a cost with at least three. Each such row overwrites
        // it, so the last one decides.
        if (cost.size() >= 3) upGradeIconID = cost[1];
        maxLevel = std::max(maxLevel, row->iLevel);
    }
}

Row<TTask_Medal_Level> CDT_Task_Medal_Level::GetDataByLevel(int level) const {
    // A level number recurs in every season, so the level alone would not identify a row.
    const int season = GameState::Current().PassSeason();
    return GetAllItems().Find(
        [&](const TTask_Medal_Level& row) { return row.iSeason == season && row.iLevel == level; });
}
