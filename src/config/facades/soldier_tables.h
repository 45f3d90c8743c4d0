/*
 * Three facades each bind one table of the data manager to the column that serves as its key, and
 * leave the lookup by that key to their base class. The collect table can also be searched by a
 * second column.
 */
#pragma once

/// What monsters drop, and the soldiers that they become when caught.

#include "config/schema/soldier.h"
#include "config/table_facade.h"

class CDT_Soldier_Slave final : public TableFacade<cfg::TSoldier_slave> {
public:
    CDT_Soldier_Slave()
        : TableFacade("CDT_Soldier_Slave", &DataTableMgr::GetAllSoldier_slave,
                      &cfg::TSoldier_slave::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

class CDT_Soldier_Soldier final : public TableFacade<cfg::TSoldier_soldier> {
public:
    CDT_Soldier_Soldier()
        : TableFacade("CDT_Soldier_Soldier", &DataTableMgr::GetAllSoldier_soldier,
                      &cfg::TSoldier_soldier::iCharID) {}
};

class CDT_Soldier_Collect final : public TableFacade<cfg::TSoldier_collect> {
public:
    CDT_Soldier_Collect()
        : TableFacade("CDT_Soldier_Collect", &DataTableMgr::GetAllSoldier_collect,
                      &cfg::TSoldier_collect::iID) {}

    // Searches `iProgress`, not the key `iID`, so an id must not be passed here.
    Row<cfg::TSoldier_collect> GetBeanByProgress(int progress) const {
        return GetAllItems().Find(&cfg::TSoldier_collect::iProgress, progress);
    }
};
