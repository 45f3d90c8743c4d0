/*
 * Recolours or leans the vertices a graphic has already built. Each `Modify` reads the triangle
 * list from the mesh, changes it and puts it back, so effects on one graphic build on each other's
 * results. The colour setters mark the mesh dirty because a new colour reaches the vertices only
 * when `Modify` runs again.
 */
#include "ui/widgets/effects/gradient_effects.h"

#include <algorithm>

#include "ui/widgets/effects/text_effects.h"

REGISTER_COMPONENT(KoSlopeText);

namespace VuzavErizevo {

REGISTER_COMPONENT(Gradient);
REGISTER_COMPONENT(GradientText3Colors);

namespace {

/// A glyph's quad in the triangle stream: top left, top right, bottom right, bottom right,
/// bottom left, top left.
constexpr size_t kQuad = 6;

}  // namespace

void Gradient::Describe(Fields& fields) {
    fields("topColor", topColor)("bottomColor", bottomColor);
}

void Gradient::SetTopColor(Color value) {
    topColor = value;
    MarkMeshDirty();
}

void Gradient::SetBottomColor(Color value) {
    bottomColor = value;
    MarkMeshDirty();
}

void Gradient::Modify(UiMesh& mesh) {
    std::vector<Vertex> triangles = mesh.Triangles();
    if (triangles.empty()) return;
    PaintVerticalGradient(triangles, topColor, bottomColor);
    mesh.SetTriangles(std::move(triangles));
}

void GradientText3Colors::Describe(Fields& fields) {
    fields("topColor", topColor)("centerColor", centerColor)("bottomColor", bottomColor);
}

void GradientText3Colors::SetTopColor(Color value) {
    topColor = value;
    MarkMeshDirty();
}

void GradientText3Colors::SetCenterColor(Color value) {
    centerColor = value;
    MarkMeshDirty();
}

void GradientText3Colors::SetBottomColor(Color value) {
    bottomColor = value;
    MarkMeshDirty();
}

// Turns each six vertices into twelve: colour is blended between corners, so a third colour needs
// a row of vertices of its own at mid-height. Vertices past the last full six are dropped.
void GradientText3Colors::Modify(UiMesh& mesh) {
    const std::vector<Vertex> triangles = mesh.Triangles();
    std::vector<Vertex> cut;
    cut.reserve(triangles.size() * 2);
    for (size_t first = 0; first + kQuad <= triangles.size(); first += kQuad) {
        const Vertex& topLeft = triangles[first];
        const Vertex& topRight = triangles[first + 1];
        const Vertex& bottomRight = triangles[first + 2];
        const Vertex& bottomLeft = triangles[first + 4];
        // Only position and uv are averaged, which keeps the texture in place across the cut; the
        // other attributes come from the top left corner.
        const auto middle = [&](const Vertex& a, const Vertex& b) {
            Vertex made = topLeft;
            made.position = (a.position + b.position) * 0.5f;
            made.uv = (a.uv + b.uv) * 0.5f;
            return made;
        };
        const Vertex middleRight = middle(topRight, bottomRight);
        const Vertex middleLeft = middle(bottomLeft, topLeft);
        const Vertex quads[] = {topLeft,     topRight,    middleRight, middleRight,
                                middleLeft,  topLeft,     middleLeft,  middleRight,
                                bottomRight, bottomRight, bottomLeft,  middleLeft};
        for (size_t place = 0; place < std::size(quads); ++place) {
            Vertex vertex = quads[place];
            // Places 0, 1 and 5 lie on the top edge and 8, 9 and 10 on the bottom; the other six
            // lie on the cut.
            const bool top = place == 0 || place == 1 || place == 5;
            const bool bottom = place == 8 || place == 9 || place == 10;
            vertex.color = top ? topColor : bottom ? bottomColor : centerColor;
            cut.push_back(vertex);
        }
    }
    mesh.SetTriangles(std::move(cut));
}

}  // namespace VuzavErizevo

void KoSlopeText::Modify(UiMesh& mesh) {
    std::vector<Vertex> triangles = mesh.Triangles();
    if (triangles.empty()) return;
    // Counts on six vertices being one whole glyph; halves already cut by `GradientText3Colors`
    // would each lean separately.
    for (size_t first = 0; first + 6 <= triangles.size(); first += 6) {
        const auto begin = triangles.begin() + static_cast<std::ptrdiff_t>(first);
        const float bottom =
            std::min_element(begin, begin + 6, [](const Vertex& a, const Vertex& b) {
                return a.position.y < b.position.y;
            })->position.y;
        for (auto vertex = begin; vertex != begin + 6; ++vertex) {
            // The exact comparison works because `bottom` is copied from one of these vertices.
            // With a slope of 3, a glyph from y 10 to 20 has its vertices at 20 moved by 3.
            if (vertex->position.y != bottom) vertex->position.x += slope;
        }
    }
    mesh.SetTriangles(std::move(triangles));
}
