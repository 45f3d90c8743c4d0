#pragma once

#include "engine/scene/component.h"

namespace RoDurir {

/// A routine that its owner steps by hand, rather than the engine once a frame.
class Coroutine final : public Object {
public:
    /// Only wraps the routine: nothing of it runs before `Run`.
    static Ptr<Coroutine> StartCoroutine(Routine routine);
    explicit Coroutine(Routine routine);

    /// Runs up to the next `NextFrame`, passing over the engine's other waits. What the routine
    /// throws is logged and ends it.
    void Run();
    /// Also returns when it is suspended.
    void RunUntilIsFinished();
    /// Lets another routine wait for this one, stepping it once a frame.
    Routine EnumerableRun();

    bool IsFinished() const { return !run; }

    static Routine WaitForNumberOfFrames(uint32_t frames);
    /// Counts down by the scaled frame time at each step, so it also works under `Run`.
    static Routine WaitForSeconds(float seconds);

    bool IsSuspended = false;

private:
    Ptr<RoutineRun> run;
};

/// Routines that the engine steps on a component. Each does nothing on a missing component.
namespace EngineCoroutine {

/// Takes the first step at once. The handle tests false once the routine has ended.
RoutineHandle StartCoroutine(const Ref<Component>& behaviour, Routine routine);

void ProcessNextFrame(const Ref<Component>& behaviour, const Delegate<>& task, int frameDelay = 1);
void ProcessDelay(const Ref<Component>& behaviour, float delayTime, const Delegate<>& task);
/// Calls `task` now and in every frame, until it returns true.
void ProcessUntil(const Ref<Component>& behaviour, const Delegate<bool()>& task);

}  // namespace EngineCoroutine
}  // namespace RoDurir
