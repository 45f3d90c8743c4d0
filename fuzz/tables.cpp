// The table file that an update downloads: decoded, taken in place of the built-in tables, and
// indexed by the facades, which parse the cells that hold lists.
#include <stdexcept>

#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "fuzz/boot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    cfg::TAllGameCfg tables;
    try {
        tables = wire::Decode<cfg::TAllGameCfg>(Text(data, size));
    } catch (const wire::Error&) {
        return 0;  // the game logs it and keeps the built-in tables
    }
    try {
        DataTableMgr::Instance().Use(std::move(tables));
    } catch (const std::invalid_argument&) {
        return 0;  // tables that repeat a text's id, which the game refuses as well
    }
    CDTMgr::Instance().Reset();
    return 0;
}
