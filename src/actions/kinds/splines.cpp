/*
 * Moves a node along a cardinal spline. A start records the node's position and each point's share
 * of the time; an update then picks a segment, computes a point on it and passes it to the virtual
 * UpdatePosition, where the relative kind adds its start position. Update relies on that start,
 * since it compares the node with the position last written to find what others moved.
 */
#include "actions/kinds/splines.h"

#include <algorithm>
#include <stdexcept>

#include "actions/math/spline_math.h"
#include "actions/node.h"
#include "base/numbers.h"

namespace ZiDadiva {

bool CCCardinalSplineTo::InitWithDuration(float duration, std::vector<CCPoint> points,
                                          float tension) {
    SetPoints(std::move(points));
    m_fTension = tension;
    return CCActionInterval::InitWithDuration(duration);
}

void CCCardinalSplineTo::SetPoints(std::vector<CCPoint> points) {
    // Throws before the old list is replaced. The list is never edited in place, so copies that
    // share the old one keep it.
    if (points.empty()) throw std::invalid_argument("a spline needs at least one point");
    m_pPoints = std::make_shared<const std::vector<CCPoint>>(std::move(points));
}

void CCCardinalSplineTo::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    m_fDeltaT = 1.f / static_cast<float>(m_pPoints->size());
    m_previousPosition = node->Position();
    m_accumulatedDiff = CCPoint::Zero;
}

void CCCardinalSplineTo::Update(float time) {
    const Ref<CCNode>& node = Target();
    if (!node) return;
    const std::vector<CCPoint>& points = *m_pPoints;
    const int last = CountOf(points) - 1;
    int p = last;
    float lt = 1;
    // With 4 points a share is 0.25, so time 0.3 gives p = 1 and lt = 0.2. Time 1 is set directly,
    // so rounding in the division cannot matter.
    if (time != 1) {
        p = num::ToInt(time / m_fDeltaT);
        lt = (time - m_fDeltaT * static_cast<float>(p)) / m_fDeltaT;
    }
    // Clamping repeats the end points where a segment lacks a neighbour.
    const auto at = [&](int index) { return points[std::clamp(index, 0, last)]; };
    CCPoint newPosition =
        CCSplineMath::CCCardinalSplineAt(at(p - 1), at(p), at(p + 1), at(p + 2), m_fTension, lt);

    const CCPoint diff = node->Position() - m_previousPosition;
    if (diff != CCPoint::Zero) m_accumulatedDiff = m_accumulatedDiff + diff;
    UpdatePosition(newPosition + m_accumulatedDiff);
}

FiniteAction CCCardinalSplineTo::Reverse() const {
    std::vector<CCPoint> reversed(m_pPoints->rbegin(), m_pPoints->rend());
    return New<CCCardinalSplineTo>(Duration, std::move(reversed), m_fTension);
}

void CCCardinalSplineTo::UpdatePosition(CCPoint newPos) {
    Target()->SetPosition(newPos);
    m_previousPosition = newPos;
}

void CCCardinalSplineBy::StartWithTarget(const Ref<CCNode>& node) {
    CCCardinalSplineTo::StartWithTarget(node);
    m_startPosition = node->Position();
}

FiniteAction CCCardinalSplineBy::Reverse() const {
    const std::vector<CCPoint>& relative = *m_pPoints;
    // The steps between the points, last first; then summed up again, negated, from the end.
    std::vector<CCPoint> path{relative.front()};
    for (size_t i = relative.size() - 1; i > 0; --i) path.push_back(relative[i] - relative[i - 1]);
    path.front() = -path.front();
    // Relative points 0, 10, 30 give the steps 20, 10 and end as 0, -20, -30. Each sum needs the
    // one before it, so this runs upwards.
    for (size_t i = 1; i < path.size(); ++i) path[i] = -path[i] + path[i - 1];
    return New<CCCardinalSplineBy>(Duration, std::move(path), m_fTension);
}

void CCCardinalSplineBy::UpdatePosition(CCPoint newPos) {
    Target()->SetPosition(newPos + m_startPosition);
    // Kept absolute, because Update compares it with the node's position.
    m_previousPosition = Target()->Position();
}

}  // namespace ZiDadiva
