#pragma once

#include <cstdint>

#include "core/timing/date_time.h"

/// The seconds left of a shop or pass countdown: its end is fixed once, the count drops by one a
/// tick, and it is taken from the clock again whenever it is above 3 and a multiple of 50, so that
/// the ticks of a busy frame cannot make it drift for long.
class SecondsCountdown {
public:
    void Start(int64_t seconds) {
        end = DateTime::Now().AddSeconds(static_cast<double>(seconds));
        remain = FromClock();
    }
    /// The seconds to show at this tick; the count then drops by one.
    int64_t Tick() {
        const int64_t shown = remain--;
        if (remain > 3 && remain % 50 == 0) remain = FromClock();
        return shown;
    }
    int64_t Remain() const { return remain; }
    void SetRemain(int64_t seconds) { remain = seconds; }
    DateTime End() const { return end; }

private:
    /// Whole seconds between the end and now, never negative.
    int64_t FromClock() const {
        const TimeSpan left = end - DateTime::Now();
        return left.WholeSeconds() < 0 ? -left.WholeSeconds() : left.WholeSeconds();
    }

    DateTime end;
    int64_t remain = 0;
};
