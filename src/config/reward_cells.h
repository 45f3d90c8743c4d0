#pragma once

#include <string_view>
#include <vector>

#include "net/protocol/item.h"

/// Cells that list rewards as "type;id;count|type;id;count".
namespace reward_cells {

/// The numbers between the ';' of one entry. A piece that is no integer reads as 0.
std::vector<int> Numbers(std::string_view entry);

/// The entries that have exactly three pieces.
std::vector<GameClient::TItemInfo> Items(std::string_view cell);

}  // namespace reward_cells
