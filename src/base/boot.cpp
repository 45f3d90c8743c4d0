#include "base/boot.h"

#include <array>
#include <cassert>
#include <vector>

#include "base/log.h"

namespace boot {
namespace {

std::vector<std::function<void()>>& StepsOf(Stage stage) {
    static auto* steps = new std::array<std::vector<std::function<void()>>, 3>;
    return (*steps)[static_cast<size_t>(stage)];
}

/// A step may set going what an earlier stage stops: a singleton's destructor may start a tween
/// on the runner that is dropped next. The rest of the stage then waits until that has stopped.
bool EarlierStageWaits(Stage stage) {
    for (int earlier = 0; earlier < static_cast<int>(stage); ++earlier) {
        if (!StepsOf(static_cast<Stage>(earlier)).empty()) return true;
    }
    return false;
}

}  // namespace

void AtShutdown(Stage stage, std::function<void()> step) {
    assert(IsMainThread());
    StepsOf(stage).push_back(std::move(step));
}

bool RunStage(Stage stage) {
    auto& steps = StepsOf(stage);
    const bool any = !steps.empty();
    while (!steps.empty() && !EarlierStageWaits(stage)) {
        const std::function<void()> step = std::move(steps.back());
        steps.pop_back();
        logging::Guarded("Shutdown", step);
    }
    return any;
}

}  // namespace boot
