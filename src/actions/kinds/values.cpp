/*
 * Carries values that live outside the node: a tween computes its value on each update and hands
 * it out with its key, while the progress actions only store percentages.
 */
#include "actions/kinds/values.h"

#include "actions/node.h"

namespace ZiDadiva {

bool CCActionTween::InitWithDuration(float duration, std::string key, float from, float to) {
    m_strKey = std::move(key);
    m_fFrom = from;
    m_fTo = to;
    return CCActionInterval::InitWithDuration(duration);
}

void CCActionTween::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    m_fDelta = m_fTo - m_fFrom;
}

void CCActionTween::Update(float time) {
    // Counting back from the end gives exactly m_fTo at time 1. From 2 to 10, time 0.25 gives 10 -
    // 0.75 * 8 = 4.
    const float value = m_fTo - (1 - time) * m_fDelta;
    if (_tweenAction) {
        _tweenAction(value, m_strKey);
    } else if (auto* node = dynamic_cast<ICCActionTweenDelegate*>(Target().Get())) {
        node->UpdateTweenAction(value, m_strKey);
    }
}

FiniteAction CCActionTween::Reverse() const {
    // The callback goes along, so the reverse reports to the same receiver.
    return New<CCActionTween>(Duration, m_strKey, m_fTo, m_fFrom, _tweenAction);
}

bool CCProgressTo::InitWithDuration(float duration, float percent) {
    m_fTo = percent;
    return CCActionInterval::InitWithDuration(duration);
}

bool CCProgressFromTo::InitWithDuration(float duration, float fromPercentage, float toPercentage) {
    m_fFrom = fromPercentage;
    m_fTo = toPercentage;
    return CCActionInterval::InitWithDuration(duration);
}

FiniteAction CCProgressFromTo::Reverse() const {
    return New<CCProgressFromTo>(Duration, m_fTo, m_fFrom);
}

}  // namespace ZiDadiva
