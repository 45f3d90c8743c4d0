#include "actions/action.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "actions/math/math_helper.h"
#include "base/numbers.h"

namespace ZiDadiva {

Ptr<CCAction> CCAction::Copy(CCAction* zone) const {
    if (!zone) return New<CCAction>(*this);
    if (typeid(*zone) != typeid(CCAction)) throw std::bad_cast();
    *zone = *this;
    return zone;
}

void CCAction::StartWithTarget(const Ref<CCNode>& node) {
    originalTarget = target = node;
    Rewind();
}

bool CCActionInterval::InitWithDuration(float duration) {
    Duration = duration == 0 ? CCMacros::kFloatEpsilon : duration;
    Rewind();
    return true;
}

void CCActionInterval::Step(float dt) {
    elapsed = std::exchange(firstTick, false) ? 0 : elapsed + dt;
    Update(num::Clamp01(elapsed / std::max(Duration, CCMacros::kFloatEpsilon)));
}

FiniteAction CCActionInterval::Reverse() const {
    throw std::logic_error("this action has no reverse");
}

void CCActionInterval::Rewind() {
    firstTick = true;
    elapsed = 0;
}

IntervalAction ReverseOf(const IntervalAction& action) {
    return action->Reverse().As<CCActionInterval>();
}

}  // namespace ZiDadiva
