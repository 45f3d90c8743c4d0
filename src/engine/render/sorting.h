#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string_view>

/// Blended things are drawn layer by layer, in this order.
enum class SortingLayer { MapBG, Shadow, Default, Player, BulletEffect, Hit, SkillEffect, UI };

constexpr auto EnumNames(SortingLayer) {
    return std::array{"MapBG",        "Shadow", "Default",     "Player",
                      "BulletEffect", "Hit",    "SkillEffect", "UI"};
}

namespace sorting {
std::optional<SortingLayer> FindLayer(std::string_view name);
std::string_view LayerName(SortingLayer layer);
}  // namespace sorting

/// Where something is drawn among the rest. Equal keys are drawn far to near, and then in the
/// order they were added.
struct SortKey {
    SortingLayer layer = SortingLayer::Default;
    int order = 0;

    auto operator<=>(const SortKey&) const = default;
};
