#pragma once

#include "engine/animation/poser.h"

/// A component that poses its tree once a frame while it runs, after the frame's game code and
/// tweens, with or without a display.
class Animated : public Component {
public:
    void Describe(Fields& fields) override;

    /// Whether it ignores the time scale, and so the pause.
    bool IsUnscaled() const { return unscaled; }
    void SetUnscaled(bool value) { unscaled = value; }

    void OnEnabled() override;

protected:
    virtual void Advance(float seconds) = 0;

    Poser poser;

private:
    friend class AnimationRunner;

    bool unscaled = false;
    bool listed = false;
};
