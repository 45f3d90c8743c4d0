#pragma once

#include "actions/action.h"
#include "actions/math/geometry.h"

/// Actions that move the eye of a node's camera, and one that keeps a node in the middle of the
/// screen. Each needs a node that has a `Camera`, except the follow.
namespace ZiDadiva {

/// Takes the camera's centre, eye and up at the start. Its reverse plays this same action
/// backwards.
class CCActionCamera : public Copyable<CCActionCamera, CCActionInterval> {
public:
    CCActionCamera() = default;
    explicit CCActionCamera(float duration) : Copyable(duration) {}

    void StartWithTarget(const Ref<CCNode>& node) override;
    FiniteAction Reverse() const override;

protected:
    float m_fCenterXOrig = 0, m_fCenterYOrig = 0, m_fCenterZOrig = 0;
    float m_fEyeXOrig = 0, m_fEyeYOrig = 0, m_fEyeZOrig = 0;
    float m_fUpXOrig = 0, m_fUpYOrig = 0, m_fUpZOrig = 0;
};

/// Swings the eye around the centre on a sphere. Radii count eye distances
/// (`CCCamera::GetZEye`) and angles degrees: the zenith from the z axis, the azimuth from the x
/// axis. A start value that is NaN is taken from where the eye is at the first start.
class CCOrbitCamera final : public Copyable<CCOrbitCamera, CCActionCamera> {
public:
    CCOrbitCamera() = default;
    CCOrbitCamera(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                  float angleX, float deltaAngleX)
        : Copyable(t) {
        Init(radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    }

    bool Init(float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);
    /// Where the eye is now, seen from the centre; the angles in radians.
    void SphericalRadius(float& newRadius, float& zenith, float& azimuth) const;
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;

private:
    float m_fAngleX = 0;  // the azimuth at the start
    float m_fAngleZ = 0;  // the zenith at the start
    float m_fDeltaAngleX = 0;
    float m_fDeltaAngleZ = 0;
    float m_fDeltaRadius = 0;
    float m_fRadDeltaX = 0;
    float m_fRadDeltaZ = 0;
    float m_fRadX = 0;
    float m_fRadZ = 0;
    float m_fRadius = 0;
};

/// Moves the node it runs on so that the followed node stays in the middle of a screen of
/// 1334 by 750, kept within a world rectangle unless that is `CCRect::Zero`. It has no duration
/// and runs until the followed node is gone.
class CCFollow final : public Copyable<CCFollow, CCAction> {
public:
    static constexpr CCPoint kFullScreenSize{1334, 750};
    static constexpr CCPoint kHalfScreenSize{667, 375};

    CCFollow(const Ref<CCNode>& followedNode, const CCRect& rect) {
        InitWithTarget(followedNode, rect);
    }

    bool InitWithTarget(const Ref<CCNode>& followedNode, const CCRect& rect);
    void Step(float dt) override;
    bool IsDone() const override;

    bool BoundarySet() const { return m_bBoundarySet; }
    void SetBoundarySet(bool value) { m_bBoundarySet = value; }

private:
    bool m_bBoundaryFullyCovered = false;  // the world fits on the screen: nothing moves
    bool m_bBoundarySet = false;
    float m_fBottomBoundary = 0, m_fLeftBoundary = 0, m_fRightBoundary = 0, m_fTopBoundary = 0;
    Ref<CCNode> m_pobFollowedNode;
};

}  // namespace ZiDadiva
