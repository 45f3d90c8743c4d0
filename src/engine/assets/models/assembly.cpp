#include "engine/assets/models/assembly.h"

#include "engine/assets/asset_kind.h"
#include "engine/assets/models/primitives.h"
#include "engine/assets/source/entries.h"

namespace {

constexpr int kMostSides = 64;
constexpr int kMostCopies = 64;
// Faces that meet at less than this look like one curved surface.
constexpr float kCreaseDegrees = 50;

Mat4 Flip(size_t axis) {
    Mat4 flip(1);
    flip[static_cast<int>(axis)][static_cast<int>(axis)] = -1;
    return flip;
}

/// The poses, within its group, of a shape and of the copies that `mirror` and `around` ask for.
std::vector<Mat4> ReadPoses(Entries& shape) {
    std::vector<Mat4> poses{PoseMatrix(shape.Get("at", Vec3()),
                                       Quat::Euler(shape.Get("turn", Vec3())),
                                       shape.Get("scale", Vec3::One()))};
    if (const DataNode* mirror = shape.Find("mirror")) {
        for (const char axis : mirror->AsText()) {
            const size_t index = std::string_view("xyz").find(axis);
            if (index == std::string_view::npos) mirror->Fail("expected axes, such as x or xz");
            for (const Mat4& pose : std::vector(poses)) poses.push_back(Flip(index) * pose);
        }
    }
    const int around = shape.Count("around", 1, 1, kMostCopies);
    std::vector<Mat4> all;
    for (int step = 0; step < around; ++step) {
        const Mat4 turn = PoseMatrix({}, Quat::Euler(0, 360.f * step / around, 0), Vec3::One());
        for (const Mat4& pose : poses) all.push_back(turn * pose);
    }
    return all;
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
    AddShape(shapes, {.pose = flipped ? Flip(0) : Mat4(1), .bone = bone});
}

Ptr<Mesh> Assembly::TakeMesh() {
    return New<Mesh>(std::move(vertices), std::move(indices));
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
    style.sides = entries.Count("sides", outer.sides, 3, kMostSides);
    const std::vector<Mat4> poses = ReadPoses(entries);
    const DataNode* group = entries.Find("shapes");
    const auto solid = group ? std::nullopt : ReadPrimitive(entries, style.sides);
    entries.Finish();
    if (!group && !solid) shape.Fail("this names no primitive, such as box or sphere");

    for (const Mat4& pose : poses) {
        style.pose = outer.pose * pose;
        if (group) {
            AddShape(*group, style);
        } else {
            AddSolid(*solid, style);
        }
    }
}

void Assembly::AddSolid(const solids::Solid& solid, const Style& style) {
    const solids::Surface surface =
        solids::Shade(solid, style.pose, style.flat ? 1 : kCreaseDegrees);
    const auto first = static_cast<uint32_t>(vertices.size());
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
