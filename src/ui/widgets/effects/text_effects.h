#pragma once

#include <vector>

#include "engine/ui/mesh_effect.h"

class Graphic;
class Material;
class Text;

/// Blends two colours as bytes, each channel truncated, as the interface's colours are stored.
Color LerpBytes(Color from, Color to, float t);
/// Colours each vertex by its height between the lowest and the highest, top colour at the top.
void PaintVerticalGradient(std::vector<Vertex>& triangles, Color top, Color bottom);

namespace Ko::UI {

/// A vertical gradient of two colours over a text.
class KoTextColor : public MeshEffect {
public:
    void Describe(Fields& fields) override;
    void Modify(UiMesh& mesh) override;

    Color topColor = Color::White();
    Color bottomColor = Color::Black();
};

/// An outline around a text and around each of its drop shadows.
class KoOutLine : public ShadowEffect {
public:
    void Describe(Fields& fields) override;
    void Modify(UiMesh& mesh) override;

    /// Offsets in fiftieths of the font size; (0, 0) is the text itself.
    std::vector<Vec2> shadowPosList{{0, 0}, {0, -DOWNWIDTH}};

    static constexpr float DOWNWIDTH = 6;
};

/// The game's title style: a gradient text with a thick outline, a coloured drop shadow with a
/// thin dark edge, and a grey drop shadow below that.
class KoTextColor3 : public ShadowEffect {
public:
    void Describe(Fields& fields) override;
    void Modify(UiMesh& mesh) override;

    static constexpr float DOWNWIDTH = 6;

    Color topColor = Color::Bytes(242, 252, 227);
    Color bottomColor = Color::Bytes(163, 225, 103);
    std::vector<Vec2> shadowPosList{{0, 0}, {0, -DOWNWIDTH}, {0, -DOWNWIDTH}};
    std::vector<Color> colorList{Color::Bytes(255, 255, 255), Color::Bytes(86, 115, 59),
                                 Color::Bytes(111, 111, 111)};
    Color middleoutline = Color::Black();
    Vec2 middleoutlineoffset{0.5f, -0.5f};
};

/// Gives an image or a text a grey material while it is enabled.
class GrayColor : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;

    Ptr<Material> hueMaterial;

private:
    Graphic* TheGraphic();

    Ref<Graphic> m_Graphic;
};

/// The scale of a shadow offset, in units, for a text of this size.
Vec2 ScaledOffset(Vec2 position, const Text* text);

}  // namespace Ko::UI
