#pragma once

#include "base/boot.h"
#include "engine/scene/component.h"

/// Runs the components' routines and delayed calls, in the order in which they were started.
class RoutineScheduler : public Singleton<RoutineScheduler> {
public:
    struct DelayedCall {
        Ptr<Component> owner;  // empty once cancelled
        std::string name;
        Delegate<> call;
        float due = 0;
        float interval = 0;  // 0 for a single call
    };

    RoutineScheduler();

    /// Schedules `run`, and takes its first step at once.
    void Start(const Ptr<RoutineRun>& run, const Component& owner);
    void Resume(RoutineWait::Phase phase);

    void Add(DelayedCall call) { calls.push_back(std::move(call)); }
    /// An empty name stands for all of the owner's calls.
    void Cancel(const Component& owner, std::string_view name);
    bool IsPending(const Component& owner, std::string_view name) const;
    void RunDueCalls();

private:
    std::vector<Ptr<RoutineRun>> runs;
    std::vector<DelayedCall> calls;
};
