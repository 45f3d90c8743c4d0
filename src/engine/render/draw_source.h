#pragma once

#include <vector>

#include "engine/scene/component.h"

class Camera;
class DrawQueue;

/// A component that has something to draw while it is running: a renderer, or a canvas.
/// A subclass that overrides the two hooks must call these.
class DrawSource : public Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLayerChanged() override;

    /// By default, by the cameras whose mask has the object's layer. A null camera is the last
    /// pass of the frame, over everything, in which world x and y are screen pixels.
    virtual bool IsSeenBy(const Camera* camera) const;
    /// Called for each view that sees it. It must not enable or disable any source.
    virtual void Draw(DrawQueue& queue) = 0;

    /// Has all that `camera` sees draw itself: canvases first, so that they can claim the
    /// renderers inside them.
    static void DrawAll(const Camera* camera, DrawQueue& queue);

protected:
    virtual bool IsRenderer() const { return false; }

private:
    uint64_t ticket = 0;  // its place among the running ones
};
