#pragma once

#include "actions/action.h"
#include "actions/math/geometry.h"
#include "engine/math/vector.h"

/// Actions that move a node's position. Those that move by an offset carry along whatever else
/// moves the node meanwhile; those that move to a point always end on it.
namespace ZiDadiva {

class CCMoveBy : public Copyable<CCMoveBy, CCActionInterval> {
public:
    CCMoveBy(float duration, CCPoint deltaPosition) { InitWithDuration(duration, deltaPosition); }

    using CCActionInterval::InitWithDuration;
    virtual bool InitWithDuration(float duration, CCPoint position);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;
    FiniteAction Reverse() const override;

protected:
    CCMoveBy() = default;

    CCPoint m_positionDelta;
    CCPoint m_endPosition;  // of a move to a point
    CCPoint m_startPosition;
    CCPoint m_previousPosition;  // as this action last wrote it
};

/// Reversed before its first start, it moves by nothing.
class CCMoveTo final : public Copyable<CCMoveTo, CCMoveBy> {
public:
    CCMoveTo(float duration, CCPoint position) { InitWithDuration(duration, position); }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, CCPoint position) override;
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;
};

/// Moves the three-axis position, which the planar one leaves alone. It has no reverse.
class CCMoveBy3D final : public Copyable<CCMoveBy3D, CCActionInterval> {
public:
    CCMoveBy3D(float duration, Vec3 position) { InitWithDuration(duration, position); }

    using CCActionInterval::InitWithDuration;
    virtual bool InitWithDuration(float duration, Vec3 position);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;

private:
    Vec3 m_positionDelta;
    Vec3 m_startPosition;
    Vec3 m_previousPosition;
};

/// Hops `jumps` times, each `height` high, along a line by the offset.
class CCJumpBy : public Copyable<CCJumpBy, CCActionInterval> {
public:
    CCJumpBy(float duration, CCPoint position, float height, uint32_t jumps) {
        InitWithDuration(duration, position, height, jumps);
    }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, CCPoint position, float height, uint32_t jumps);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;
    FiniteAction Reverse() const override;

protected:
    CCPoint m_delta;
    float m_height = 0;
    uint32_t m_nJumps = 0;
    CCPoint m_startPosition;
    CCPoint m_previousPos;
};

/// Hops to a point. Each start aims at that point afresh, so a repeat lands on it every time; the
/// reverse goes back by the offset of the latest start.
class CCJumpTo final : public Copyable<CCJumpTo, CCJumpBy> {
public:
    CCJumpTo(float duration, CCPoint position, float height, uint32_t jumps)
        : Copyable(duration, position, height, jumps), destination(position) {}

    void StartWithTarget(const Ref<CCNode>& node) override;

private:
    CCPoint destination;
};

struct CCBezierConfig {
    bool operator==(const CCBezierConfig&) const = default;

    CCPoint ControlPoint1;
    CCPoint ControlPoint2;
    CCPoint EndPosition;
};

/// Follows a cubic curve from the node's position, with points relative to it.
class CCBezierBy : public Copyable<CCBezierBy, CCActionInterval> {
public:
    CCBezierBy(float duration, const CCBezierConfig& config) { InitWithDuration(duration, config); }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, const CCBezierConfig& config);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;
    /// Retraces the curve back to its start.
    FiniteAction Reverse() const override;

protected:
    CCBezierConfig m_sConfig;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

/// The same with points in the node's own frame. As with `CCJumpTo`, each start aims afresh.
class CCBezierTo final : public Copyable<CCBezierTo, CCBezierBy> {
public:
    CCBezierTo(float duration, const CCBezierConfig& config)
        : Copyable(duration, config), absolute(config) {}

    void StartWithTarget(const Ref<CCNode>& node) override;

private:
    CCBezierConfig absolute;
};

}  // namespace ZiDadiva
