/*
 * Drives a component through its life. Sync compares the state that the flags and the node call
 * for with the state last announced, and calls the hooks that close the gap; SetEnabled and
 * Shutdown both go through it. Timed calls are handed to RoutineScheduler, and so are routines,
 * whose handles are also kept here so that they can be stopped together.
 */
#include "engine/scene/component.h"

#include "base/log.h"
#include "engine/loop/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

bool RegisterComponent(const char* name, Ptr<Component> (*make)()) {
    return ComponentRegistry::Add(name, make);
}

void Component::SetEnabled(bool value) {
    enabled = value;
    // Without a node there is nothing to be active in, so only the flag is kept, for a later Sync
    // to read.
    if (node) Sync();
}

void Component::Destroy() {
    if (!ending) Scene::Instance().Doom(this);
}

void Component::DestroyNow() {
    if (ending) return;
    // Shutdown comes first, so that the closing hooks run while the component still belongs to its
    // node. It also sets `ending`, which turns a nested DestroyNow from a hook into a no-op.
    Shutdown();
    MarkDestroyed();
    if (node) node->Remove(*this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (ending || !node->ActiveInHierarchy()) {
        logging::Warning("A routine cannot start on the inactive object {}", node->Name());
        return nullptr;
    }
    // Handles that have become empty are dropped at each start, which keeps the list from growing
    // with every routine ever run.
    std::erase_if(routines, [](const RoutineHandle& run) { return !run; });
    const Ptr<RoutineRun> run = New<RoutineRun>(std::move(routine), std::move(name));
    routines.push_back(run);
    RoutineScheduler::Instance().Start(run, *this);
    return run;
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle) handle->Stop();
}

void Component::StopRoutine(std::string_view name) {
    for (const RoutineHandle& run : routines) {
        if (run && run->Name() == name) run->Stop();
    }
}

void Component::StopAllRoutines() {
    for (const RoutineHandle& run : routines) StopRoutine(run);
    routines.clear();
}

void Component::CallAfter(std::string name, float seconds, Delegate<> call) {
    CallEvery(std::move(name), seconds, 0, std::move(call));
}

void Component::CallEvery(std::string name, float firstAfter, float interval, Delegate<> call) {
    RoutineScheduler::Instance().Add({.owner = this,
                                      .name = std::move(name),
                                      .call = std::move(call),
                                      .due = Time::Now() + firstAfter,
                                      .interval = interval});
}

void Component::CancelCalls(std::string_view name) {
    RoutineScheduler::Instance().Cancel(*this, name);
}

bool Component::IsCallPending(std::string_view name) const {
    return RoutineScheduler::Instance().IsPending(*this, name);
}

void Component::WatchPose() {
    node->poseWatched = true;
}

void Component::Sync() {
    // Asked anew each time rather than stored, because OnCreated may deactivate the object or
    // destroy the component, and OnEnabled must then not follow.
    const auto active = [this] { return !ending && node->ActiveInHierarchy(); };
    if (!active()) StopAllRoutines();
    if (active() && !created) {
        // Set before the hook, as `running` is below, so that a Sync caused from inside the hook
        // does not call it a second time.
        created = true;
        CallHook(&Component::OnCreated);
    }
    if (running == (active() && enabled)) return;
    running = !running;
    if (running) Scene::Instance().Enlist(*this);
    CallHook(running ? &Component::OnEnabled : &Component::OnDisabled);
}

void Component::Shutdown() {
    // With `ending` set, Sync sees the component as inactive: it stops the routines and calls
    // OnDisabled if it was running. OnDestroyed follows only where OnCreated was called.
    if (std::exchange(ending, true)) return;
    Sync();
    if (created) CallHook(&Component::OnDestroyed);
}

// An exception from a hook is logged and goes no further, so the steps after it still run. The
// flags are already set by then, so the hook is not tried again.
void Component::CallHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        logging::Error("{}: {}", node.Get() ? node->Path() : "A component", error.what());
    }
}
