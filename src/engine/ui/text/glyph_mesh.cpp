/*
 * Turns arranged characters into textured quads, then lays tinted copies of them underneath as
 * shadow and outline. AddLetters fills the mesh and hands back the atlas page; Decorate runs later
 * on the same mesh, so whatever changed the letters in between carries over into the copies. Both
 * depend on TextDecor::Reach, because the quads must already be wide enough for the outline that
 * is added afterwards.
 */
#include "engine/ui/text/glyph_mesh.h"

#include "base/numbers.h"
#include "engine/scene/fields.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

void TextDecor::Describe(Fields& fields) {
    fields("outline", outline)("outlineWidth", outlineWidth);
    fields("shadow", shadow)("shadowOffset", shadowOffset);
}

// An outlineWidth of 0.3 counts as 0.16 and a negative one as 0, which keeps the margin within
// what the distance field can show.
float TextDecor::Reach() const {
    return outline ? num::Clamp(outlineWidth, 0, kWidestOutline) : 0;
}

namespace glyph_mesh {
namespace {

/// In ems: room for the smoothed edge of small letters.
constexpr float kFringe = 0.05f;

static_assert((TextDecor::kWidestOutline + kFringe) * DistanceField::kTexelsPerEm <
              Texture::kDistanceReach);

/// False when the atlas ran out of room, and some letters are missing.
bool TryAddLetters(UiMesh& mesh, const TextLayout& layout, Color color, float margin) {
    for (const PlacedCharacter& letter : layout.characters) {
        if (!letter.IsDrawn()) continue;
        // Giving up here leaves the letters so far in the mesh, and the caller has to clear them.
        const GlyphAtlas::Entry* entry = GlyphAtlas::Instance().Place(letter.glyph);
        if (!entry) return false;

        // Maps a point to ems from the pen, then to a share of the entry's area, then into its uv.
        // With the pen at 10, size 20 and an area 0.5 wide from 0.1, x = 17 gives 0.35 - 0.1 =
        // 0.25, half the width.
        const auto uvAt = [&](Vec2 point) {
            const Vec2 inField = (point - letter.pen) / letter.size - entry->area.Min();
            const Vec2 share(inField.x / entry->area.width, inField.y / entry->area.height);
            return entry->uv.Min() + entry->uv.Size() * share;
        };
        const Vec2 rim = Vec2(margin, margin) * letter.size;
        const Vec2 low = letter.ink.Min() - rim;
        const Vec2 high = letter.ink.Max() + rim;
        // A letter's own color replaces the text's, but the alphas multiply, so fading the text
        // fades it too.
        mesh.AddQuad(Rect::FromCorners(low, high), Rect::FromCorners(uvAt(low), uvAt(high)),
                     letter.color ? letter.color->WithAlpha(letter.color->a * color.a) : color);
    }
    return true;
}

void AddLayer(UiMesh& mesh, const UiMesh& letters, Color color, float reach, Vec2 offset) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (const Vertex& vertex : letters.vertices) {
        // It fades faster than the letter, or it would show through it.
        const float fade = vertex.color.a * vertex.color.a;
        mesh.vertices.push_back({vertex.position + Vec3(offset), vertex.uv,
                                 color.WithAlpha(color.a * fade),
                                 reach * DistanceField::kTexelsPerEm});
    }
    // Indices count from the layer's own first vertex, as the mesh may already hold another layer.
    for (const uint32_t index : letters.indices) mesh.indices.push_back(first + index);
}

}  // namespace

Ptr<Texture> AddLetters(UiMesh& mesh, const TextLayout& layout, Color color,
                        const TextDecor& decor) {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    bool roomToGrow = true;
    // Each retry starts from an empty mesh, so no uv from before the page turn survives. Once
    // TurnPage returns false, one last try is kept even if letters are missing.
    while (!TryAddLetters(mesh, layout, color, decor.Reach() + kFringe) && roomToGrow) {
        roomToGrow = atlas.TurnPage();
        mesh.Clear();
    }
    return atlas.Page();
}

void Decorate(UiMesh& mesh, const TextDecor& decor, float fontSize) {
    if (!decor.outline && !decor.shadow) return;
    // The letters are taken out and put back last, since later triangles are drawn over earlier
    // ones.
    const UiMesh letters = std::exchange(mesh, {});
    if (decor.shadow) {
        AddLayer(mesh, letters, *decor.shadow, decor.Reach(), decor.shadowOffset * fontSize);
    }
    if (decor.outline) AddLayer(mesh, letters, *decor.outline, decor.Reach(), {});

    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), letters.vertices.begin(), letters.vertices.end());
    for (const uint32_t index : letters.indices) mesh.indices.push_back(first + index);
}

}  // namespace glyph_mesh
