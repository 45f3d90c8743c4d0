#pragma once

#include <array>

#include "engine/scene/fields.h"

/// A corner, the middle of an edge, or the middle of a rectangle.
enum class Alignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

constexpr auto EnumNames(Alignment) {
    return std::array{"top-left", "top",         "top-right", "left",        "center",
                      "right",    "bottom-left", "bottom",    "bottom-right"};
}

/// That place as shares of the width and height, from the bottom left.
constexpr Vec2 PointOf(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {index % 3 * 0.5f, 1 - index / 3 * 0.5f};
}

/// Indexes a `Vec2`.
enum Axis { kHorizontal, kVertical };

inline constexpr std::array<Axis, 2> kAxes{kHorizontal, kVertical};
constexpr auto EnumNames(Axis) {
    return std::array{"horizontal", "vertical"};
}
constexpr Axis Across(Axis axis) {
    return axis == kHorizontal ? kVertical : kHorizontal;
}

/// Distances in from the four edges. Templates write one for all, [sides, top and bottom], or
/// [left, top, right, bottom].
struct Insets {
    void Read(const DataNode& node, FieldContext&);

    /// The left or top one.
    float Leading(Axis axis) const { return axis == kHorizontal ? left : top; }
    float Total(Axis axis) const { return axis == kHorizontal ? left + right : top + bottom; }

    float left = 0, top = 0, right = 0, bottom = 0;
};
