#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

/// A vertex in world space with a premultiplied colour, whose alpha is 0 when it only adds light.
struct StreamVertex {
    Vec3 position;
    Vec2 uv;
    std::array<uint8_t, 4> color;
    float grow = 0;
};

/// A box on the screen, which spans -1 to 1 both ways.
struct ScreenBounds {
    float minX = 1e30f;
    float minY = 1e30f;
    float maxX = -1e30f;
    float maxY = -1e30f;

    void Include(const ScreenBounds& other);
    void Intersect(const ScreenBounds& other);
    bool Empty() const { return !(minX <= maxX && minY <= maxY); }
    bool operator==(const ScreenBounds&) const = default;
};

constexpr ScreenBounds kWholeScreen{-1, -1, 1, 1};

/// The top three rows of a matrix.
using AffineRows = std::array<Vec4, 3>;

/// What may differ between the copies of a mesh in one draw call.
struct MeshInstance {
    /// A skinned mesh is placed by its bones instead, and the first row's x gives where they
    /// begin among the bones of its call.
    AffineRows transform;
    Color tint;
    Color emission;  // alpha is 1 when additive
    Color rim;       // alpha is the strength
    Color outline;   // alpha is the width
    Color silhouette;
};

/// Which of a mesh's triangles a call draws. The body is what the mesh's own parts do not enclose.
enum class MeshPart : uint8_t {
    Whole,        // the body, and the outline's hull after it
    Body,         // without the outline
    Outline,      // the hull alone, for an outline up to `Mesh::kThinOutline` wide
    WideOutline,  // the whole hull, for any outline
    Faceted,      // the body's faceted triangles, lit at their corners
    Smooth,       // the body's other triangles
    All,          // every triangle, for a program that may show what is inside
    Ball,         // the mesh's lone sphere and its outline, worked out at each pixel of a square
};

/// What one draw call cannot vary.
struct DrawState {
    ShaderProgram program = ShaderProgram::Unlit;
    Texture* texture = nullptr;
    Texture* secondTexture = nullptr;
    Mesh* mesh = nullptr;  // null for stream vertices
    bool skinned = false;
    bool mirrored = false;
    MeshPart part = MeshPart::Body;
    /// The camera sees each bone of it from above (`Mesh::SeenFromAbove`), so that the body and
    /// the thin outline leave out what faces down too steeply ever to face it.
    bool fromAbove = false;
    bool rim = false;  // glows at its edge
    bool blend = true;
    bool depthTest = false;
    bool depthWrite = false;
    Stencil stencil;
    std::optional<ScreenBounds> clip;
    std::array<float, 4> uvTransform{1, 1, 0, 0};
    std::array<float, 4> parameters{};

    bool IsOutline() const { return part == MeshPart::Outline || part == MeshPart::WideOutline; }
    bool operator==(const DrawState&) const = default;
};

/// One draw call.
struct Batch {
    DrawState state;
    uint32_t first = 0;  // in `indices`, or in `instances` for a mesh
    uint32_t count = 0;
    uint32_t firstBone = 0;  // in `bones`, for a skinned mesh
    uint32_t boneCount = 0;  // of all its copies together
    bool clearDepthFirst = false;
};

/// Everything one camera draws, sorted and batched. It points at textures and meshes without
/// owning them, so it is good for this frame only.
struct DrawList {
    Mat4 view = Mat4(1);
    Mat4 viewProjection = Mat4(1);
    /// Where rays leave from: the camera's place, with w 1, or for a parallel projection the
    /// way it looks, with w 0.
    std::array<float, 4> eye{0, 0, 1, 0};
    std::vector<StreamVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<MeshInstance> instances;
    std::vector<AffineRows> bones;
    std::vector<Batch> batches;

    /// One triangle over the whole target, with the texture's corners at the target's.
    static DrawList Covering(const DrawState& state);
};
