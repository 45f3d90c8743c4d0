/*
 * Keeps two lists: routine runs, offered a step at each phase, and delayed calls, run once due.
 * Both are walked by index up to the count at the start, and dead entries are swept only
 * afterwards, so whatever is added during a walk waits for the next one.
 */
#include "engine/scene/scheduler.h"

#include "base/log.h"
#include "engine/loop/time.h"

namespace {

constexpr float kRoundingSlack = 1e-3f;

bool Matches(const RoutineScheduler::DelayedCall& call, const Component& owner,
             std::string_view name) {
    return call.owner == &owner && (name.empty() || call.name == name);
}

}  // namespace

RoutineScheduler::RoutineScheduler() {
    boot::AtShutdown(boot::Stage::ClearRunners, [] {
        Instance().runs.clear();
        Instance().calls.clear();
    });
}

void RoutineScheduler::Start(const Ptr<RoutineRun>& run, const Component& owner) {
    run->owner = Pin(&owner);
    runs.push_back(run);
    run->Step();
}

void RoutineScheduler::Resume(RoutineWait::Phase phase) {
    for (size_t index = 0, count = runs.size(); index < count; ++index) {
        RoutineRun& run = *runs[index];
        logging::Guarded("Routine", [&] { run.StepIfDue(phase); });
    }
    std::erase_if(runs, [](const Ptr<RoutineRun>& run) { return !run; });
}

void RoutineScheduler::Cancel(const Component& owner, std::string_view name) {
    for (DelayedCall& call : calls) {
        // Clearing the owner instead of erasing keeps the indices of a running RunDueCalls valid;
        // its final sweep drops the entry.
        if (Matches(call, owner, name)) call.owner = nullptr;
    }
}

bool RoutineScheduler::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const DelayedCall& call) { return Matches(call, owner, name); });
}

void RoutineScheduler::RunDueCalls() {
    for (size_t index = 0, count = calls.size(); index < count; ++index) {
        DelayedCall& pending = calls[index];
        if (!pending.owner || pending.due - kRoundingSlack > Time::Now()) continue;
        const DelayedCall due = pending;  // the call may add to the list
        // Settled before the call runs, as an addition may reallocate the list and leave `pending`
        // dangling. The next time counts from the due time: due 2.0 with interval 0.5 gives 2.5,
        // even when run at 2.1.
        pending.due += pending.interval;
        if (pending.interval <= 0) pending.owner = nullptr;
        logging::Guarded(due.name, due.call);
    }
    std::erase_if(calls, [](const DelayedCall& call) { return !call.owner; });
}
