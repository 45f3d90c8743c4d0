/*
 * Adds up frame time until the delay, and after that the interval, has passed, and fires the
 * selector at most once per step. Lateness is normally taken off the next wait, so that the
 * average pace holds.
 */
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
      m_pTarget(target),
      OriginalInterval(interval),
      Interval(interval),
      m_uRepeat(repeat),
      m_fDelay(delay) {}

void CCTimer::Update(float dt) {
    if (!std::exchange(started, true)) return;
    m_fElapsed += dt;
    if (m_fElapsed < (m_fDelay > 0 ? m_fDelay : Interval)) return;

    // Comes before the elapsed time is reset, because the selector is given that time. A firing
    // whose exception was logged still counts.
    Fire();
    ++m_uTimesExecuted;
    if (m_fDelay > 0) {
        // Firing at 1.2 s after a delay of 1 s leaves 0.2 s towards the interval.
        m_fElapsed -= std::exchange(m_fDelay, 0);
        return;
    }
    // With an interval of 1 s, firing at 1.25 s makes the next wait 0.75 s. Firing at 2.5 s gives
    // -0.5, so a counted timer fires again on the next step.
    Interval = OriginalInterval - (std::exchange(m_fElapsed, 0) - Interval);
    // A counted timer makes up the firings it missed; an endless one drops them.
    if (m_uRepeat == kCCRepeatForever && Interval < 0) Interval = OriginalInterval;
}

const std::string& CCTimer::ToString() const {
    if (stringDesc.empty()) {
        std::string name = "none";
        if (const ICCSelectorProtocol* of = m_pTarget.Get()) {
            int status = 0;
            // The demangler allocates its result with malloc, hence `std::free`.
            const std::unique_ptr<char, void (*)(void*)> demangled(
                abi::__cxa_demangle(typeid(*of).name(), nullptr, nullptr, &status), std::free);
            name = status == 0 ? demangled.get() : typeid(*of).name();
        }
        stringDesc = "Timer[" + name + "]";
    }
    return stringDesc;
}

void CCTimer::Fire() {
    try {
        selector(m_fElapsed);
    } catch (const std::exception& error) {
        logging::Error("ExecuteSelector error:{} stack:", error.what());
    }
}

}  // namespace ZiDadiva
