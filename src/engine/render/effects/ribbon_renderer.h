#pragma once

#include <span>

#include "engine/render/renderer.h"
#include "engine/render/shapes.h"

/// What lines and trails share: a band along a path, with a width and a colour for each end.
/// It shows its material's texture stretched along it, or else the middle column of `shape`.
class RibbonRenderer : public Renderer {
public:
    /// Also `width` and `color`, which set both ends.
    void Describe(Fields& fields) override;

    float startWidth = 0.2f;  // world units, whatever the object's scale
    float endWidth = 0.2f;
    Color startColor;
    Color endColor;
    /// A second, narrower band on top: the hot middle of a beam.
    std::optional<Color> coreColor;
    Shape shape = Shape::Beam;
    bool flat = false;  // lies level instead of facing the camera

protected:
    /// `path` is in world space, from the start.
    void DrawRibbon(DrawQueue& queue, std::span<const Vec3> path) const;
};
