#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/geometry.h"

/// Builds geometry out of four-cornered pieces.
class Quads {
public:
    void Reserve(size_t count);
    /// Keeps the room for the next pieces.
    void Clear();
    /// `right` and `up` reach from the centre to the edges.
    void Add(Vec3 center, Vec3 right, Vec3 up, const Rect& uv, Color color);
    /// In the xy plane.
    void Add(const Rect& area, const Rect& uv, Color color);
    /// Joins two edges. A strip is a run of these.
    void Add(const Vertex& bottomLeft, const Vertex& topLeft, const Vertex& bottomRight,
             const Vertex& topRight);
    /// Pieces that share their corners, each corner sent once. A piece names its bottom left, top
    /// left, bottom right and top right corner by its place in `corners`.
    void Add(std::span<const Vertex> corners, std::span<const std::array<uint32_t, 4>> pieces);
    /// A strip: each edge, a bottom and a top corner, joined to the next as by the `Add` above.
    void AddStrip(std::span<const Vertex> edges);

    /// Good while this lasts unchanged.
    Geometry ToGeometry(Texture* texture) const;

private:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};
