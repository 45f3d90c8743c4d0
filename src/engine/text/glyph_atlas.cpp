#include "engine/text/glyph_atlas.h"

#include <algorithm>

const GlyphAtlas::Entry* GlyphAtlas::Place(Glyph glyph) {
    if (const auto known = entries.find(glyph.Key()); known != entries.end()) return &known->second;
    // Texts are drawn in this boot, so the fields of those still to come can be drawn ahead.
    Typeface::Instance().DrawAhead();

    const DistanceField field = Typeface::Instance().Draw(glyph);
    const int side = page->Width();
    if (shelf.width + field.width > side) shelf = {.y = shelf.y + shelf.height};
    if (shelf.y + field.height > side) return nullptr;

    // A field fades to nothing at its rim, so neighbours need no gap.
    const PixelRect place{shelf.width, shelf.y, field.width, field.height};
    page->Write(place, field.texels);
    shelf.width += field.width;
    shelf.height = std::max(shelf.height, field.height);

    const Vec2 corner(place.x, side - place.y - place.height);
    const auto scale = static_cast<float>(side);
    const Rect uv =
        Rect::FromCorners(corner / scale, (corner + Vec2(place.width, place.height)) / scale);
    return &(entries[glyph.Key()] = {field.area, uv});
}

bool GlyphAtlas::TurnPage() {
    const bool grows = page->Width() < kLargestSide;
    const int side = grows ? page->Width() * 2 : kLargestSide;
    page = New<Texture>(side, side, PixelFormat::Distance);
    entries.clear();
    shelf = {};
    return grows;
}
