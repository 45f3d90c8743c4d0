#pragma once

/// The phases of a frame, in order.
enum class FramePhase {
    Input,
    // Once for each physics step, after the components' `OnPhysicsStep`:
    Physics,
    // After the components' `OnFrame` and the routines:
    Tweens,
    Animation,
    // After the components' `OnFrameEnd`:
    Effects,
    Layout,
    Device,
};

/// Hangs a part of the engine on a phase of every frame:
///
///     const FrameSystem tweens{FramePhase::Tweens, &UpdateTweens};
class FrameSystem {
public:
    FrameSystem(FramePhase phase, void (*update)());

    static void Run(FramePhase phase);
};
