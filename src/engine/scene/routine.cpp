/*
 * Drives coroutines from one wait to the next. A `RoutineRun` keeps the outermost routine and, in
 * `innermost`, the one to resume: awaiting a routine moves that inward, and finishing one moves it
 * back to the caller. Awaiting a `RoutineWait` stores it in the run and returns to `Step`;
 * `StepIfDue` resumes once phase and condition agree.
 */
#include "engine/scene/routine.h"

#include "base/log.h"
#include "engine/loop/time.h"

namespace {

/// Keeps a wait of a whole number of frames from lasting one more through rounding.
constexpr float kRoundingSlack = 1e-3f;

RoutineWait UntilClockPasses(float (*clock)(), float seconds) {
    const float due = clock() + seconds - kRoundingSlack;
    return RoutineWait(RoutineWait::Phase::Frame, [=] { return clock() >= due; });
}

}  // namespace

Routine::~Routine() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) {
    handle.promise().caller = caller;
    handle.promise().run = caller.promise().run;
    return handle.promise().run->innermost = handle;
}

void Routine::await_resume() const {
    if (handle.promise().failure) std::rethrow_exception(handle.promise().failure);
}

std::coroutine_handle<> Routine::ReturnToCaller::await_suspend(Handle finished) noexcept {
    const promise_type& promise = finished.promise();
    // The outermost routine has no caller, and a stopped run must not go on in one; either way
    // control returns to `Step`.
    if (!promise.caller || promise.run->IsDestroyed()) return std::noop_coroutine();
    return promise.run->innermost = promise.caller;
}

void RoutineWait::await_suspend(Routine::Handle routine) const {
    routine.promise().run->wait = *this;
    routine.promise().run->waitFrame = Time::FrameCount();
}

RoutineWait NextFrame() {
    return RoutineWait();
}
RoutineWait NextPhysicsStep() {
    return RoutineWait(RoutineWait::Phase::PhysicsStep);
}
RoutineWait EndOfFrame() {
    return RoutineWait(RoutineWait::Phase::EndOfFrame);
}
RoutineWait Seconds(float scaled) {
    return UntilClockPasses(&Time::Now, scaled);
}
RoutineWait UnscaledSeconds(float seconds) {
    return UntilClockPasses(&Time::UnscaledNow, seconds);
}

Routine Until(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

RoutineRun::RoutineRun(Routine routine, std::string name)
    : root(std::move(routine)), name(std::move(name)), innermost(root.handle) {
    innermost.promise().run = this;
}

void RoutineRun::Step() {
    innermost.resume();
    if (!root.handle.done()) return;
    Stop();
    // Rethrows what escaped the outermost routine. An inner failure gets there through each caller
    // that does not catch it.
    logging::Guarded("Routine " + name, [&] { root.await_resume(); });
}

void RoutineRun::StepByHand() {
    do {
        // Conditions are not tested here, so even `Seconds(5)` counts as over at once.
        Step();
    } while (!IsDestroyed() && (wait.isOver || wait.phase != RoutineWait::Phase::Frame));
}

void RoutineRun::StepIfDue(RoutineWait::Phase phase) {
    if (IsDestroyed() || wait.phase != phase) return;
    // A frame wait is not due in the frame where it began, so even `Seconds(0)` lasts until a
    // later one.
    if (phase == RoutineWait::Phase::Frame && waitFrame == Time::FrameCount()) return;
    if (!wait.isOver || wait.isOver()) Step();
}
