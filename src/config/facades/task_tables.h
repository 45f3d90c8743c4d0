#pragma once

/// Tasks, achievements, the pass, and the unlocking of features.

#include "base/ordered_map.h"
#include "config/schema/task.h"
#include "config/table_facade.h"
#include "net/protocol/item.h"

class CDT_SystemLock final : public TableFacade<cfg::TSystemLock> {
public:
    CDT_SystemLock()
        : TableFacade("CDT_SystemLock", &DataTableMgr::GetAllSystemLock, &cfg::TSystemLock::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;

    /// The features to announce to a player who has risen from `proLv` to `curLv`.
    std::vector<int> GetFuncUnLuckList(int proLv, int curLv) const;
};

class CDT_StepText final : public TableFacade<cfg::TStepText> {
public:
    CDT_StepText()
        : TableFacade("CDT_StepText", &DataTableMgr::GetAllStepText, &cfg::TStepText::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

class CDT_TaskInfo final : public TableFacade<cfg::TTaskInfo> {
public:
    CDT_TaskInfo()
        : TableFacade("CDT_TaskInfo", &DataTableMgr::GetAllTaskInfos, &cfg::TTaskInfo::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;

    /// `type` is an `ETASK_TYPE`.
    RowList<cfg::TTaskInfo> GetItemByType(int type) const;
    RowList<cfg::TTaskInfo> GetItemsByID(int taskID) const;
};

class CDT_TaskDesire final : public TableFacade<cfg::TTaskDesire> {
public:
    CDT_TaskDesire()
        : TableFacade("CDT_TaskDesire", &DataTableMgr::GetAllTaskDesire, &cfg::TTaskDesire::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;

    RowList<cfg::TTaskDesire> GetDesireListByTaskID(int taskID) const;
};

class CDT_Achievement_Level final : public TableFacade<cfg::TTask_Achievement_Level> {
public:
    CDT_Achievement_Level()
        : TableFacade("CDT_Achievement_Level", &DataTableMgr::GetAllTaskAchievementLevel,
                      &cfg::TTask_Achievement_Level::iLevel) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

class CDT_Task_Medal_Level final : public TableFacade<cfg::TTask_Medal_Level> {
public:
    CDT_Task_Medal_Level()
        : TableFacade("CDT_Task_Medal_Level", &DataTableMgr::GetAllTask_Medal_Level,
                      &cfg::TTask_Medal_Level::iID) {}

    /// Fills the members below from the current season's rows. Call it when the season changes.
    void InitAwardsDic();
    /// In the current season.
    Row<cfg::TTask_Medal_Level> GetDataByLevel(int level) const;

    OrderedMap<int, std::vector<GameClient::TItemInfo>> medalFreeAwards;   // by level
    OrderedMap<int, std::vector<GameClient::TItemInfo>> medalExtraAwards;  // of the paid pass
    int upGradeIconID = 0;  // the item that levels are bought with
    int maxLevel = 0;
};
