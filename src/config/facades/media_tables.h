#pragma once

/// Effects, sounds, curves and preloads by id.

#include "config/schema/media.h"
#include "config/table_facade.h"
#include "engine/animation/curve.h"

class CDT_Curve_Curve final : public TableFacade<cfg::TCurve_curve> {
public:
    CDT_Curve_Curve()
        : TableFacade("CDT_Curve_Curve", &DataTableMgr::GetAllCurve_curve,
                      &cfg::TCurve_curve::iID) {}

    /// Built at the first call for an id, and then kept as it is for good, even when the tables
    /// are loaded again. An id without a row gives a curve without keys. Throws for a bad cell.
    const Curve& GetCurve(int id);
    const Curve& GetSin();

private:
    std::unordered_map<int, Curve> _curveDic;
};

class CDT_Fx_Fx final : public TableFacade<cfg::TFx_fx> {
public:
    CDT_Fx_Fx() : TableFacade("CDT_Fx_Fx", &DataTableMgr::GetAllFx_fx, &cfg::TFx_fx::iFxID) {}

    /// The path for this edition; "" without a row.
    static std::string GetFxPath(const Row<cfg::TFx_fx>& row);
    std::string GetFxPath(int fxId) const { return GetFxPath(GetItemByID(fxId)); }
    /// Changes the row for all its users, until the tables are loaded again.
    static void ResetFxPath(const Row<cfg::TFx_fx>& row, std::string path);
};

class CDT_Sound_Sound final : public TableFacade<cfg::TSound_sound> {
public:
    CDT_Sound_Sound()
        : TableFacade("CDT_Sound_Sound", &DataTableMgr::GetAllSound_sound,
                      &cfg::TSound_sound::iID) {}
};

class CDT_Preload_Load final : public TableFacade<cfg::TPreload_load> {
public:
    CDT_Preload_Load()
        : TableFacade("CDT_Preload_Load", &DataTableMgr::GetAllPreload_load,
                      &cfg::TPreload_load::iRoomID) {}
};
