#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/gpu_slot.h"
#include "engine/scene/asset.h"

struct MeshVertex {
    Vec3 position;
    Vec3 normal{0, 1, 0};
    Vec2 uv;
    Color color;
    int bone = 0;       // index into a SkinnedMeshRenderer's bones; the position is local to it
    float outline = 1;  // share of the material's outline width; 0 for eyes, floors and trim
    float glow = 0;     // 1 ignores the light
};

/// Indexed triangles. The front of triangle (a, b, c) is the side Cross(b - a, c - a) points to.
class Mesh final : public Asset {
public:
    Mesh() = default;
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    /// A unit square in the xy plane that faces -z. Its vertices are bottom left, bottom right,
    /// top left, top right.
    static Ptr<Mesh> Quad();

    const std::vector<MeshVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    /// Throws when an index or a bone is out of range.
    void Set(std::vector<MeshVertex> newVertices, std::vector<uint32_t> newIndices);

    /// For each bone, a sphere in its space around its vertices; the radius is negative for a
    /// bone with none.
    struct Sphere {
        Vec3 center;
        float radius = -1;
    };
    const std::vector<Sphere>& BoneBounds() const { return boneBounds; }
    /// Whether the corners of each triangle share their normal, colour, glow and bone, so that
    /// the light is the same all over it.
    bool Faceted() const { return faceted; }

    static constexpr int kMaxBones = 64;

    GpuSlot gpu;

private:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Sphere> boneBounds;
    bool faceted = false;
};
