#pragma once

#include "engine/ui/ui_element.h"
#include "engine/ui/ui_mesh.h"

/// Rewrites the mesh of the graphic on its object whenever that is built, unless it is disabled.
class MeshEffect : public UiElement {
public:
    virtual void Modify(UiMesh& mesh) = 0;

    void OnEnabled() override { MarkMeshDirty(); }
    void OnDisabled() override { MarkMeshDirty(); }

protected:
    void MarkMeshDirty();
};

/// Draws a coloured copy behind the graphic.
class ShadowEffect : public MeshEffect {
public:
    void Describe(Fields& fields) override;
    void Modify(UiMesh& mesh) override;

    Color EffectColor() const { return effectColor; }
    void SetEffectColor(Color value);
    Vec2 EffectDistance() const { return effectDistance; }
    void SetEffectDistance(Vec2 value);

protected:
    /// Turns the vertices from `first` on into a shadow, and appends them as they were. Returns
    /// where that copy begins.
    size_t CastShadow(std::vector<Vertex>& triangles, size_t first, Color color, Vec2 offset) const;
    /// The effect distance in the four diagonal directions.
    std::array<Vec2, 4> Diagonals() const;

private:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;
};

/// Four shadows, one to each corner.
class OutlineEffect final : public ShadowEffect {
public:
    void Modify(UiMesh& mesh) override;
};
