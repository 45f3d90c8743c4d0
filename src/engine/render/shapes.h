#pragma once

#include <array>

#include "engine/render/sprite.h"

/// White pictures that effects tint. They share one texture, and so one draw call.
enum class Shape {
    Glow,  // fades from the middle out
    Blob,  // a disc with a soft edge
    Disc,
    Ring,
    Halo,  // a shock wave: sharp outside, fading inward
    Square,
    Shard,    // a tall diamond
    Star,     // five points
    Sparkle,  // four thin rays
    Burst,    // the jagged flash of a hit
    Puff,     // a round cloud
    Flame,    // a drop, point up
    Streak,   // an upright spindle, for sparks and rays
    Cross,
    Heart,
    Beam,  // a level band with soft sides, for lines and trails
};

constexpr auto EnumNames(Shape) {
    return std::array{"glow",    "blob",  "disc", "ring",  "halo",   "square", "shard", "star",
                      "sparkle", "burst", "puff", "flame", "streak", "cross",  "heart", "beam"};
}

namespace shapes {

/// One metre square.
Sprite& Get(Shape shape);

}  // namespace shapes
