#pragma once

#include "engine/scene/component.h"

class Animator;
class CanvasGroup;

/// Makes an object ready for the animations of an event in front of the battle: a canvas group to
/// fade it, and an animator on the real clock, so that it plays while the game is paused.
class AheadEvent_Panel final : public Component {
public:
    static constexpr char kController[] = "uipanel/Common/orientationevent_ctrl.controller";

    /// The value does nothing; the first call sets the object up.
    void Play(int value);

    const Ref<Animator>& Ani() const { return ani; }

private:
    void Init();

    Ref<CanvasGroup> mCanvasGroup;
    Ref<Animator> ani;
    bool bInit = false;
};
