#pragma once

#include "engine/assets/sprites/raster.h"
#include "engine/math/vector.h"

class Entries;

/// Paints the layers of a sprite's source (see docs/content.md).
namespace drawing {

/// The room that layers are painted in, with the origin in its middle.
struct Sheet {
    Vec2 size;         // design units
    float resolution;  // pixels to a unit
};

/// `source` has "layers", or is itself the only layer.
Raster Paint(Entries& source, const Sheet& sheet);

/// One number for all sides, [left and right, bottom and top], or [left, bottom, right, top].
Vec4 ReadSides(Entries& source, std::string_view key);

}  // namespace drawing
