/*
 * Drives the shared action manager and scheduler, and keeps two queues of deferred calls.
 * AdvanceFrame runs the first queue, then the actions, then the scheduler; OnFrameEnd runs the
 * second queue. All of them live in one per-boot state that the static methods share.
 */
#include "actions/zi_dadiva_behaviour.h"

#include "actions/action_manager.h"
#include "actions/scheduler.h"
#include "base/boot.h"
#include "base/log.h"

namespace ZiDadiva {
namespace {

struct ActionItem {
    Ref<Object> target;
    Delegate<> action;
};

struct Shared {
    Shared() { boot::AtShutdown(boot::Stage::ClearRunners, &ZiDadivaBehaviour::Clear); }

    Ptr<CCActionManager> _ActionManagerInstance = New<CCActionManager>();
    Ptr<CCScheduler> _SchedulerInstance = New<CCScheduler>();
    std::vector<ActionItem> NextUpdateActionsCache;
    std::vector<ActionItem> LateUpdateActionsCache;
};

void RunCalls(std::vector<ActionItem>& calls) {
    // The queue is emptied before its calls run, so a call that queues another neither disturbs
    // this loop nor runs in it; the new one waits for the next pass.
    for (const ActionItem& item : std::exchange(calls, {})) {
        if (item.target) logging::Guarded("deferred call", item.action);
    }
}

}  // namespace

REGISTER_COMPONENT(ZiDadivaBehaviour);

Ref<CCActionManager> ZiDadivaBehaviour::GetActionManagerInstance() {
    return PerBoot<Shared>()._ActionManagerInstance;
}

Ref<CCScheduler> ZiDadivaBehaviour::GetSchedulerInstance() {
    return PerBoot<Shared>()._SchedulerInstance;
}

// Leaves both queues of deferred calls as they are.
void ZiDadivaBehaviour::Clear() {
    GetActionManagerInstance()->RemoveAllActions();
    GetSchedulerInstance()->UnscheduleAll();
}

void ZiDadivaBehaviour::AddNextCall(const Ref<Object>& target, const Delegate<>& action) {
    PerBoot<Shared>().NextUpdateActionsCache.push_back({target, action});
}

void ZiDadivaBehaviour::AddLateCall(const Ref<Object>& target, const Delegate<>& action) {
    PerBoot<Shared>().LateUpdateActionsCache.push_back({target, action});
}

void ZiDadivaBehaviour::AdvanceFrame(float unscaledDelta) {
    Shared& shared = PerBoot<Shared>();
    RunCalls(shared.NextUpdateActionsCache);
    // A broken action must not hold up the time-outs.
    logging::Guarded("action", [&] { shared._ActionManagerInstance->Update(unscaledDelta); });
    shared._SchedulerInstance->Update(unscaledDelta);
}

void ZiDadivaBehaviour::OnFrameEnd() {
    RunCalls(PerBoot<Shared>().LateUpdateActionsCache);
}

}  // namespace ZiDadiva
