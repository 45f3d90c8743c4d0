#pragma once

#include <vector>

#include "base/ptr.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

/// The edges of a nine-slice sprite that do not stretch, in design units.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool Empty() const { return left + bottom + right + top <= 0; }
};

/// A region of a texture, with the size at which it is meant to be shown.
class Sprite final : public Asset {
public:
    /// The whole texture, one design unit to a pixel.
    explicit Sprite(const Ptr<Texture>& texture);
    Sprite(Ptr<Texture> texture, const PixelRect& region);

    /// Texture coordinates of the region.
    Rect Uv() const;
    /// Texture coordinates of what lies inside the border.
    Rect InnerUv() const;

    Ptr<Texture> texture;
    PixelRect region;
    Vec2 size;  // design units; a sprite may hold more pixels than that
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float unitsPerMetre = 100;  // design units to one world unit, for a SpriteRenderer

    /// A tighter outline than the rectangle, for images that follow the sprite's own shape:
    /// points in design units from the pivot, their texture coordinates, and triangles. Empty
    /// for a plain rectangle.
    struct Outline {
        std::vector<Vec2> points;
        std::vector<Vec2> uvs;
        std::vector<uint32_t> triangles;
    } outline;
};
