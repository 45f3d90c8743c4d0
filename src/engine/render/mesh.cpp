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
    depths = std::ranges::any_of(newDepths, [](float depth) { return depth > 0; })
                 ? std::move(newDepths)
                 : std::vector<float>();
    boneBounds = BoundsOf(vertices);
    ball.reset();
    SortTriangles();
    gpu.reset();
}

void Mesh::SortTriangles() {
    shownIndices.clear();
    facetedIndices.clear();
    smoothIndices.clear();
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
    }
    mostlyFaceted = facetedArea > smoothArea;
}
