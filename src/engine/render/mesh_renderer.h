#pragma once

#include <optional>

#include "engine/physics/volume.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

/// Draws a mesh, lit and outlined unless its material says otherwise. Copies of one mesh share a
/// draw call, whatever their colours.
class MeshRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Draw(DrawQueue& queue) override;
    /// The world box around its vertices as they stand; none without a mesh or a vertex in view.
    virtual std::optional<Bounds> WorldBounds() const;

    Ptr<Mesh> mesh;
    Color color;  // multiplies the material's
    /// Of the soft shadow under it, in the object's units; 0 for none. It lies on the ground,
    /// y = 0, or at the model's feet when that is shown in the interface.
    float shadowRadius = 0;

protected:
    std::string_view DefaultShader() const override { return "Toon"; }
    void DrawMesh(DrawQueue& queue, std::span<const Mat4> bones);
    /// Around the vertices, each placed by its bone's pose; a pose of zeros hides its vertices.
    std::optional<Bounds> BoundsOf(std::span<const Mat4> poses) const;

private:
    void DrawShadow(DrawQueue& queue) const;
};

/// Draws a whole jointed model as one mesh, so that one material colours all of it. Each vertex
/// moves with one bone, and is hidden while that bone is inactive or missing.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    void Describe(Fields& fields) override;
    void Draw(DrawQueue& queue) override;
    std::optional<Bounds> WorldBounds() const override;

    std::vector<Ref<SceneObject>> bones;
};
