#include "actions/timer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "base/log.h"

namespace ZiDadiva {

CCTimer::CCTimer(const Selector& selector, float interval, uint32_t repeat, float delay,
                 const Ref<ICCSelectorProtocol>& target)
    : selector(selector),
      owner(selector.PinTarget()),
      target(target),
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

const std::string& CCTimer::ToString() const {
    if (description.empty()) {
        std::string name = "none";
        if (const ICCSelectorProtocol* of = target.Get()) {
            int status = 0;
            const std::unique_ptr<char, void (*)(void*)> demangled(
                abi::__cxa_demangle(typeid(*of).name(), nullptr, nullptr, &status), std::free);
            name = status == 0 ? demangled.get() : typeid(*of).name();
        }
        description = "Timer[" + name + "]";
    }
    return description;
}

void CCTimer::Fire() {
    try {
        selector(elapsed);
    } catch (const std::exception& error) {
        logging::Error("ExecuteSelector error:{} stack:", error.what());
    }
}

}  // namespace ZiDadiva
