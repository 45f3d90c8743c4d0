/*
 * Holds what actions share when they are copied and started, and the clock that turns an
 * interval's elapsed seconds into a time from 0 to 1 for `Update`.
 */
#include "actions/action.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "actions/math/math_helper.h"
#include "base/numbers.h"

namespace ZiDadiva {

Ptr<CCAction> CCAction::Copy(CCAction* zone) const {
    if (!zone) return New<CCAction>(*this);
    // A zone of a derived class would receive just its base part, so the class must match exactly.
    if (typeid(*zone) != typeid(CCAction)) throw std::bad_cast();
    *zone = *this;
    return zone;
}

void CCAction::StartWithTarget(const Ref<CCNode>& node) {
    m_pOriginalTarget = m_pTarget = node;
    Rewind();
}

bool CCActionInterval::InitWithDuration(float duration) {
    Duration = duration == 0 ? CCMacros::kFloatEpsilon : duration;
    Rewind();
    return true;
}

void CCActionInterval::Step(float dt) {
    // With a duration of 2 and steps of 0.5, the times are 0, 0.25, 0.5 and so on.
    m_elapsed = std::exchange(m_bFirstTick, false) ? 0 : m_elapsed + dt;
    Update(num::Clamp01(m_elapsed / std::max(Duration, CCMacros::kFloatEpsilon)));
}

FiniteAction CCActionInterval::Reverse() const {
    throw std::logic_error("this action has no reverse");
}

void CCActionInterval::Rewind() {
    m_bFirstTick = true;
    m_elapsed = 0;
}

IntervalAction ReverseOf(const IntervalAction& action) {
    return action->Reverse().As<CCActionInterval>();
}

}  // namespace ZiDadiva
