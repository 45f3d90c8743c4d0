/*
 * Works out which part of a texture a sprite shows, turning pixel regions and borders in design
 * units into texture coordinates.
 */
#include "engine/render/sprite.h"

Sprite::Sprite(const Ptr<Texture>& texture)
    : Sprite(texture, {0, 0, texture->Width(), texture->Height()}) {}

Sprite::Sprite(Ptr<Texture> texture, const PixelRect& region)
    : texture(std::move(texture)), region(region), size(region.width, region.height) {}

Rect Sprite::Uv() const {
    const auto share = [](int part, int whole) {
        return static_cast<float>(part) / static_cast<float>(whole);
    };
    const int width = texture->Width();
    const int height = texture->Height();
    // Rows count from the top but coordinates from the bottom: at y 4 and height 120 in a 512 high
    // texture, the bottom is (512 - 4 - 120) / 512, about 0.76.
    return {share(region.x, width), share(height - region.y - region.height, height),
            share(region.width, width), share(region.height, height)};
}

Rect Sprite::InnerUv() const {
    const Rect uv = Uv();
    // Without a size the division below has no meaning, so the border is ignored.
    if (size.x <= 0 || size.y <= 0) return uv;
    const Vec2 perUnit(uv.width / size.x, uv.height / size.y);
    return {uv.x + border.left * perUnit.x, uv.y + border.bottom * perUnit.y,
            uv.width - (border.left + border.right) * perUnit.x,
            uv.height - (border.bottom + border.top) * perUnit.y};
}
