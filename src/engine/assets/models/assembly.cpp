#include "engine/assets/models/assembly.h"

#include <glm/common.hpp>

#include "engine/assets/asset_kind.h"
#include "engine/assets/models/primitives.h"
#include "engine/assets/source/entries.h"

namespace {

constexpr int kMostSides = 64;
constexpr int kFewestSides = 3;
/// Of the parts that a coarse mesh gives fewer sides, in the model's units: some 11 pixels where
/// a coarse mesh is drawn.
constexpr float kThickestCoarse = 0.1f;
// Faces that meet at less than this look like one curved surface.
constexpr float kCreaseDegrees = 50;

std::vector<Mat4> ReadPoses(Entries& shape) {
    const Mat4 pose = PoseMatrix(shape.Get("at", Vec3()), Quat::Euler(shape.Get("turn", Vec3())),
                                 shape.Get("scale", Vec3::One()));
    return ReadCopies(shape, pose, "xyz", [](float degrees) {
        return PoseMatrix({}, Quat::Euler(0, degrees, 0), Vec3::One());
    });
}

/// Half the middle one of a solid's three sizes along its own axes: how thick a long part is.
float Thickness(const solids::Solid& solid) {
    glm::vec3 low(INFINITY);
    glm::vec3 high(-INFINITY);
    for (const glm::vec3& point : solid.points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    std::array sizes{high.x - low.x, high.y - low.y, high.z - low.z};
    std::ranges::sort(sizes);
    return sizes[1] / 2;
}

Color Blend(const std::vector<Color>& colors, float share) {
    const float place = share * static_cast<float>(colors.size() - 1);
    const auto below = static_cast<size_t>(place);
    return Lerp(colors[below], colors[std::min(below + 1, colors.size() - 1)], place - below);
}

const bool registered = assets::AddKind<Mesh>({
    .suffixes = {".mesh"},
    .collection = "shapes",
    .fromEntry =
        [](const DataNode& source) {
            Assembly assembly;
            assembly.Add(source, 0, false);
            return assembly.TakeMesh();
        },
});

}  // namespace

void Assembly::Add(const DataNode& shapes, int bone, bool flipped) {
    AddShape(shapes, {.pose = PoseMatrix({}, {}, {flipped ? -1 : 1, 1, 1}), .bone = bone});
}

Ptr<Mesh> Assembly::TakeMesh() {
    // A coarse mesh is kept for as long as its model, and only where it spares a good share.
    constexpr size_t kMostKept = 3;  // quarters of the full mesh's triangles
    const bool kept = std::exchange(coarser, false) &&
                      coarse.indices.size() * 4 <= full.indices.size() * kMostKept;
    Ptr<Mesh> mesh = full.TakeMesh();
    if (kept) mesh->SetCoarse(coarse.TakeMesh());
    coarse = {};
    return mesh;
}

Ptr<Mesh> Assembly::Level::TakeMesh() {
    std::vector<float> depths = Depths();
    const std::optional<Mesh::Ball> ball = LoneBall(depths);
    parts.clear();
    auto mesh = New<Mesh>(std::move(vertices), std::move(indices), std::move(depths));
    if (ball) mesh->SetBall(*ball);
    return mesh;
}

std::optional<Mesh::Ball> Assembly::Level::LoneBall(const std::vector<float>& depths) const {
    // A corner of the hull moves out by up to its share over the sharpest mitre, 0.58, and may
    // be welded a little away; these leave room for both.
    constexpr float kHullReach = 2 * Mesh::kThinOutline;
    constexpr float kWelding = 0.001f;
    const Part* shown = nullptr;
    for (const Part& part : parts) {
        bool seen = false;
        for (size_t i = part.firstIndex; i < part.endIndex && !seen; i += 3) {
            float share = INFINITY;
            for (const uint32_t corner : std::span(&indices[i], 3)) {
                share = std::min(share, vertices[corner].outline);
            }
            seen = depths[i / 3] <= (share > 0 ? share * kHullReach + kWelding : 0);
        }
        if (!seen) continue;
        if (shown) return std::nullopt;
        shown = &part;
    }
    return shown ? shown->ball : std::nullopt;
}

std::vector<float> Assembly::Level::Depths() const {
    std::vector<float> depths(indices.size() / 3);
    for (const Part& part : parts) {
        for (size_t i = part.firstIndex; i < part.endIndex; i += 3) {
            for (const Part& other : parts) {
                if (&other == &part || other.bone != part.bone || !other.inside) continue;
                // A kernel is convex, so what holds the corners holds the triangle.
                float depth = INFINITY;
                for (const uint32_t corner : std::span(&indices[i], 3)) {
                    const Vec3& at = vertices[corner].position;
                    depth = std::min(depth, other.inside->Depth({at.x, at.y, at.z}));
                }
                depths[i / 3] = std::max(depths[i / 3], depth);
            }
        }
    }
    return depths;
}

void Assembly::AddShape(const DataNode& shape, const Style& outer) {
    if (!shape.IsMap()) {
        for (const DataNode& each : shape.AsList()) AddShape(each, outer);
        return;
    }
    Entries entries(shape);
    Style style = outer;
    if (const DataNode* color = entries.Find("color")) style.colors = ReadColors(*color);
    style.outline = entries.Get("outline", outer.outline);
    style.glow = entries.Get("glow", outer.glow);
    style.flat = entries.Get("flat", outer.flat);
    style.sides = entries.Count("sides", outer.sides, kFewestSides, kMostSides);
    const std::vector<Mat4> poses = ReadPoses(entries);
    const DataNode* group = entries.Find("shapes");
    const auto solid = group ? std::nullopt : ReadPrimitive(entries, style.sides);
    // A thin part, such as a leg, an eye or a horn, takes the fewest sides that keep each copy
    // as near its round surface as a coarse mesh may stray. A thicker one keeps all its sides,
    // which would show along its edge as straight runs; and fewer sides never stray less, so a
    // part that strays further already has none to give.
    float largest = 0;
    for (const Mat4& pose : poses) {
        const Mat4 placed = outer.pose * pose;
        for (int axis = 0; axis < 3; ++axis) {
            largest = std::max(largest, ToVec3(placed[axis]).Length());
        }
    }
    const auto near = [&](const solids::Solid& each) {
        return each.stray * largest <= Mesh::kCoarseStray;
    };
    const bool thin = solid && Thickness(*solid) * largest <= kThickestCoarse;
    std::optional<solids::Solid> fewer;
    for (int sides = kFewestSides;
         thin && solid->stray > 0 && near(*solid) && !fewer && sides < style.sides; ++sides) {
        if (auto each = ReadPrimitive(entries, sides); near(*each)) fewer = std::move(each);
    }
    entries.Finish();
    if (!group && !solid) shape.Fail("this names no primitive, such as box or sphere");

    coarser |= fewer.has_value();
    for (const Mat4& pose : poses) {
        style.pose = outer.pose * pose;
        if (group) {
            AddShape(*group, style);
            continue;
        }
        full.AddSolid(*solid, style);
        if (fewer) {
            coarse.AddSolid(*fewer, style);
        } else {
            coarse.AddLastOf(full);
        }
    }
}

void Assembly::Level::AddSolid(const solids::Solid& solid, const Style& style) {
    const solids::Surface surface =
        solids::Shade(solid, style.pose, style.flat ? 1 : kCreaseDegrees);
    const auto first = static_cast<uint32_t>(vertices.size());
    parts.push_back({.firstVertex = vertices.size(),
                     .firstIndex = indices.size(),
                     .endIndex = indices.size() + surface.indices.size(),
                     .bone = style.bone,
                     .inside = solids::Kernel::Of(surface),
                     .ball = BallOf(solid, style)});
    for (const solids::Surface::Corner& corner : surface.corners) {
        vertices.push_back({.position = ToVec3(corner.position),
                            .normal = ToVec3(corner.normal),
                            .uv = {corner.place.x, corner.place.z},
                            .color = Blend(style.colors, corner.place.y),
                            .bone = style.bone,
                            .outline = style.outline,
                            .glow = style.glow});
    }
    for (const uint32_t index : surface.indices) indices.push_back(first + index);
}

void Assembly::Level::AddLastOf(const Level& other) {
    const Part& last = other.parts.back();
    Part& part = parts.emplace_back(last);
    part.firstVertex = vertices.size();
    part.firstIndex = indices.size();
    part.endIndex = indices.size() + (last.endIndex - last.firstIndex);
    vertices.insert(vertices.end(),
                    other.vertices.begin() + static_cast<ptrdiff_t>(last.firstVertex),
                    other.vertices.end());
    for (size_t i = last.firstIndex; i < last.endIndex; ++i) {
        indices.push_back(
            static_cast<uint32_t>(other.indices[i] - last.firstVertex + part.firstVertex));
    }
}

std::optional<Mesh::Ball> Assembly::BallOf(const solids::Solid& solid, const Style& style) {
    if (solid.sphereRadius <= 0 || style.flat || style.colors.size() > 2 ||
        !ScalesEvenly(style.pose)) {
        return std::nullopt;
    }
    const float scale = ToVec3(style.pose[1]).Length();
    return Mesh::Ball{.center = ToVec3(style.pose[3]),
                      .radius = solid.sphereRadius * scale,
                      .up = ToVec3(style.pose[1]) / scale,
                      .low = style.colors.front(),
                      .high = style.colors.back(),
                      .glow = style.glow,
                      .outline = style.outline};
}
