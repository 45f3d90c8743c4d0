#pragma once

#include <vector>

#include "engine/render/geometry.h"

/// The triangles of one graphic, in its object's space.
struct UiMesh {
    void Clear();
    /// Its vertices run clockwise from the bottom left; in `Triangles` they are top left, top
    /// right, bottom right, bottom right, bottom left, top left.
    void AddQuad(const Rect& area, const Rect& uv, Color color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

    /// Three vertices to a triangle, none shared.
    std::vector<Vertex> Triangles() const;
    void SetTriangles(std::vector<Vertex> triangles);

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};
