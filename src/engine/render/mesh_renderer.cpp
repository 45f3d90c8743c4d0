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
    const bool inInterface = sortingLayer == SortingLayer::UI || queue.IsPlaced(*this);
    Vec3 center = node.Position();
    Quat ground = node.Rotation();
    float share = 1;
    if (!inInterface) {
        if (center.y < -shadowRadius) return;  // burrowed
        share = 1 / (1 + std::max(center.y, 0.0f) / kShadowFadeHeight);
        center.y = kShadowLift;
        ground = {};
    }
    const float radius = shadowRadius * std::abs(node.WorldScale().x) * share;
    const float opacity = color.a * SharedMaterial()->Resolve().tint.a * share;
    Mat4 plane = PoseMatrix(center, ground, Vec3::One());
    std::swap(plane[1], plane[2]);  // on the ground
    Quads& quads = PerBoot<Quads>();
    quads.Clear();
    const shapes::Placing placing{Rect::FromCorners(Vec2(-radius, -radius), Vec2(radius, radius)),
                                  plane, kShadowColor.WithAlpha(kShadowColor.a * opacity)};
    Texture* const texture = shapes::AddPieces(quads, Shape::Blob, placing, queue, true);
    Geometry geometry = quads.ToGeometry(texture);
    geometry.transform = plane;
    if (!geometry.texture) geometry.material = Material::Default("Glow").Get();
    queue.AddWorld(geometry, inInterface ? Key() : SortKey{SortingLayer::Shadow}, center);
}

void SkinnedMeshRenderer::Describe(Fields& fields) {
    MeshRenderer::Describe(fields);
    fields("bones", bones);
}

void SkinnedMeshRenderer::Draw(DrawQueue& queue) {
    if (!mesh) return;
    if (bones.empty()) return DrawMesh(queue, {});
    std::vector<Mat4> poses(mesh->BoneBounds().size(), Mat4(0));
    for (size_t i = 0; i < std::min(poses.size(), bones.size()); ++i) {
        if (bones[i] && bones[i]->ActiveInHierarchy()) poses[i] = bones[i]->WorldMatrix();
    }
    DrawMesh(queue, poses);
}
