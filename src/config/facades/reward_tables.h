#pragma once

/// Chapter boxes, and what the reward modes yield.

#include "config/facades/drop_tables.h"
#include "config/schema/stage.h"
#include "config/table_facade.h"

/// Only the boxes from 1 up to the first gap count. `iChapter` is the threshold of a box.
class CDT_Box_ChapterBox final : public TableFacade<cfg::TBox_ChapterBox> {
public:
    struct ChapterReward {
        int type = 0;
        int itemID = 0;
        int count = 0;
    };

    CDT_Box_ChapterBox()
        : TableFacade("CDT_Box_ChapterBox", &DataTableMgr::GetAllBox_ChapterBox,
                      &cfg::TBox_ChapterBox::iID) {}

    /// The boxes reached less those opened, which may be negative; 0 before the first is reached.
    int GetOpenCount(int currentlayer, int openedcount) const;
    /// In id order, with box 0 if there is one.
    RowList<cfg::TBox_ChapterBox> GetCurrentList() const;

    std::vector<ChapterReward> GetRewards(int id) const;
    /// Unlike `GetRewards` it keeps empty entries, and logs a missing box.
    CDT_Drop_Drop::Drops GetDrops(int id) const;

    /// The threshold of this box itself; the largest integer if there is no such box.
    int GetNextLevel(int id) const;
    Row<cfg::TBox_ChapterBox> GetNext(int id) const { return GetItemByID(num::WrapAdd(id, 1)); }
    /// These two are 0 after the last box.
    int GetNextStage(int id) const;
    int GetNextLayer(int id) const;

private:
    int MaxID() const;
};

class CDT_Mode_Reward_Chief final : public TableFacade<cfg::TMode_Reward_Chief> {
public:
    CDT_Mode_Reward_Chief()
        : TableFacade("CDT_Mode_Reward_Chief", &DataTableMgr::GetAllMode_Reward_Chief,
                      &cfg::TMode_Reward_Chief::iID) {}
};

class CDT_Mode_Reward_Dust final : public TableFacade<cfg::TMode_Reward_Dust> {
public:
    CDT_Mode_Reward_Dust()
        : TableFacade("CDT_Mode_Reward_Dust", &DataTableMgr::GetAllMode_Reward_Dust,
                      &cfg::TMode_Reward_Dust::iID) {}
};

class CDT_Mode_Reward_Gold final : public TableFacade<cfg::TMode_Reward_Gold> {
public:
    CDT_Mode_Reward_Gold()
        : TableFacade("CDT_Mode_Reward_Gold", &DataTableMgr::GetAllMode_Reward_Gold,
                      &cfg::TMode_Reward_Gold::iID) {}
};
