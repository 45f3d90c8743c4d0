#pragma once

#include "engine/ui/ui_element.h"
#include "engine/ui/ui_mesh.h"

class Material;
class Texture;

/// What a canvas draws and pointers hit; an object has at most one. Its mesh is kept, and built
/// again only when it is about to be drawn after a change.
class Graphic : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnRectChanged() override { MarkMeshDirty(); }

    Color GetColor() const { return color; }
    void SetColor(Color value);
    void SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }

    /// Empty for the default look.
    const Ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(Ptr<Material> value) { material = std::move(value); }
    /// Null for plain white.
    virtual Texture* MainTexture() const { return nullptr; }

    /// Up to date, with the object's mesh effects applied in component order.
    const UiMesh& GetMesh();
    void MarkMeshDirty() { meshDirty = true; }

    bool takesHits = true;
    /// Multiplies the finished mesh; a control shows its state with it.
    Color tint;

protected:
    /// Adds to an empty mesh. By default, the rectangle in the graphic's colour.
    virtual void BuildMesh(UiMesh& mesh);
    /// For what the mesh effects must not touch: it comes after them.
    virtual void FinishMesh(UiMesh&) {}
    /// For a change that may alter the size this graphic asks of a layout.
    void MarkLayoutDirty();

private:
    Color color;
    Ptr<Material> material;
    UiMesh builtMesh;
    bool meshDirty = true;
};
