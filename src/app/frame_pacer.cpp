/*
 * Turns lateness against a monotonic clock into whole frames to run.
 */
#include "app/frame_pacer.h"

#include "base/clock.h"
#include "engine/loop/time.h"

namespace app {

FramePacer::FramePacer(const Clock& clock) : clock(clock), nextFrame(clock.Monotonic()) {}

double FramePacer::SecondsToNextFrame() const {
    return std::max(0.0, nextFrame - clock.Monotonic());
}

int FramePacer::TakeDueFrames() {
    const double late = std::max(0.0, clock.Monotonic() - nextFrame);
    const int due = 1 + static_cast<int>(late * Time::kFramesPerSecond);
    // Advances by the uncapped count: with ten frames due, the schedule moves ten although four
    // are returned.
    nextFrame += static_cast<double>(due) / Time::kFramesPerSecond;
    return std::min(due, kMostFramesAtOnce);
}

}  // namespace app
