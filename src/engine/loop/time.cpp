/*
 * Counts game time in frames instead of reading it from a clock: `Advance` adds a frame, and the
 * scaled and unscaled times follow from the totals. The clock serves real and calendar time.
 * `Begin` resets everything, and `Advance` then has to run once per frame, before anything reads
 * the time.
 */
#include "engine/loop/time.h"

#include "base/boot.h"
#include "base/clock.h"
#include "engine/loop/engine.h"

namespace {

struct TimeState {
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    // Reads the member above, so it has to stay below `clock`.
    double realStart = clock->Monotonic();
    int zoneOffset = EngineOptions::kDefaultZoneOffset;
    int frames = 0;
    double scaledFrames = 0;
    int64_t physicsSteps = 0;
    float scale = 1;
    float delta = Time::kFrameSeconds;
    bool inPhysicsStep = false;
};

TimeState& State() {
    return PerBoot<TimeState>();
}

}  // namespace

int Time::FrameCount() {
    return State().frames;
}
float Time::Delta() {
    // The scale changes how many physics steps run, not how long each one is.
    return State().inPhysicsStep ? kFrameSeconds : State().delta;
}
float Time::Now() {
    return static_cast<float>(State().scaledFrames / kFramesPerSecond);
}
float Time::UnscaledNow() {
    return static_cast<float>(State().frames) / kFramesPerSecond;
}
float Time::RealNow() {
    return static_cast<float>(State().clock->Monotonic() - State().realStart);
}
float Time::Scale() {
    return State().scale;
}
void Time::SetScale(float scale) {
    // A negative scale would run time backwards.
    State().scale = std::max(scale, 0.f);
}
int64_t Time::UnixMilliseconds() {
    return State().clock->UnixMilliseconds();
}
int64_t Time::UnixSeconds() {
    return State().clock->UnixSeconds();
}
int Time::ZoneOffset() {
    return State().zoneOffset;
}
std::shared_ptr<Clock> Time::RealClock() {
    return State().clock;
}
void Time::SetInPhysicsStep(bool inStep) {
    State().inPhysicsStep = inStep;
}

void Time::Begin(std::shared_ptr<Clock> clock, int zoneOffset) {
    // Without a clock the present one stays, which in a fresh boot is the system's.
    if (!clock) clock = State().clock;
    State() = {.clock = std::move(clock), .zoneOffset = zoneOffset};
}

int Time::Advance() {
    TimeState& state = State();
    state.clock->FramePassed(1.0 / kFramesPerSecond);
    ++state.frames;
    state.delta = state.scale * kFrameSeconds;
    state.scaledFrames += state.scale;
    // The fraction stays in the total: at scale 0.5 it goes 0.5, 1, 1.5, 2, and the steps due are
    // 0, 1, 0, 1.
    const auto due = static_cast<int64_t>(state.scaledFrames);
    return static_cast<int>(due - std::exchange(state.physicsSteps, due));
}
