/*
 * Turns characters into pictures in two ways: colour bitmaps copied out of a font through
 * FreeType, and words set letter by letter from the typeface's distance fields. For words, a pen
 * moves along a roomy line, each letter with ink is stamped at it, and the spare room is cropped
 * away at the end.
 */
#include "engine/assets/sprites/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/render/texture.h"
#include "engine/text/typeface.h"

namespace glyphs {
namespace {

constexpr const char* kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

struct EmojiFont {
    EmojiFont() {
        FT_Library opened = nullptr;
        FT_Init_FreeType(&opened);
        library.reset(opened);
        // Size 0 is the first of the font's fixed bitmap sizes. If this throws, `library` is
        // already set and frees what was opened.
        if (FT_New_Face(opened, kEmojiFile, 0, &face) != 0 || FT_Select_Size(face, 0) != 0) {
            throw std::runtime_error(fmt::format("Cannot open {}", kEmojiFile));
        }
    }

    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library{nullptr, FT_Done_FreeType};
    FT_Face face = nullptr;  // ends with the library
};

/// Draws the letter whose pen is at `pen`, in pixels from the top left.
void Stamp(Raster& line, const DistanceField& field, Vec2 pen, float pixelsPerEm) {
    constexpr float kEdge = 128;
    const Raster texels = Raster::FromGray(field.texels.data(), field.width, field.height);
    const float pixelsPerTexel = pixelsPerEm / DistanceField::kTexelsPerEm;
    // Turns a step in the field's value into pixels, so that cover runs from 0 to 1 across one
    // pixel and is one half on the letter's edge.
    const float sharpness = 255 / kEdge * Texture::kDistanceReach * pixelsPerTexel;
    // The area is in ems with y up while rows run down, so its upper edge gives the top.
    const Vec2 corner = pen + Vec2(field.area.x, -field.area.Max().y) * pixelsPerEm;
    const int end = std::min<int>(line.Width(), corner.x + field.area.width * pixelsPerEm);
    for (int x = std::max<int>(0, corner.x); x < end; ++x) {
        for (int y = 0; y < line.Height(); ++y) {
            const Vec2 at = (Vec2(x + 0.5f, y + 0.5f) - corner) / pixelsPerTexel;
            const float cover = (texels.Sample({at.x, at.y}).a - kEdge / 255) * sharpness + 0.5f;
            // Keeping the larger cover lets the boxes of neighbouring letters overlap without one
            // wiping out or thickening the other.
            if (cover > line.At(x, y).a) line.At(x, y) = glm::vec4(std::min(cover, 1.f));
        }
    }
}

}  // namespace

std::optional<Raster> Emoji(char32_t character) {
    const FT_Face face = PerBoot<EmojiFont>().face;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Index 0 is FreeType's mark for a character that the font lacks.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0) return std::nullopt;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return std::nullopt;
    // The bitmap belongs to the face and lasts only until the next glyph is loaded, so its pixels
    // are copied here.
    return Raster::FromBgra(bitmap.buffer, static_cast<int>(bitmap.width),
                            static_cast<int>(bitmap.rows))
        .Cropped();
}

Raster Lettering(std::u32string_view letters, float pixelsPerEm) {
    // No letter is wider than an em and a half, nor reaches further up or down than this room.
    const int room = static_cast<int>(pixelsPerEm * 1.5f) + 1;
    Raster line(room * static_cast<int>(letters.size() + 1), room);
    // At 40 pixels to an em, room is 61 and the pen starts at (30, 44). The half room on the left
    // holds ink that reaches back past the pen.
    Vec2 pen(room / 2, pixelsPerEm * 1.1f);
    for (const char32_t letter : letters) {
        const Glyph glyph{letter, true};
        const GlyphMetrics metrics = Typeface::Instance().Metrics(glyph);
        // A letter without ink, such as a space, only moves the pen.
        if (metrics.ink.width > 0) Stamp(line, Typeface::Instance().Draw(glyph), pen, pixelsPerEm);
        pen.x += metrics.advance * pixelsPerEm;
    }
    return line.Cropped();
}

}  // namespace glyphs
