/*
 * Edits a copy and installs it only after `change` returns, so one that throws replaces nothing.
 */
#include "support/client/edit_tables.h"

#include "config/cdt_mgr.h"
#include "config/schema/all_game_cfg.h"

void EditTables(const std::function<void(cfg::TAllGameCfg&)>& change) {
    cfg::TAllGameCfg tables = *DataTableMgr::Instance().AllGameCfg();
    change(tables);
    DataTableMgr::Instance().Use(std::move(tables));
    CDTMgr::Instance().Reset();
}
