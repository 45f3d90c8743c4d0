#pragma once

#include <deque>

#include "engine/render/effects/ribbon_renderer.h"

/// A band along the way its object has just come. It starts at the object, and forgets its way
/// when it is disabled.
class TrailRenderer final : public RibbonRenderer {
public:
    TrailRenderer();

    void Describe(Fields& fields) override;
    void OnDisabled() override;
    void OnFrameEnd() override;
    void Draw(DrawQueue& queue) override;

    /// Call it after moving the object somewhere that the trail should not follow.
    void Clear() { marks.clear(); }
    /// In world space, newest first.
    std::vector<Vec3> Path() const;

    float time = 0.25f;    // scaled seconds for which the way is shown
    float spacing = 0.1f;  // the least distance between two marks
    bool emitting = true;

private:
    void FillPath(std::vector<Vec3>& path) const;

    struct Mark {
        Vec3 position;
        float time;
    };

    std::deque<Mark> marks;  // newest first
};
