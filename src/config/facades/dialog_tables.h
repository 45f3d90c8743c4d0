#pragma once

/// What is said around a fight, and by whom.

#include "config/schema/dialog.h"
#include "config/table_facade.h"

enum class DialogAppearTimeEvent { FightBegin = 1, FightOver, GuideFightBegin, GuideFightOver };

class CDT_BossDialog final : public TableFacade<cfg::TBossDialog> {
public:
    CDT_BossDialog()
        : TableFacade("CDT_BossDialog", &DataTableMgr::GetAllBossDialog, &cfg::TBossDialog::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;

    RowList<cfg::TBossDialog> GetDialogListByRoomID(int roomID) const;
    RowList<cfg::TBossDialog> GetDialogList(int roomID, DialogAppearTimeEvent timeEvent) const;
    bool CheckExistCfg(int roomID, DialogAppearTimeEvent timeEvent) const;
};

class CDT_DialogLihui final : public TableFacade<cfg::TDialogLihui> {
public:
    CDT_DialogLihui()
        : TableFacade("CDT_DialogLihui", &DataTableMgr::GetAllDialogLihui,
                      &cfg::TDialogLihui::iID) {}

    Row<cfg::TDialogLihui> GetLihui(int heroID, int index) const;
};
