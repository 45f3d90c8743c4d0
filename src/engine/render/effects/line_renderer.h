#pragma once

#include <vector>

#include "engine/render/effects/ribbon_renderer.h"

/// A band through given points: a beam, a bolt, a warning line.
class LineRenderer final : public RibbonRenderer {
public:
    void Describe(Fields& fields) override;
    void Draw(DrawQueue& queue) override;

    /// Lengthens the line when the index is just beyond it, and throws when it is further.
    void SetPoint(int index, Vec3 position);

    std::vector<Vec3> points;
    bool worldSpace = true;
    bool closed = false;
    /// How far it zigzags to either side, anew every frame, like lightning.
    float jitter = 0;
};
