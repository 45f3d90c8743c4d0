/*
 * Moves a node along a line, a row of hops or a cubic Bezier curve. A start records the node's
 * position, and each update computes an offset from the progress and writes start plus offset. All
 * updates here but that of `CCMoveTo` pass through `Carried`, so several relative moves on one
 * node add up instead of overwriting one another. The variants that go to a fixed point run the
 * relative start first and then derive their offsets.
 */
#include "actions/kinds/moves.h"

#include <cmath>

#include "actions/math/spline_math.h"
#include "actions/node.h"

namespace ZiDadiva {
namespace {

/// Adds to `start` how far something else moved the node since `previous` was written, and
/// writes `start` + `offset`.
template <class Point>
Point Carried(Point& start, Point current, Point& previous, Point offset) {
    // If `start` is 10, `previous` 15 and the node is now at 18, something pushed it by 3: `start`
    // becomes 13, and an offset of 6 writes 19.
    start = start + (current - previous);
    return previous = start + offset;
}

}  // namespace

bool CCMoveBy::InitWithDuration(float duration, CCPoint position) {
    m_positionDelta = position;
    return CCActionInterval::InitWithDuration(duration);
}

void CCMoveBy::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    m_startPosition = m_previousPosition = node->Position();
}

void CCMoveBy::Update(float time) {
    if (const Ref<CCNode>& node = Target()) {
        node->SetPosition(
            Carried(m_startPosition, node->Position(), m_previousPosition, m_positionDelta * time));
    }
}

FiniteAction CCMoveBy::Reverse() const {
    return New<CCMoveBy>(Duration, -m_positionDelta);
}

bool CCMoveTo::InitWithDuration(float duration, CCPoint position) {
    m_endPosition = position;
    return CCActionInterval::InitWithDuration(duration);
}

void CCMoveTo::StartWithTarget(const Ref<CCNode>& node) {
    CCMoveBy::StartWithTarget(node);
    // Worked out anew at each start, since it depends on where the node is: from 30 to 100 it is
    // 70.
    m_positionDelta = m_endPosition - node->Position();
}

// Does not carry outside moves, so time 1 lands on `m_endPosition` even if something else moved
// the node.
void CCMoveTo::Update(float time) {
    if (const Ref<CCNode>& node = Target()) {
        node->SetPosition(m_previousPosition = m_startPosition + m_positionDelta * time);
    }
}

bool CCMoveBy3D::InitWithDuration(float duration, Vec3 position) {
    m_positionDelta = position;
    return CCActionInterval::InitWithDuration(duration);
}

void CCMoveBy3D::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    m_startPosition = m_previousPosition = node->Position3D();
}

void CCMoveBy3D::Update(float time) {
    if (const Ref<CCNode>& node = Target()) {
        node->SetPosition3D(Carried(m_startPosition, node->Position3D(), m_previousPosition,
                                    m_positionDelta * time));
    }
}

bool CCJumpBy::InitWithDuration(float duration, CCPoint position, float height, uint32_t jumps) {
    m_delta = position;
    m_height = height;
    m_nJumps = jumps;
    return CCActionInterval::InitWithDuration(duration);
}

void CCJumpBy::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    m_startPosition = m_previousPos = node->Position();
}

void CCJumpBy::Update(float time) {
    const Ref<CCNode>& node = Target();
    if (!node) return;
    // Restarts at 0 at each landing, and is 0 at the end.
    const float frac = std::fmod(static_cast<float>(m_nJumps) * time, 1.f);
    // The factor 4 * frac * (1 - frac) is 0 at take-off and 1 at frac 0.5. With two jumps of
    // height 50, time 0.25 gives frac 0.5 and the full 50 above the line, and time 0.5 is a
    // landing.
    const float y = m_delta.Y * time + m_height * 4 * frac * (1 - frac);
    const float x = m_delta.X * time;
    node->SetPosition(Carried(m_startPosition, node->Position(), m_previousPos, CCPoint(x, y)));
}

FiniteAction CCJumpBy::Reverse() const {
    // The height keeps its sign, so the way back hops upwards too.
    return New<CCJumpBy>(Duration, -m_delta, m_height, m_nJumps);
}

void CCJumpTo::StartWithTarget(const Ref<CCNode>& node) {
    CCJumpBy::StartWithTarget(node);
    m_delta = destination - m_startPosition;
}

bool CCBezierBy::InitWithDuration(float duration, const CCBezierConfig& config) {
    m_sConfig = config;
    return CCActionInterval::InitWithDuration(duration);
}

void CCBezierBy::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    m_startPosition = m_previousPosition = node->Position();
}

void CCBezierBy::Update(float time) {
    const Ref<CCNode>& node = Target();
    if (!node) return;
    const CCBezierConfig& c = m_sConfig;
    // The curve begins at 0, so the control points are offsets from the start position.
    const CCPoint along(
        CCSplineMath::CubicBezier(0, c.ControlPoint1.X, c.ControlPoint2.X, c.EndPosition.X, time),
        CCSplineMath::CubicBezier(0, c.ControlPoint1.Y, c.ControlPoint2.Y, c.EndPosition.Y, time));
    node->SetPosition(Carried(m_startPosition, node->Position(), m_previousPosition, along));
}

// Swaps the control points and measures them from the old end. On one axis, points 1 and 3 with
// end 4 become -1 and -3 with end -4, the same path backwards.
FiniteAction CCBezierBy::Reverse() const {
    const CCBezierConfig& c = m_sConfig;
    return New<CCBezierBy>(Duration,
                           CCBezierConfig{.ControlPoint1 = c.ControlPoint2 - c.EndPosition,
                                          .ControlPoint2 = c.ControlPoint1 - c.EndPosition,
                                          .EndPosition = -c.EndPosition});
}

void CCBezierTo::StartWithTarget(const Ref<CCNode>& node) {
    CCBezierBy::StartWithTarget(node);
    // Needs the position that the base start has just recorded. `absolute` stays unchanged, so the
    // action can start again from another place.
    m_sConfig = {.ControlPoint1 = absolute.ControlPoint1 - m_startPosition,
                 .ControlPoint2 = absolute.ControlPoint2 - m_startPosition,
                 .EndPosition = absolute.EndPosition - m_startPosition};
}

}  // namespace ZiDadiva
