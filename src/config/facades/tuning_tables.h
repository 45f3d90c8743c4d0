#pragma once

/// Loose tuning values.

#include "config/schema/tuning.h"
#include "config/table_facade.h"

class CDT_Config_Config final : public TableFacade<cfg::TConfig_config> {
public:
    CDT_Config_Config()
        : TableFacade("CDT_Config_Config", &DataTableMgr::GetAllConfig_config,
                      &cfg::TConfig_config::iID) {}

    /// An `int` or a `float`; 0 for a key without a row. Throws if the cell is no such number.
    template <class T>
    T GetValue(int id) const;

    /// Draws whether the hero gets up again after the first death.
    static bool GetFirstDeadRecover();
    static int GetDemonMin();
    static int GetDemonPerHit();
    static float GetEquipDropMaxRate();
    static int GetModeLevelKey();
    static int GetTrapHitBase();
    /// The price of the next revive in this battle. Throws if the global table lacks it.
    static int GetRebornDiamond();
};
