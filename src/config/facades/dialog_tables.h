#pragma once

/// What is said around a fight, and by whom.

#include "base/ordered_map.h"
#include "config/schema/dialog.h"
#include "config/table_facade.h"

enum class DialogAppearTimeEvent { FightBegin = 1, FightOver, GuideFightBegin, GuideFightOver };

class CDT_BossDialog final : public TableFacade<cfg::TBossDialog> {
public:
    CDT_BossDialog()
        : TableFacade("CDT_BossDialog", &DataTableMgr::GetAllBossDialog, &cfg::TBossDialog::iID) {}

    void Reset() override;
    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;

    /// A room's lines in table order, as of the last `Reset`; empty for a room without any.
    RowList<cfg::TBossDialog> GetDialogListByRoomID(int roomID) const {
        return mPoolDic.ValueOr(roomID);
    }
    RowList<cfg::TBossDialog> GetDialogList(int roomID, DialogAppearTimeEvent timeEvent) const;
    bool CheckExistCfg(int roomID, DialogAppearTimeEvent timeEvent) const;

private:
    OrderedMap<int, RowList<cfg::TBossDialog>> mPoolDic;  // by room
};

class CDT_DialogLihui final : public TableFacade<cfg::TDialogLihui> {
public:
    CDT_DialogLihui()
        : TableFacade("CDT_DialogLihui", &DataTableMgr::GetAllDialogLihui,
                      &cfg::TDialogLihui::iID) {}

    Row<cfg::TDialogLihui> GetLihui(int heroID, int index) const;
};
