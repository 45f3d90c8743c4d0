/*
 * Adds tinted, shifted copies of a graphic's triangles in front of the originals in the vertex
 * list, so that the graphic is drawn over them. Changing a colour or distance marks the graphic's
 * mesh for rebuilding, which runs `Modify` again.
 */
#include "engine/ui/mesh_effect.h"

#include "engine/ui/graphic.h"

REGISTER_COMPONENT(ShadowEffect);
REGISTER_COMPONENT(OutlineEffect);

void MeshEffect::MarkMeshDirty() {
    if (const auto graphic = Node()->GetComponent<Graphic>()) graphic->MarkMeshDirty();
}

void ShadowEffect::Describe(Fields& fields) {
    fields("color", effectColor)("distance", effectDistance)("useGraphicAlpha", useGraphicAlpha);
}

void ShadowEffect::Modify(UiMesh& mesh) {
    std::vector<Vertex> triangles = mesh.Triangles();
    CastShadow(triangles, 0, effectColor, effectDistance);
    mesh.SetTriangles(std::move(triangles));
}

void ShadowEffect::SetEffectColor(Color value) {
    effectColor = value;
    MarkMeshDirty();
}

void ShadowEffect::SetEffectDistance(Vec2 value) {
    effectDistance = value;
    MarkMeshDirty();
}

// With 6 vertices and `first` at 0 the list grows to 12: 0 to 5 become the shadow, 6 to 11 hold
// the originals, and 6 is returned. The resize comes before any reference is taken, since it can
// move the vertices.
size_t ShadowEffect::CastShadow(std::vector<Vertex>& triangles, size_t first, Color color,
                                Vec2 offset) const {
    const size_t end = triangles.size();
    triangles.resize(2 * end - first);
    for (size_t index = first; index < end; ++index) {
        Vertex& vertex = triangles[index];
        triangles[end + index - first] = vertex;
        vertex.position += Vec3(offset);
        vertex.color = useGraphicAlpha ? color.WithAlpha(color.a * vertex.color.a) : color;
    }
    return end;
}

std::array<Vec2, 4> ShadowEffect::Diagonals() const {
    const auto [x, y] = effectDistance;
    return {Vec2(x, y), Vec2(x, -y), Vec2(-x, y), Vec2(-x, -y)};
}

void OutlineEffect::Modify(UiMesh& mesh) {
    std::vector<Vertex> triangles = mesh.Triangles();
    size_t top = 0;
    // Each pass starts at the untouched copy left by the last one, so shadows are never shadowed
    // themselves. Six vertices end as 30, with the graphic in the last six.
    for (Vec2 offset : Diagonals()) top = CastShadow(triangles, top, EffectColor(), offset);
    mesh.SetTriangles(std::move(triangles));
}
