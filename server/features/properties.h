#pragma once

// Attribute modifiers as the tables write them, "HPMax + 100|Attack% + 5", turned into the
// properties that the heroes' records carry.

#include <string_view>
#include <vector>

#include "net/protocol/item.h"

namespace server {

/// Entries that are not "key sign number" are skipped.
std::vector<GameClient::TProperty> ParseProperties(std::string_view cell);

}  // namespace server
