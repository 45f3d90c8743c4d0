#pragma once

#include <array>

#include "engine/math/matrix.h"
#include "engine/render/sprite.h"

class DrawQueue;
class Quads;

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

/// Where a shape is drawn: over the square `area` of a plane, which turns it into the world.
struct Placing {
    Rect area;
    Mat4 plane;
    Color color;
};

/// Whether the "Glow" program can work out the shape at each pixel: the glow and the blob.
bool CanWorkOut(Shape shape);

/// Adds the pieces that show `shape`, in the plane's units. Drawn large enough, a glow, a blob or
/// a ring leaves out the corners that its picture leaves clear, and with `workOut` the glow or the
/// blob is worked out at each pixel by the "Glow" program. Gives the texture to draw the pieces
/// with, which is null when the shape is worked out.
Texture* AddPieces(Quads& quads, Shape shape, const Placing& placing, const DrawQueue& queue,
                   bool workOut);

}  // namespace shapes
