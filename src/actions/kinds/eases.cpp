/*
 * Starts and stops the inner action together with the ease, takes over its duration, and builds
 * the reversed eases that are not templates. The plain and rate eases reverse the inner action,
 * while a custom one plays a copy of itself backwards.
 */
#include "actions/kinds/eases.h"

#include "actions/kinds/composites.h"

namespace ZiDadiva {

bool CCActionEase::InitWithAction(const IntervalAction& action) {
    inner = action;
    return InitWithDuration(action->Duration);
}

bool CCEaseRateAction::InitWithAction(const IntervalAction& action, float rate) {
    Rate = rate;
    return CCActionEase::InitWithAction(action);
}

bool CCEaseElastic::InitWithAction(const IntervalAction& action, float period) {
    Period = period;
    return CCActionEase::InitWithAction(action);
}

bool CCEaseCustom::InitWithAction(const IntervalAction& action,
                                  const Delegate<float(float)>& easeFunc) {
    EaseFunc = easeFunc;
    return CCActionEase::InitWithAction(action);
}

void CCActionEase::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    inner->StartWithTarget(node);
}

void CCActionEase::Stop() {
    inner->Stop();
    CCActionInterval::Stop();
}

FiniteAction CCActionEase::Reverse() const {
    return New<CCActionEase>(ReverseOf(inner));
}

FiniteAction CCEaseRateAction::Reverse() const {
    return New<CCEaseRateAction>(ReverseOf(InnerAction()), 1 / Rate);
}

// An arbitrary function has no known counterpart, so the copy is run with its time inverted. With
// an `EaseFunc` of t * t, time 0.25 reaches the copy as 0.75 and the inner action as 0.5625.
FiniteAction CCEaseCustom::Reverse() const {
    return New<CCReverseTime>(Copy().As<CCFiniteTimeAction>());
}

float CCEaseCustom::Curve(float time) const {
    if (!EaseFunc) ThrowEmptyAccess();
    return EaseFunc(time);
}

}  // namespace ZiDadiva
