/*
 * Gathers vertices and triangle indices in two lists that `ToGeometry` hands out together. Each
 * addition puts its vertices behind those already there and counts its indices from that point, so
 * pieces can be mixed freely until `Clear`.
 */
#include "engine/render/quads.h"

void Quads::Reserve(size_t count) {
    // Room for the total, not for that many more: 10 pieces take 40 vertices and 60 indices.
    vertices.reserve(count * 4);
    indices.reserve(count * 6);
}

void Quads::Clear() {
    vertices.clear();
    indices.clear();
}

void Quads::Add(Vec3 center, Vec3 right, Vec3 up, const Rect& uv, Color color) {
    const Vec2 low = uv.Min();
    const Vec2 high = uv.Max();
    Add({center - right - up, low, color}, {center - right + up, {low.x, high.y}, color},
        {center + right - up, {high.x, low.y}, color}, {center + right + up, high, color});
}

void Quads::Add(const Rect& area, const Rect& uv, Color color) {
    // An empty or inverted area adds nothing.
    if (area.width <= 0 || area.height <= 0) return;
    Add(Vec3(area.Center()), {area.width / 2, 0, 0}, {0, area.height / 2, 0}, uv, color);
}

void Quads::Add(const Vertex& bottomLeft, const Vertex& topLeft, const Vertex& bottomRight,
                const Vertex& topRight) {
    // Must be taken before the insertion, while the size is still the place of the first new
    // vertex.
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {bottomLeft, topLeft, bottomRight, topRight});
    // After 4 vertices this gives 4, 5, 6 and 6, 5, 7: two triangles that share a diagonal and
    // wind the same way.
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
}

void Quads::Add(std::span<const Vertex> corners, std::span<const std::array<uint32_t, 4>> pieces) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    for (const auto& [bottomLeft, topLeft, bottomRight, topRight] : pieces) {
        indices.insert(indices.end(), {first + bottomLeft, first + topLeft, first + bottomRight,
                                       first + bottomRight, first + topLeft, first + topRight});
    }
}

void Quads::AddStrip(std::span<const Vertex> edges) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), edges.begin(), edges.end());
    // Six vertices, or three edges, make two pieces; a single edge makes none. Adding 3 on the
    // left, not subtracting it on the right, keeps an empty strip from wrapping below zero.
    for (uint32_t edge = first; edge + 3 < first + edges.size(); edge += 2) {
        indices.insert(indices.end(), {edge, edge + 1, edge + 2, edge + 2, edge + 1, edge + 3});
    }
}

Geometry Quads::ToGeometry(Texture* texture) const {
    return {.vertices = vertices, .indices = indices, .texture = texture};
}
