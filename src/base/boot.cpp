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

}  // namespace

void AtShutdown(Stage stage, std::function<void()> step) {
    assert(IsMainThread());
    StepsOf(stage).push_back(std::move(step));
}

bool RunStage(Stage stage) {
    auto& steps = StepsOf(stage);
    const bool any = !steps.empty();
    while (!steps.empty()) {
        const std::function<void()> step = std::move(steps.back());
        steps.pop_back();
        logging::Guarded("Shutdown", step);
    }
    return any;
}

}  // namespace boot
