#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"

class Material;
class Texture;

struct Vertex {
    Vec3 position;
    Vec2 uv;
    Color color;
    float grow = 0;  // with a distance texture: by how many of its pixels the shape is thickened
};

/// How a piece of geometry takes part in masking by shape. A mask is drawn with Push, then what it
/// holds with a depth one greater, then the mask again with Pop.
struct Stencil {
    enum class Op : uint8_t { Keep, Push, Pop };

    int depth = 0;  // masks around this piece, not counting its own
    Op op = Op::Keep;
    bool hidden = false;  // a Push that only masks; a Pop is never seen

    bool operator==(const Stencil&) const = default;
};

/// Triangles for one frame, seen from both sides. `DrawQueue` copies them at once.
struct Geometry {
    std::span<const Vertex> vertices;
    std::span<const uint32_t> indices;
    Mat4 transform = Mat4(1);  // to world space
    Color tint;
    Texture* texture = nullptr;          // null: the material's, or plain white
    const Material* material = nullptr;  // null: the "Sprite" shader
    std::optional<Rect> clip;            // in world x and y
    Stencil stencil;
};
