#pragma once

#include "engine/ui/mesh_effect.h"

namespace VuzavErizevo {

/// A vertical gradient of two colours over the whole graphic.
class Gradient : public MeshEffect {
public:
    void Describe(Fields& fields) override;
    void Modify(UiMesh& mesh) override;

    Color TopColor() const { return topColor; }
    void SetTopColor(Color value);
    Color BottomColor() const { return bottomColor; }
    void SetBottomColor(Color value);

private:
    Color topColor = Color::White();
    Color bottomColor = Color::Black();
};

/// Three colours down each glyph, which is cut in two at its middle: the bronze of the titles.
class GradientText3Colors : public MeshEffect {
public:
    void Describe(Fields& fields) override;
    void Modify(UiMesh& mesh) override;

    Color TopColor() const { return topColor; }
    void SetTopColor(Color value);
    Color CenterColor() const { return centerColor; }
    void SetCenterColor(Color value);
    Color BottomColor() const { return bottomColor; }
    void SetBottomColor(Color value);

private:
    Color topColor = Color::Bytes(160, 150, 120);
    Color centerColor = Color::Bytes(120, 90, 55);
    Color bottomColor = Color::Bytes(50, 50, 50);
};

}  // namespace VuzavErizevo

/// Leans each glyph by moving its upper corners sideways.
class KoSlopeText : public MeshEffect {
public:
    void Describe(Fields& fields) override { fields("slope", slope); }
    void Modify(UiMesh& mesh) override;

    float slope = 0;  // in the graphic's units; positive leans right
};
