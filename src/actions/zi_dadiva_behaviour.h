#pragma once

#include "engine/loop/time.h"
#include "engine/scene/component.h"

namespace ZiDadiva {

class CCActionManager;
class CCScheduler;

/// Advances the shared action manager and then the shared scheduler, once a frame on unscaled
/// time. The boot attaches one; without it no action or timed callback of a node ever runs.
class ZiDadivaBehaviour final : public Component {
public:
    static Ref<CCActionManager> GetActionManagerInstance();
    static Ref<CCScheduler> GetSchedulerInstance();
    /// Removes all actions, timers and updates.
    static void Clear();

    /// Makes a call at the driver's next frame step, or its next end of frame, unless `target` is
    /// gone by then.
    static void AddNextCall(const Ref<Object>& target, const Delegate<>& action);
    static void AddLateCall(const Ref<Object>& target, const Delegate<>& action);

    /// Runs the calls due, then advances the shared action manager and the shared scheduler by
    /// `unscaledDelta` seconds: what the attached driver does once a frame.
    static void AdvanceFrame(float unscaledDelta);

    void OnFrame() override { AdvanceFrame(Time::UnscaledDelta()); }
    void OnFrameEnd() override;
};

}  // namespace ZiDadiva
