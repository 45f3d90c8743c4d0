/*
 * Keeps a list of functions with their phases and runs those of one phase in the order they were
 * registered.
 */
#include "engine/loop/frame_system.h"

#include <vector>

#include "base/log.h"

namespace {

std::vector<std::pair<FramePhase, void (*)()>>& Systems() {
    // Made at first use, so that constants in other source files can register during static
    // initialization, whichever file comes first.
    static std::vector<std::pair<FramePhase, void (*)()>> systems;
    return systems;
}

}  // namespace

FrameSystem::FrameSystem(FramePhase phase, void (*update)()) {
    Systems().emplace_back(phase, update);
}

void FrameSystem::Run(FramePhase phase) {
    for (const auto& [due, update] : Systems()) {
        if (due == phase) logging::Guarded("Frame", update);
    }
}
