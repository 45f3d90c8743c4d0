#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "base/delegate.h"

namespace ZiDadiva {

/// A timed callback. It is given the seconds since it last fired.
using Selector = Delegate<void(float)>;

constexpr uint32_t kCCRepeatForever = std::numeric_limits<uint32_t>::max();

/// What the scheduler advances.
class ICCSelectorProtocol : public Object {
public:
    virtual void Update(float dt) = 0;
};

/// Fires a selector after a delay and then at an interval, `repeat` + 1 times in all. Its first
/// step only starts its clock. What the selector throws is logged.
class CCTimer final : public ICCSelectorProtocol {
public:
    explicit CCTimer(const Selector& selector, float interval = 0, uint32_t repeat = 0,
                     float delay = 0, const Ref<ICCSelectorProtocol>& target = nullptr);

    void Update(float dt) override;
    bool IsSpent() const { return m_uRepeat != kCCRepeatForever && m_uTimesExecuted > m_uRepeat; }

    const Selector& GetSelector() const { return selector; }
    /// Holds until the next firing; after that the timer goes back to its own pace.
    void SetInterval(float seconds) { Interval = seconds; }

    /// "Timer[" and the class of its target, for the log.
    const std::string& ToString() const;

private:
    void Fire();

    Selector selector;
    Pin owner;
    Ref<ICCSelectorProtocol> m_pTarget;
    mutable std::string stringDesc;  // made when first asked for
    float OriginalInterval;
    float Interval;      // shortened by how late the last firing was
    uint32_t m_uRepeat;  // firings after the first
    float m_fDelay;      // 0 once it has passed
    bool started = false;
    float m_fElapsed = 0;
    uint32_t m_uTimesExecuted = 0;
};

}  // namespace ZiDadiva
