#pragma once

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

    /// Good while this lasts unchanged.
    Geometry ToGeometry(Texture* texture) const;

private:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};
