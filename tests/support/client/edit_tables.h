#pragma once

#include <functional>

#include "config/data_table_mgr.h"

/// Replaces this boot's tables by a changed copy, and resets the facades.
/// `change` needs "config/schema/all_game_cfg.h".
void EditTables(const std::function<void(cfg::TAllGameCfg&)>& change);
