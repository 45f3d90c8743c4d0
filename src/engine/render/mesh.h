#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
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
    /// `depths`, one for each triangle or none, tell how far each lies inside a closed part of the
    /// same mesh and bone, which no opaque drawing of it can show: the least distance of its
    /// corners from that part's faces, or 0 where none encloses it.
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
         std::vector<float> depths = {});

    /// A unit square in the xy plane that faces -z. Its vertices are bottom left, bottom right,
    /// top left, top right.
    static Ptr<Mesh> Quad();

    const std::vector<MeshVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    /// Throws when an index or a bone is out of range.
    void Set(std::vector<MeshVertex> newVertices, std::vector<uint32_t> newIndices,
             std::vector<float> newDepths = {});

    /// For each bone, a sphere in its space around its vertices; the radius is negative for a
    /// bone with none.
    struct Sphere {
        Vec3 center;
        float radius = -1;
    };
    const std::vector<Sphere>& BoneBounds() const { return boneBounds; }
    /// For each triangle, how deep it is enclosed; empty where none is.
    const std::vector<float>& Depths() const { return depths; }
    /// The triangles that are not enclosed, in the order of `Indices()`: an opaque surface, or
    /// one whose depth is drawn first, looks the same without the others.
    const std::vector<uint32_t>& ShownIndices() const { return shownIndices; }
    /// Of those, the triangles whose corners share their normal, colour, glow and bone, so that
    /// the light is the same all over each, and the others; both in the order of `Indices()`.
    const std::vector<uint32_t>& FacetedIndices() const { return facetedIndices; }
    const std::vector<uint32_t>& SmoothIndices() const { return smoothIndices; }
    /// The same three lists without the triangles that never face a camera that sees the mesh
    /// from above (see `HiddenFromAbove`), which a toon surface culls anyway.
    const std::vector<uint32_t>& ShownFromAbove() const { return shownFromAbove; }
    const std::vector<uint32_t>& FacetedFromAbove() const { return facetedFromAbove; }
    const std::vector<uint32_t>& SmoothFromAbove() const { return smoothFromAbove; }
    /// Whether faceted triangles make up most of its area, enclosed ones included, so that they
    /// are worth lighting apart.
    bool MostlyFaceted() const { return mostlyFaceted; }
    /// Whether any triangle has an outline at all three corners.
    bool Outlined() const { return outlined; }

    /// A sphere that is all an opaque drawing of the mesh shows, outline included, so that it can
    /// be worked out at each pixel of a square instead of drawn from its triangles. In the mesh's
    /// space; its colours run evenly from `low` at the bottom to `high` at the top.
    struct Ball {
        Vec3 center;
        float radius = 0;
        Vec3 up{0, 1, 0};  // of unit length
        Color low;
        Color high;
        float glow = 0;
        float outline = 0;  // its share of the material's outline width
    };
    const std::optional<Ball>& AsBall() const { return ball; }
    /// For the builder that knows its shapes. `Set` forgets it.
    void SetBall(const Ball& shown) { ball = shown; }

    /// The same model with fewer sides to its round parts, for where it stands small on the
    /// screen: none lies further than `kCoarseStray` within its round surface, in the units of
    /// its bones. Null where no part would have fewer.
    Mesh* Coarse() const { return coarse.Get(); }
    /// For the builder that knows its shapes. `Set` forgets it.
    void SetCoarse(Ptr<Mesh> fewerSides) { coarse = std::move(fewerSides); }
    /// Where a unit of its bones' spaces spans at most this many pixels, the coarse mesh lies
    /// within a pixel of the round surfaces, and so of the full mesh.
    static constexpr float kCoarsePixelsPerUnit = 110;
    static constexpr float kCoarseStray = 1 / kCoarsePixelsPerUnit;

    /// A camera sees a mesh from above when, in the space of each of its bones, the way to the
    /// camera climbs at least this much for each unit it runs level: tan 40°. The battle's camera
    /// looks down at 55°, and a model that only turns about the upright axis keeps that.
    static constexpr float kLeastRise = 0.839f;
    /// Whether a triangle faces down so steeply that no camera that sees it from above can see
    /// its front. On an outline's hull the corners move out by up to `width` along `push`, which
    /// tilts the triangle, and it must hold for every width up to that.
    static bool HiddenFromAbove(std::span<const Vec3, 3> corners,
                                std::span<const Vec3, 3> push = kUnmoved, float width = 0);
    /// Whether a parallel camera that looks along `forward` sees a mesh drawn with `pose` from
    /// above, with its faces wound as `mirrored` draws them. A pose of zeros hides what it moves.
    static bool SeenFromAbove(const Mat4& pose, const Vec3& forward, bool mirrored);

    static constexpr int kMaxBones = 64;
    /// The widest outline, in the mesh's units, whose hull may leave out what stays inside the
    /// body once pushed out: a material's own width, with room to spare.
    static constexpr float kThinOutline = 0.05f;

    GpuSlot gpu;

private:
    static constexpr Vec3 kUnmoved[3]{};

    void SortTriangles();

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<float> depths;
    std::vector<Sphere> boneBounds;
    std::vector<uint32_t> shownIndices;
    std::vector<uint32_t> facetedIndices;
    std::vector<uint32_t> smoothIndices;
    std::vector<uint32_t> shownFromAbove;
    std::vector<uint32_t> facetedFromAbove;
    std::vector<uint32_t> smoothFromAbove;
    bool mostlyFaceted = false;
    bool outlined = false;
    std::optional<Ball> ball;
    Ptr<Mesh> coarse;
};
