#pragma once

#include "engine/ui/alignment.h"

class SceneObject;

/// The length that something asks for along one axis. A negative value has no opinion.
struct LayoutSize {
    float min = -1;
    float preferred = -1;
    float flexible = -1;  // its weight in sharing out spare room
};

/// A component that tells layouts how large its object wants to be.
class LayoutSource {
public:
    /// Widths are settled before heights are asked for.
    virtual LayoutSize Measure(Axis axis) = 0;
    /// Among an object's sources the highest priority decides, and then the largest value.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~LayoutSource() = default;
};

/// A component that sizes its own rectangle, or places its children's.
class LayoutController {
public:
    virtual void Arrange(Axis axis) = 0;
    virtual bool ArrangesChildren() const { return false; }

protected:
    ~LayoutController() = default;
};

namespace layout {

/// What the object's enabled sources ask for together; no value is negative.
LayoutSize Measure(const SceneObject& object, Axis axis);

/// Has the layouts that depend on this object rebuilt before the frame is drawn.
void MarkDirty(SceneObject& object);
/// Tells that the object gave itself a new size after its group had placed it: while a rebuild is
/// under way, the groups above it place it again before the rebuild ends.
void Refitted(const SceneObject& object);
/// Lays out the object and every active one under it, at once.
void RebuildNow(SceneObject& object);
/// Rebuilds what is marked, at once.
void Flush();

}  // namespace layout
