#pragma once

#include <unordered_map>

#include "engine/render/texture.h"
#include "engine/text/typeface.h"

/// Keeps the distance field of each glyph in use on one texture, so that all texts share a draw
/// call and one field serves every size, scale and outline. A full page is replaced by a larger,
/// empty one; a mesh that was built on the old page holds on to it until it is built again.
class GlyphAtlas : public Singleton<GlyphAtlas> {
public:
    struct Entry {
        Rect area;  // in ems from the pen
        Rect uv;
    };

    const Ptr<Texture>& Page() const { return page; }
    /// Null when the glyph is not on the page, and the page has no room for it.
    const Entry* Place(Glyph glyph);
    /// Begins an empty page. False when the last one was already as large as a page can be.
    bool TurnPage();

private:
    static constexpr int kFirstSide = 1024;
    static constexpr int kLargestSide = 4096;

    Ptr<Texture> page = New<Texture>(kFirstSide, kFirstSide, PixelFormat::Distance);
    std::unordered_map<uint32_t, Entry> entries;
    PixelRect shelf;  // the filled part of the row that is being filled
};
