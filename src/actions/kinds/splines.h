#pragma once

#include <memory>
#include <vector>

#include "actions/action.h"
#include "actions/math/geometry.h"

/// Actions that move a node through points along a cardinal spline, carrying along whatever else
/// moves the node meanwhile. Each point takes an equal share of the duration, the last one too,
/// so the node rests on the last point for the last share.
namespace ZiDadiva {

class CCCardinalSplineTo : public Copyable<CCCardinalSplineTo, CCActionInterval> {
public:
    using PointList = std::shared_ptr<const std::vector<CCPoint>>;

    /// Throws for no points.
    CCCardinalSplineTo(float duration, std::vector<CCPoint> points, float tension) {
        InitWithDuration(duration, std::move(points), tension);
    }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, std::vector<CCPoint> points, float tension);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;
    /// Through the same points the other way.
    FiniteAction Reverse() const override;
    virtual void UpdatePosition(CCPoint newPos);

    /// Copies share the list, which no action changes.
    const std::vector<CCPoint>& Points() const { return *m_pPoints; }
    void SetPoints(std::vector<CCPoint> points);

protected:
    float m_fDeltaT = 0;  // the share of the duration of each point
    float m_fTension = 0;
    PointList m_pPoints;
    CCPoint m_previousPosition;  // as this action last wrote it
    CCPoint m_accumulatedDiff;   // how far others moved the node since the start
};

/// The same with points relative to the node's position at the start.
class CCCardinalSplineBy : public Copyable<CCCardinalSplineBy, CCCardinalSplineTo> {
public:
    using Copyable::Copyable;

    void StartWithTarget(const Ref<CCNode>& node) override;
    /// Back along the same path from where it ends.
    FiniteAction Reverse() const override;
    void UpdatePosition(CCPoint newPos) override;

private:
    CCPoint m_startPosition;
};

class CCCatmullRomTo final : public Copyable<CCCatmullRomTo, CCCardinalSplineTo> {
public:
    static constexpr float kTension = 0.5f;

    CCCatmullRomTo(float duration, std::vector<CCPoint> points)
        : Copyable(duration, std::move(points), kTension) {}

    using CCCardinalSplineTo::InitWithDuration;
    bool InitWithDuration(float duration, std::vector<CCPoint> points) {
        return CCCardinalSplineTo::InitWithDuration(duration, std::move(points), kTension);
    }
};

class CCCatmullRomBy final : public Copyable<CCCatmullRomBy, CCCardinalSplineBy> {
public:
    CCCatmullRomBy(float duration, std::vector<CCPoint> points)
        : Copyable(duration, std::move(points), CCCatmullRomTo::kTension) {}

    using CCCardinalSplineTo::InitWithDuration;
    bool InitWithDuration(float duration, std::vector<CCPoint> points) {
        return CCCardinalSplineTo::InitWithDuration(duration, std::move(points),
                                                    CCCatmullRomTo::kTension);
    }
};

}  // namespace ZiDadiva
