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

    Ptr<CCActionManager> actions = New<CCActionManager>();
    Ptr<CCScheduler> scheduler = New<CCScheduler>();
    std::vector<ActionItem> nextCalls;
    std::vector<ActionItem> lateCalls;
};

void RunCalls(std::vector<ActionItem>& calls) {
    for (const ActionItem& item : std::exchange(calls, {})) {
        if (item.target) logging::Guarded("deferred call", item.action);
    }
}

}  // namespace

REGISTER_COMPONENT(ZiDadivaBehaviour);

Ref<CCActionManager> ZiDadivaBehaviour::GetActionManagerInstance() {
    return PerBoot<Shared>().actions;
}

Ref<CCScheduler> ZiDadivaBehaviour::GetSchedulerInstance() {
    return PerBoot<Shared>().scheduler;
}

void ZiDadivaBehaviour::Clear() {
    GetActionManagerInstance()->RemoveAllActions();
    GetSchedulerInstance()->UnscheduleAll();
}

void ZiDadivaBehaviour::AddNextCall(const Ref<Object>& target, const Delegate<>& action) {
    PerBoot<Shared>().nextCalls.push_back({target, action});
}

void ZiDadivaBehaviour::AddLateCall(const Ref<Object>& target, const Delegate<>& action) {
    PerBoot<Shared>().lateCalls.push_back({target, action});
}

void ZiDadivaBehaviour::AdvanceFrame(float unscaledDelta) {
    Shared& shared = PerBoot<Shared>();
    RunCalls(shared.nextCalls);
    // A broken action must not hold up the time-outs.
    logging::Guarded("action", [&] { shared.actions->Update(unscaledDelta); });
    shared.scheduler->Update(unscaledDelta);
}

void ZiDadivaBehaviour::OnFrameEnd() {
    RunCalls(PerBoot<Shared>().lateCalls);
}

}  // namespace ZiDadiva
