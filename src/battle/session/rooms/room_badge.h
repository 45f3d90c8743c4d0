#pragma once

#include <optional>

#include "engine/math/vector.h"

/// Where the room's own marks stand on the screen, for what the battle draws over the room (its
/// floating numbers, the target's pointer, the toasts) to keep off them. Screen places are those of
/// the HP layer: the logical screen, from its bottom left corner.
namespace room_badge {

/// The badge in the far wall: the stone with the room's number and the star or boss mark beside
/// it, while the room shows a number.
std::optional<Rect> OnScreen();

/// The world point where the floor meets the far wall, under its door and badge, while a room is
/// shown.
std::optional<Vec3> FarWallFoot();

/// How a box that would lie by the badge is moved off it.
enum class Dodge {
    Under,  // below the badge's row, for a figure that would read as one with its number
    Aside,  // to the nearer side that the screen has room for, else below
};

/// The centre of a box of half size `half` centred at `at`, moved off the badge `badge` where it
/// comes within `gap` of it across and `reach` of it along its row.
Vec2 KeptOff(Vec2 at, Vec2 half, const Rect& badge, float gap, float reach, Dodge dodge);

}  // namespace room_badge
