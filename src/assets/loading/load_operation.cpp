/*
 * Runs queued loads one time each, either when somebody waits or in the frame's input phase.
 * Start() puts an operation in the pending list, RunPending() empties that list through Wait(),
 * and Wait() runs the work, stores the result and then calls those registered with WhenDone().
 */
#include "assets/loading/load_operation.h"

#include "engine/loop/frame_system.h"

namespace {

struct Pending {
    std::vector<Ptr<LoadOperation>> operations;
};

void RunPending() {
    // The list is swapped out first, so a load started while these run goes into a fresh list for
    // the next run. An operation already waited for has no work left and passes through.
    for (const Ptr<LoadOperation>& operation : std::exchange(PerBoot<Pending>().operations, {})) {
        operation->Wait();
    }
}

const FrameSystem loads{FramePhase::Input, &RunPending};

}  // namespace

Ptr<LoadOperation> LoadOperation::Start(Work work) {
    const Ptr<LoadOperation> operation = New<LoadOperation>();
    operation->work = std::move(work);
    PerBoot<Pending>().operations.push_back(operation);
    return operation;
}

Ptr<LoadOperation> LoadOperation::Completed(Ptr<Object> result) {
    const Ptr<LoadOperation> operation = New<LoadOperation>();
    operation->result = std::move(result);
    operation->done = true;
    return operation;
}

Ptr<LoadOperation> LoadOperation::Then(std::function<Ptr<Object>(const Ptr<Object>&)> step) {
    return Start([first = Ptr(this), step = std::move(step)] { return step(first->Wait()); });
}

const Ptr<Object>& LoadOperation::Wait() {
    if (!work) return result;
    // Taking `work` out before running it keeps a nested Wait() from starting it again. If it
    // throws, `result` stays empty and the operation still counts as done.
    logging::Guarded("load", [&] { result = std::exchange(work, nullptr)(); });
    done = true;
    for (const auto& call : std::exchange(waiting, {})) {
        logging::Guarded("load callback", [&] { call(*this); });
    }
    return result;
}

void LoadOperation::WhenDone(std::function<void(LoadOperation&)> call) {
    if (done) return call(*this);
    waiting.push_back(std::move(call));
}
