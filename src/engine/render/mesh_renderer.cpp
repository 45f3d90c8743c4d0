/*
 * Queues a mesh once for each of its materials, with a soft blob shadow ahead of it when it has a
 * radius, and finds the world box around its vertices. A plain mesh is placed by its node's matrix
 * alone, while a jointed one also brings a matrix for each bone. An all-zero matrix marks a bone
 * to hide. Drawing and bounds both take their matrices from `BonePoses`, so hidden vertices are
 * left out of the box as well.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/draw_queue.h"
#include "engine/render/quads.h"
#include "engine/render/shapes.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(MeshRenderer);
REGISTER_COMPONENT(SkinnedMeshRenderer);

namespace {

constexpr Color kShadowColor{0.08f, 0.07f, 0.22f, 0.34f};
constexpr float kShadowLift = 0.015f;      // keeps it clear of the floor
constexpr float kShadowFadeHeight = 8.0f;  // where it is down to half its size and strength

}  // namespace

void MeshRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("mesh", mesh)("color", color)("shadowRadius", shadowRadius);
}

void MeshRenderer::Draw(DrawQueue& queue) {
    if (mesh) DrawMesh(queue, {});
}

void MeshRenderer::DrawMesh(DrawQueue& queue, std::span<const Mat4> bones) {
    if (shadowRadius > 0) DrawShadow(queue);
    for (const Ptr<Material>& material : SharedMaterials()) {
        queue.AddMesh({*mesh, *material, Node()->WorldMatrix(), color, bones}, Key());
    }
}

void MeshRenderer::DrawShadow(DrawQueue& queue) const {
    const SceneObject& node = *Node();
    // In the interface the shadow keeps the model's own position and turn; in the world it is laid
    // level on the ground.
    const bool inInterface = sortingLayer == SortingLayer::UI || queue.IsPlaced(*this);
    Vec3 center = node.Position();
    Quat ground = node.Rotation();
    float share = 1;
    if (!inInterface) {
        // With a radius of 0.5, a node below y = -0.5 has no shadow; between there and 0 it counts
        // as standing on the ground.
        if (center.y < -shadowRadius) return;  // burrowed
        // 1 at the ground, 0.5 at a height of 8, a third at 16. It scales both the radius and the
        // opacity.
        share = 1 / (1 + std::max(center.y, 0.0f) / kShadowFadeHeight);
        center.y = kShadowLift;
        ground = {};
    }
    const float radius = shadowRadius * std::abs(node.WorldScale().x) * share;
    const float opacity = color.a * SharedMaterial()->Resolve().tint.a * share;
    Mat4 plane = PoseMatrix(center, ground, Vec3::One());
    // The pieces are laid out in x and y. Swapping these two axes sends their y along the ground's
    // z, so the blob lies flat instead of standing up.
    std::swap(plane[1], plane[2]);  // on the ground
    // One builder serves the shadows of this boot, so it must be emptied first, or the last
    // shadow's pieces would be drawn again.
    Quads& quads = PerBoot<Quads>();
    quads.Clear();
    const shapes::Placing placing{Rect::FromCorners(Vec2(-radius, -radius), Vec2(radius, radius)),
                                  plane, kShadowColor.WithAlpha(kShadowColor.a * opacity)};
    Texture* const texture = shapes::AddPieces(quads, Shape::Blob, placing, queue, true);
    Geometry geometry = quads.ToGeometry(texture);
    geometry.transform = plane;
    if (!geometry.texture) geometry.material = Material::Default("Glow").Get();
    // World shadows sort in a layer of their own, by their place on the ground rather than the
    // model's height.
    queue.AddWorld(geometry, inInterface ? Key() : SortKey{SortingLayer::Shadow}, center);
}

void SkinnedMeshRenderer::Describe(Fields& fields) {
    MeshRenderer::Describe(fields);
    fields("bones", bones);
}

namespace {

/// The poses of a jointed mesh's bones; a missing or hidden bone's is all zeros.
std::vector<Mat4> BonePoses(const Mesh& mesh, const std::vector<Ref<SceneObject>>& bones) {
    // Sized by the mesh, not by `bones`: surplus bones are ignored, and those the list lacks keep
    // their zeros.
    std::vector<Mat4> poses(mesh.BoneBounds().size(), Mat4(0));
    for (size_t i = 0; i < std::min(poses.size(), bones.size()); ++i) {
        if (bones[i] && bones[i]->ActiveInHierarchy()) poses[i] = bones[i]->WorldMatrix();
    }
    return poses;
}

}  // namespace

void SkinnedMeshRenderer::Draw(DrawQueue& queue) {
    if (!mesh) return;
    // Without bones the node's own matrix places the whole mesh.
    if (bones.empty()) return DrawMesh(queue, {});
    DrawMesh(queue, BonePoses(*mesh, bones));
}

std::optional<Bounds> SkinnedMeshRenderer::WorldBounds() const {
    if (!mesh || bones.empty()) return MeshRenderer::WorldBounds();
    return BoundsOf(BonePoses(*mesh, bones));
}

std::optional<Bounds> MeshRenderer::WorldBounds() const {
    if (!mesh) return {};
    // The node's matrix is repeated for each bone, so that vertices of bones past the first count
    // too.
    return BoundsOf(
        std::vector(std::max<size_t>(mesh->BoneBounds().size(), 1), Node()->WorldMatrix()));
}

std::optional<Bounds> MeshRenderer::BoundsOf(std::span<const Mat4> poses) const {
    std::optional<Vec3> low, high;
    for (const MeshVertex& vertex : mesh->Vertices()) {
        const size_t bone = static_cast<size_t>(vertex.bone);
        // A pose that places anything has 1 in this element, so 0 is enough to tell a hidden bone.
        // Its vertices would otherwise distort the box.
        if (bone >= poses.size() || poses[bone][3][3] == 0) continue;  // a hidden bone's
        const Vec3 point = MultiplyPoint(poses[bone], vertex.position);
        if (!low) low = high = point;
        for (int axis = 0; axis < 3; ++axis) {
            (*low)[axis] = std::min((*low)[axis], point[axis]);
            (*high)[axis] = std::max((*high)[axis], point[axis]);
        }
    }
    if (!low) return {};
    // Centre and half size: from 2 to 6 along an axis gives 4 and 2.
    return Bounds{(*low + *high) * 0.5f, (*high - *low) * 0.5f};
}
