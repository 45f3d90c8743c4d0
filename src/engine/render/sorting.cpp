/*
 * Converts layers to names and back by position: entry 3, "Player", is the enum's value 3, so both
 * lists must keep the same order.
 */
#include "engine/render/sorting.h"

namespace sorting {
namespace {

constexpr auto kNames = EnumNames(SortingLayer{});

}  // namespace

std::optional<SortingLayer> FindLayer(std::string_view name) {
    const auto found = std::ranges::find(kNames, name);
    if (found == kNames.end()) return std::nullopt;
    return static_cast<SortingLayer>(found - kNames.begin());
}

std::string_view LayerName(SortingLayer layer) {
    return kNames[static_cast<int>(layer)];
}

}  // namespace sorting
