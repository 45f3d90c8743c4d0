/*
 * Holds triangles as shared vertices with indices, and converts them to and from a plain list of
 * three vertices each, for code that changes whole triangles.
 */
#include "engine/ui/ui_mesh.h"

#include <numeric>

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
}

void UiMesh::AddQuad(const Rect& area, const Rect& uv, Color color) {
    const auto first = static_cast<uint32_t>(vertices.size());
    for (Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        vertices.push_back(
            {Vec3(area.Min() + area.Size() * corner), uv.Min() + uv.Size() * corner, color});
    }
    // Counting from first lets quads follow one another: the second quad gets 5, 6, 7 and 7, 4, 5.
    AddTriangle(first + 1, first + 2, first + 3);
    AddTriangle(first + 3, first, first + 1);
}

void UiMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

std::vector<Vertex> UiMesh::Triangles() const {
    std::vector<Vertex> triangles;
    triangles.reserve(indices.size());
    // An index without a vertex throws here.
    for (uint32_t index : indices) triangles.push_back(vertices.at(index));
    return triangles;
}

void UiMesh::SetTriangles(std::vector<Vertex> triangles) {
    vertices = std::move(triangles);
    indices.resize(vertices.size());
    std::iota(indices.begin(), indices.end(), 0u);
}
