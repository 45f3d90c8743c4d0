#include "actions/timer.h"

#include "core/log/diagnostic.h"

namespace ZiDadiva {

CCTimer::CCTimer(const Selector& selector, float interval, uint32_t repeat, float delay)
    : selector(selector),
      owner(selector.PinTarget()),
      originalInterval(interval),
      interval(interval),
      repeat(repeat),
      delay(delay) {}

void CCTimer::Update(float dt) {
    if (!std::exchange(started, true)) return;
    elapsed += dt;
    if (elapsed < (delay > 0 ? delay : interval)) return;

    Fire();
    ++timesExecuted;
    if (delay > 0) {
        elapsed -= std::exchange(delay, 0);
        return;
    }
    interval = originalInterval - (std::exchange(elapsed, 0) - interval);
    // A counted timer makes up the firings it missed; an endless one drops them.
    if (repeat == kCCRepeatForever && interval < 0) interval = originalInterval;
}

void CCTimer::Fire() {
    try {
        selector(elapsed);
    } catch (const std::exception& error) {
        RoDurir::Diagnostic::Error("ExecuteSelector error:{0} stack:", error.what());
    }
}

}  // namespace ZiDadiva
