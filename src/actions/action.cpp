#include "actions/action.h"

#include <algorithm>
#include <stdexcept>

#include "actions/math/math_helper.h"
#include "base/numbers.h"

namespace ZiDadiva {

Ptr<CCAction> CCAction::Copy() const {
    return New<CCAction>(*this);
}

void CCAction::CopyInto(CCAction& zone) const {
    zone = *this;
}

void CCAction::StartWithTarget(const Ref<CCNode>& node) {
    originalTarget = target = node;
    Rewind();
}

CCActionInterval::CCActionInterval(float duration) {
    Duration = duration == 0 ? CCMacros::kFloatEpsilon : duration;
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
