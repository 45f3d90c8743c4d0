/*
 * Routines are driven in two ways: a Coroutine is stepped by its holder through Run, while the
 * EngineCoroutine functions hand a routine to a component. The Process helpers first wrap a
 * delegate in a small routine that does the waiting and calling.
 */
#include "core/timing/coroutine.h"

#include "engine/loop/time.h"

namespace RoDurir {
namespace {

Routine NextFrameTaskImp(Delegate<> task, int frameDelay) {
    // Lives in the coroutine frame, so it spans both the wait and the call.
    const Pin pin = task.PinTarget();
    // The parameter is unsigned: without the clamp, a delay of -1 would become 4294967295 frames.
    co_await Coroutine::WaitForNumberOfFrames(std::max(frameDelay, 0));
    task();
}

Routine DelayTimeTaskImp(Delegate<> task, float delayTime) {
    const Pin pin = task.PinTarget();
    co_await Seconds(delayTime);
    task();
}

Routine DoUntilImp(Delegate<bool()> task) {
    const Pin pin = task.PinTarget();
    while (!task()) co_await NextFrame();
}

}  // namespace

Ptr<Coroutine> Coroutine::StartCoroutine(Routine routine) {
    return New<Coroutine>(std::move(routine));
}

Coroutine::Coroutine(Routine routine) : run(New<RoutineRun>(std::move(routine), "by hand")) {}

void Coroutine::Run() {
    if (IsFinished() || IsSuspended) return;
    // This second reference keeps the run alive if the step itself leads to `run` being reset.
    const Ptr<RoutineRun> stepped = run;
    stepped->StepByHand();
    // An ended routine still pins its object, which may well be this one's owner.
    if (IsFinished()) run = nullptr;
}

void Coroutine::RunUntilIsFinished() {
    while (!IsFinished() && !IsSuspended) Run();
}

Routine Coroutine::EnumerableRun() {
    // The first step happens at once, before any frame passes. Suspending ends this loop; it does
    // not pause it.
    for (Run(); !IsFinished() && !IsSuspended; Run()) co_await NextFrame();
}

Routine Coroutine::WaitForNumberOfFrames(uint32_t frames) {
    for (; frames > 0; --frames) co_await NextFrame();
}

Routine Coroutine::WaitForSeconds(float seconds) {
    // Waits whole frames: 0.05 s at 0.02 s a frame takes three. Zero or less takes none.
    while (seconds > 0) {
        co_await NextFrame();
        seconds -= Time::Delta();
    }
}

namespace EngineCoroutine {

RoutineHandle StartCoroutine(const Ref<Component>& behaviour, Routine routine) {
    return behaviour ? behaviour->StartRoutine(std::move(routine)) : nullptr;
}

void ProcessNextFrame(const Ref<Component>& behaviour, const Delegate<>& task, int frameDelay) {
    StartCoroutine(behaviour, NextFrameTaskImp(task, frameDelay));
}

void ProcessDelay(const Ref<Component>& behaviour, float delayTime, const Delegate<>& task) {
    if (task) StartCoroutine(behaviour, DelayTimeTaskImp(task, delayTime));
}

void ProcessUntil(const Ref<Component>& behaviour, const Delegate<bool()>& task) {
    if (task) StartCoroutine(behaviour, DoUntilImp(task));
}

}  // namespace EngineCoroutine
}  // namespace RoDurir
