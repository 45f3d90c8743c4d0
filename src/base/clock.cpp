/*
 * Reads real time from the standard clocks, and simulated time from the frames passed.
 */
#include "base/clock.h"

#include <chrono>
#include <cmath>

double SystemClock::Monotonic() const {
    const auto now = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(now.time_since_epoch()).count();
}

int64_t SystemClock::UnixMilliseconds() const {
    const auto now = std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

int64_t SimulatedClock::UnixMilliseconds() const {
    // Rounds the whole sum, so frame errors don't pile up: 0.0166 s after the start adds 17 ms.
    return start * 1000 + std::llround(elapsed * 1000);
}
