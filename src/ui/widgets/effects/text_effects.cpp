/*
 * Recolours and copies the vertices of interface text to make gradients, outlines and drop
 * shadows, and swaps the material of a graphic to grey it. Each mesh effect takes its own list of
 * the mesh's triangles, changes it and hands it back with SetTriangles. Gradients repaint vertices
 * in place by height, while shadows lengthen the list through CastShadow, at offsets that
 * ScaledOffset ties to the font size. Where one effect does both, the gradient must come first.
 */
#include "ui/widgets/effects/text_effects.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/ui/text/text.h"

namespace {

constexpr float kOffsetPerFontUnit = 0.02f;

std::array<int, 4> ToBytes(Color color) {
    const auto byte = [](float channel) {
        // Clamping first keeps a channel outside 0 to 1 within a byte; 0.5 becomes 127.5 and
        // rounds up to 128.
        return static_cast<int>(std::lround(std::clamp(channel, 0.f, 1.f) * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace

Color LerpBytes(Color from, Color to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const auto a = ToBytes(from);
    const auto b = ToBytes(to);
    std::array<int, 4> mixed;
    // Halfway from 255 to 0 is 127.5, cut to 127. As t is clamped, the result stays between the
    // two bytes.
    for (int i = 0; i < 4; ++i) mixed[i] = static_cast<int>(a[i] + (b[i] - a[i]) * t);
    return Color::Bytes(mixed[0], mixed[1], mixed[2], mixed[3]);
}

void PaintVerticalGradient(std::vector<Vertex>& triangles, Color top, Color bottom) {
    if (triangles.empty()) return;
    const auto [lowest, highest] = std::minmax_element(
        triangles.begin(), triangles.end(),
        [](const Vertex& a, const Vertex& b) { return a.position.y < b.position.y; });
    const float low = lowest->position.y;
    const float height = highest->position.y - low;
    for (Vertex& vertex : triangles) {
        // With heights from 10 to 30, a vertex at 15 gets t = 0.25, a quarter of the way from
        // bottom to top. A flat text has no height to divide by and takes the bottom colour.
        const float t = height > 0 ? (vertex.position.y - low) / height : 0;
        vertex.color = LerpBytes(bottom, top, t);
    }
}

namespace Ko::UI {

REGISTER_COMPONENT(KoTextColor);
REGISTER_COMPONENT(KoOutLine);
REGISTER_COMPONENT(KoTextColor3);
REGISTER_COMPONENT(GrayColor);

Vec2 ScaledOffset(Vec2 position, const Text* text) {
    // At font size 25 the factor is 0.5, so (0, -6) becomes (0, -3). Without a text the offset is
    // zero.
    return position * ((text ? text->FontSize() : 0) * kOffsetPerFontUnit);
}

void KoTextColor::Describe(Fields& fields) {
    fields("topColor", topColor)("bottomColor", bottomColor);
}

void KoTextColor::Modify(UiMesh& mesh) {
    std::vector<Vertex> triangles = mesh.Triangles();
    if (triangles.empty()) return;
    PaintVerticalGradient(triangles, topColor, bottomColor);
    mesh.SetTriangles(std::move(triangles));
}

void KoOutLine::Describe(Fields& fields) {
    ShadowEffect::Describe(fields);
    fields("shadowPosList", shadowPosList);
}

void KoOutLine::Modify(UiMesh& mesh) {
    std::vector<Vertex> triangles = mesh.Triangles();
    const Text* text = Node()->GetComponent<Text>().Get();
    triangles.reserve(triangles.size() * 5 * std::max<size_t>(shadowPosList.size(), 1));
    // The last block of one text's worth of vertices always holds the text as it was.
    size_t top = 0;
    for (const Vec2 position : shadowPosList) {
        const Vec2 offset = ScaledOffset(position, text);
        // A copy at (0, 0) would lie exactly under the text, so that entry gets only its corner
        // copies. The corner offsets are not scaled with the font.
        if (position != Vec2()) top = CastShadow(triangles, top, EffectColor(), offset);
        for (const Vec2 corner : Diagonals()) {
            top = CastShadow(triangles, top, EffectColor(), offset + corner);
        }
    }
    mesh.SetTriangles(std::move(triangles));
}

void KoTextColor3::Describe(Fields& fields) {
    ShadowEffect::Describe(fields);
    fields("topColor", topColor)("bottomColor", bottomColor)("shadowPosList", shadowPosList);
    fields("colorList", colorList)("middleoutline", middleoutline);
    fields("middleoutlineoffset", middleoutlineoffset);
}

void KoTextColor3::Modify(UiMesh& mesh) {
    std::vector<Vertex> triangles = mesh.Triangles();
    // Painted before any shadow is cast: later, the gradient would recolour the shadows and
    // measure its height across them too.
    PaintVerticalGradient(triangles, topColor, bottomColor);
    const Text* text = Node()->GetComponent<Text>().Get();
    triangles.reserve(triangles.size() * 5 * std::max<size_t>(shadowPosList.size(), 1));
    // Each pass doubles the whole list, so the shadows pile up behind all that came before.
    const auto pass = [&](Color color, Vec2 offset) { CastShadow(triangles, 0, color, offset); };
    for (size_t k = 0; k < shadowPosList.size(); ++k) {
        // Offsets add up, as each pass also copies the earlier shadows. With the default list at
        // font size 50, the third entry's (0, -6) moves the second's copy to 12 units below the
        // text.
        const Vec2 offset = ScaledOffset(shadowPosList[k], text);
        if (k == 0) {
            for (const Vec2 corner : Diagonals()) pass(EffectColor(), offset + corner);
        } else if (k == 1) {
            if (colorList.size() > 1) pass(colorList[1], offset);
            pass(middleoutline, middleoutlineoffset);
        } else if (k == 2) {
            if (colorList.size() > 2) pass(colorList[2], offset);
        }
    }
    mesh.SetTriangles(std::move(triangles));
}

void GrayColor::Describe(Fields& fields) {
    fields("hueMaterial", hueMaterial);
}

Graphic* GrayColor::TheGraphic() {
    if (!m_Graphic) m_Graphic = Node()->GetComponent<Graphic>();
    return m_Graphic.Get();
}

void GrayColor::OnEnabled() {
    Graphic* graphic = TheGraphic();
    if (!graphic) return;
    graphic->SetMaterial(hueMaterial);
    // The colour is copied once, on enabling; a later change of the graphic's colour is not
    // followed here.
    if (hueMaterial) hueMaterial->SetColor("_Color", graphic->GetColor());
}

void GrayColor::OnDisabled() {
    if (Graphic* graphic = TheGraphic()) graphic->SetMaterial(nullptr);
}

}  // namespace Ko::UI
