/*
 * Runs one boot: the constructor sets up time and randomness, `RunFrame` takes every part through
 * a fixed order, and the destructor tears it all down. Code that hooks into a frame relies on that
 * order, so moving a line in `RunFrame` changes what later steps see.
 */
#include "engine/loop/engine.h"

#include "base/boot.h"
#include "engine/loop/frame_system.h"
#include "engine/loop/random.h"
#include "engine/loop/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace {

struct QuitRequest {
    bool made = false;
};

}  // namespace

Engine::Engine(EngineOptions options) {
    Time::Begin(std::move(options.clock), options.zoneOffset);
    Random::Seed(options.seed);
}

Engine::~Engine() {
    // Comes before `EndBoot`, so that the hooks still find the scene and the singletons.
    Scene::Instance().Broadcast([](Component& component) { component.OnAppQuit(); });
    EndBoot();
}

void Engine::RunFrame() {
    Scene& scene = Scene::Instance();
    RoutineScheduler& routines = RoutineScheduler::Instance();

    // Comes first, because the steps below read the new frame's time. The count may be 0, as when
    // the time scale is 0.
    const int physicsSteps = Time::Advance();
    if (Time::FrameCount() == 1) {
        ReportPause(false);
        ReportFocus(true);
    }
    FrameSystem::Run(FramePhase::Input);

    // While this is set, `Time::Delta` gives the fixed step; it has to be cleared before the frame
    // hooks, which expect the scaled one.
    Time::SetInPhysicsStep(true);
    for (int step = 0; step < physicsSteps; ++step) {
        scene.Call(FrameHook::PhysicsStep);
        FrameSystem::Run(FramePhase::Physics);
        routines.Resume(RoutineWait::Phase::PhysicsStep);
    }
    Time::SetInPhysicsStep(false);

    scene.Call(FrameHook::Frame);
    routines.RunDueCalls();
    routines.Resume(RoutineWait::Phase::Frame);
    FrameSystem::Run(FramePhase::Tweens);
    FrameSystem::Run(FramePhase::Animation);
    scene.Call(FrameHook::FrameEnd);
    routines.Resume(RoutineWait::Phase::EndOfFrame);
    // Waits until the frame's hooks and routines have run, yet comes before effects and layout.
    scene.DestroyDoomed();

    FrameSystem::Run(FramePhase::Effects);
    FrameSystem::Run(FramePhase::Layout);
    FrameSystem::Run(FramePhase::Device);
    Collector::Collect();
}

void Engine::ReportFocus(bool focused) {
    Scene::Instance().Broadcast([=](Component& component) { component.OnAppFocus(focused); });
}

void Engine::ReportPause(bool paused) {
    Scene::Instance().Broadcast([=](Component& component) { component.OnAppPause(paused); });
}

void Engine::Quit() {
    // Only sets a flag: the frame under way runs to its end, and the caller has to look at
    // `QuitRequested`.
    PerBoot<QuitRequest>().made = true;
}

bool Engine::QuitRequested() {
    return PerBoot<QuitRequest>().made;
}

void Engine::EndBoot() {
    // A hook or a destructor may start a thread or a tween, or make a singleton or an object anew,
    // hence the rounds. A round's drops stop where one has left an earlier stage something to do.
    do {
        boot::RunStage(boot::Stage::JoinThreads);
        boot::RunStage(boot::Stage::ClearRunners);
        // Asking first avoids making a new scene that would need dropping again.
        if (Scene::HasInstance()) Scene::Instance().DestroyAll();
        Collector::RequestSweep();
        Collector::Collect();
    } while (boot::RunStage(boot::Stage::DropState));
}
