#include "engine/render/mesh.h"

#include <algorithm>
#include <stdexcept>

namespace {

std::vector<Mesh::Sphere> BoundsOf(const std::vector<MeshVertex>& vertices) {
    std::vector<Mesh::Sphere> spheres;
    std::array<float, Mesh::kMaxBones> counts{};
    for (const MeshVertex& vertex : vertices) {
        if (vertex.bone >= std::ssize(spheres)) spheres.resize(vertex.bone + 1);
        Vec3& mean = spheres[vertex.bone].center;
        mean += (vertex.position - mean) / ++counts[vertex.bone];
    }
    for (const MeshVertex& vertex : vertices) {
        Mesh::Sphere& sphere = spheres[vertex.bone];
        sphere.radius = std::max(sphere.radius, Distance(vertex.position, sphere.center));
    }
    return spheres;
}

bool LightAlike(const MeshVertex& a, const MeshVertex& b) {
    // Exactly, where Vec3's own comparison allows for rounding.
    const auto same = [](const Vec3& p, const Vec3& q) {
        return p.x == q.x && p.y == q.y && p.z == q.z;
    };
    return same(a.normal, b.normal) && a.color == b.color && a.glow == b.glow && a.bone == b.bone;
}

/// How far a normal leans from facing down steeply enough for `Mesh::HiddenFromAbove`: a view
/// from above sees the front only where this is positive. It grows in proportion to the normal.
float Lean(const Vec3& normal) {
    return normal.y * Mesh::kLeastRise + std::sqrt(normal.x * normal.x + normal.z * normal.z);
}

struct SharedQuad {
    static MeshVertex Corner(float u, float v) {
        return {
            .position = {u - 0.5f, v - 0.5f, 0}, .normal = {0, 0, -1}, .uv = {u, v}, .outline = 0};
    }

    Ptr<Mesh> mesh = New<Mesh>(std::vector{Corner(0, 0), Corner(1, 0), Corner(0, 1), Corner(1, 1)},
                               std::vector<uint32_t>{0, 2, 1, 1, 2, 3});
};

}  // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
           std::vector<float> depths) {
    Set(std::move(vertices), std::move(indices), std::move(depths));
}

Ptr<Mesh> Mesh::Quad() {
    return PerBoot<SharedQuad>().mesh;
}

void Mesh::Set(std::vector<MeshVertex> newVertices, std::vector<uint32_t> newIndices,
               std::vector<float> newDepths) {
    if (!newDepths.empty() && newDepths.size() * 3 != newIndices.size()) {
        throw std::invalid_argument("A mesh's depths are not one for each triangle");
    }
    if (newIndices.size() % 3 != 0 ||
        std::ranges::any_of(newIndices, [&](uint32_t i) { return i >= newVertices.size(); })) {
        throw std::invalid_argument("The indices are not triangles of the mesh's vertices");
    }
    if (std::ranges::any_of(newVertices,
                            [](auto& v) { return v.bone < 0 || v.bone >= kMaxBones; })) {
        throw std::invalid_argument(fmt::format("A mesh has at most {} bones", kMaxBones));
    }
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    // An assembly builds them a shape at a time, which leaves up to as much again unused.
    vertices.shrink_to_fit();
    indices.shrink_to_fit();
    depths = std::ranges::any_of(newDepths, [](float depth) { return depth > 0; })
                 ? std::move(newDepths)
                 : std::vector<float>();
    boneBounds = BoundsOf(vertices);
    ball.reset();
    coarse = {};
    SortTriangles();
    gpu.reset();
}

bool Mesh::HiddenFromAbove(std::span<const Vec3, 3> corners, std::span<const Vec3, 3> push,
                           float width) {
    // Towards the camera, c, climbs by at least kLeastRise·|c level|, so a normal n faces it,
    // n·c > 0, only where Lean(n) = n.y·kLeastRise + |n level| > 0. Moved out by w, the normal
    // is n0 + w·n1 + w²·n2: its y is that sum, and its level part is no longer than the sum of
    // theirs, so it leans no further than Lean(n0) + w·Lean(n1) + w²·Lean(n2), and the last two
    // are at their greatest at 0 or at the full width.
    const Vec3 edge1 = corners[1] - corners[0];
    const Vec3 edge2 = corners[2] - corners[0];
    const Vec3 move1 = push[1] - push[0];
    const Vec3 move2 = push[2] - push[0];
    const Vec3 normal = Cross(edge1, edge2);
    // A sliver's normal is mostly rounding, and it would draw next to nothing anyway.
    constexpr float kLeastShare = 0.01f;  // of the square on its longest side
    const float longest =
        std::max({edge1.SquaredLength(), edge2.SquaredLength(), (edge2 - edge1).SquaredLength()});
    if (normal.Length() < kLeastShare * longest) return false;
    const float lean = Lean(normal) +
                       std::max(width * Lean(Cross(edge1, move2) + Cross(move1, edge2)), 0.0f) +
                       std::max(width * width * Lean(Cross(move1, move2)), 0.0f);
    // With room for the rounding of the corners on their way to the screen, where a triangle
    // on the edge of facing the camera could turn either way.
    constexpr float kMargin = 0.1f;
    return lean < -kMargin * normal.Length();
}

bool Mesh::SeenFromAbove(const Mat4& pose, const Vec3& forward, bool mirrored) {
    const Vec3 x = ToVec3(pose[0]);
    const Vec3 y = ToVec3(pose[1]);
    const Vec3 z = ToVec3(pose[2]);
    const float determinant = Dot(x, Cross(y, z));
    if (determinant == 0) {
        // Exactly, where Vec3's own comparison allows for rounding.
        return std::ranges::all_of(std::array{x, y, z}, [](const Vec3& axis) {
            return axis.x == 0 && axis.y == 0 && axis.z == 0;
        });
    }
    if ((determinant < 0) != mirrored) return false;
    // Towards the camera in the pose's own space, but for a positive factor: the inverse's rows
    // are these cross products over the determinant.
    const Vec3 back = forward * (determinant < 0 ? 1.0f : -1.0f);
    const Vec3 local{Dot(Cross(y, z), back), Dot(Cross(z, x), back), Dot(Cross(x, y), back)};
    return local.y > 0 && local.y >= kLeastRise * std::sqrt(local.x * local.x + local.z * local.z);
}

void Mesh::SortTriangles() {
    shownIndices.clear();
    facetedIndices.clear();
    smoothIndices.clear();
    shownFromAbove.clear();
    facetedFromAbove.clear();
    smoothFromAbove.clear();
    outlined = false;
    float facetedArea = 0;
    float smoothArea = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const MeshVertex* corners[] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                       &vertices[indices[i + 2]]};
        const float area = Cross(corners[1]->position - corners[0]->position,
                                 corners[2]->position - corners[0]->position)
                               .Length();
        const bool faceted =
            LightAlike(*corners[0], *corners[1]) && LightAlike(*corners[0], *corners[2]);
        (faceted ? facetedArea : smoothArea) += area;
        outlined |= std::ranges::all_of(corners, [](auto* c) { return c->outline > 0; });
        if (!depths.empty() && depths[i / 3] > 0) continue;
        const auto triangle = indices.begin() + static_cast<ptrdiff_t>(i);
        for (auto* into : {&shownIndices, faceted ? &facetedIndices : &smoothIndices}) {
            into->insert(into->end(), triangle, triangle + 3);
        }
        const Vec3 places[] = {corners[0]->position, corners[1]->position, corners[2]->position};
        if (HiddenFromAbove(places)) continue;
        for (auto* into : {&shownFromAbove, faceted ? &facetedFromAbove : &smoothFromAbove}) {
            into->insert(into->end(), triangle, triangle + 3);
        }
    }
    mostlyFaceted = facetedArea > smoothArea;
    // The lists grew a triangle at a time; a model keeps them for as long as it is loaded.
    for (auto* list : {&shownIndices, &facetedIndices, &smoothIndices, &shownFromAbove,
                       &facetedFromAbove, &smoothFromAbove}) {
        list->shrink_to_fit();
    }
}
