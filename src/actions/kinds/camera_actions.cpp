/*
 * Computes camera eye positions on a sphere, and node positions that keep another node centred on
 * the screen. The orbit reads the camera at its start and fills in start values left as NaN; from
 * then on `Update` derives the eye from those fixed numbers and the time. The follow works out its
 * limits in `InitWithTarget`, and its steps read the followed node's position anew.
 */
#include "actions/kinds/camera_actions.h"

#include <cmath>

#include "actions/kinds/composites.h"
#include "actions/math/math_helper.h"
#include "actions/node.h"
#include "actions/types/camera.h"

namespace ZiDadiva {
namespace {

constexpr float kSmallestFloat = 1.4e-45f;  // the smallest positive float: bit pattern 1

float Acos(float value) {
    return static_cast<float>(std::acos(double{value}));
}
float Asin(float value) {
    return static_cast<float>(std::asin(double{value}));
}

}  // namespace

void CCActionCamera::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    const CCCamera& camera = *node->Camera;
    const CCVector3 center = camera.GetCenterXyz(), eye = camera.GetEyeXyz(),
                    up = camera.GetUpXyz();
    m_fCenterXOrig = center.X, m_fCenterYOrig = center.Y, m_fCenterZOrig = center.Z;
    m_fEyeXOrig = eye.X, m_fEyeYOrig = eye.Y, m_fEyeZOrig = eye.Z;
    m_fUpXOrig = up.X, m_fUpYOrig = up.Y, m_fUpZOrig = up.Z;
}

FiniteAction CCActionCamera::Reverse() const {
    return New<CCReverseTime>(FiniteAction(const_cast<CCActionCamera*>(this)));
}

bool CCOrbitCamera::Init(float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                         float angleX, float deltaAngleX) {
    m_fRadius = radius;
    m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ;
    m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX;
    m_fDeltaAngleX = deltaAngleX;
    // Start angles are converted later, in `StartWithTarget`, since they may still be NaN here.
    m_fRadDeltaZ = CCMacros::CCDegreesToRadians(deltaAngleZ);
    m_fRadDeltaX = CCMacros::CCDegreesToRadians(deltaAngleX);
    return true;
}

void CCOrbitCamera::SphericalRadius(float& newRadius, float& zenith, float& azimuth) const {
    const CCCamera& camera = *Target()->Camera;
    const CCVector3 eye = camera.GetEyeXyz(), center = camera.GetCenterXyz();
    const float x = eye.X - center.X, y = eye.Y - center.Y, z = eye.Z - center.Z;
    float r = std::sqrt(x * x + y * y + z * z);
    float s = std::sqrt(x * x + y * y);
    // With the eye on the z axis, x and y are 0, and this makes the azimuth 0 instead of dividing
    // by zero.
    if (s == 0) s = CCMacros::kFloatEpsilon;
    if (r == 0) r = kSmallestFloat;
    zenith = Acos(z / r);
    // `Asin` covers just the half where x is not negative, so the other half is mirrored: x = -1,
    // y = 1 gives pi - pi/4, or 135 degrees.
    azimuth = x < 0 ? MathHelper::Pi - Asin(y / s) : Asin(y / s);
    newRadius = r / CCCamera::GetZEye();
}

void CCOrbitCamera::StartWithTarget(const Ref<CCNode>& node) {
    // Must come first: `SphericalRadius` reads the camera through `Target()`.
    CCActionCamera::StartWithTarget(node);
    float radius = 0, zenith = 0, azimuth = 0;
    SphericalRadius(radius, zenith, azimuth);
    // The measured value replaces the NaN for good, so a later start orbits from the same place,
    // wherever the eye is by then.
    if (std::isnan(m_fRadius)) m_fRadius = radius;
    if (std::isnan(m_fAngleZ)) m_fAngleZ = CCMacros::CCRadiansToDegrees(zenith);
    if (std::isnan(m_fAngleX)) m_fAngleX = CCMacros::CCRadiansToDegrees(azimuth);
    m_fRadZ = CCMacros::CCDegreesToRadians(m_fAngleZ);
    m_fRadX = CCMacros::CCDegreesToRadians(m_fAngleX);
}

void CCOrbitCamera::Update(float time) {
    using CCMathHelper::Cos, CCMathHelper::Sin;
    const float r = (m_fRadius + m_fDeltaRadius * time) * CCCamera::GetZEye();
    const float za = m_fRadZ + m_fRadDeltaZ * time;
    const float xa = m_fRadX + m_fRadDeltaX * time;
    // The centre is the one taken at the start, so moving it during the action does not move the
    // orbit.
    Target()->Camera->SetEyeXyz(Sin(za) * Cos(xa) * r + m_fCenterXOrig,
                                Sin(za) * Sin(xa) * r + m_fCenterYOrig,
                                Cos(za) * r + m_fCenterZOrig);
}

bool CCFollow::InitWithTarget(const Ref<CCNode>& followedNode, const CCRect& rect) {
    m_pobFollowedNode = followedNode;
    m_bBoundarySet = rect != CCRect::Zero;
    m_bBoundaryFullyCovered = false;
    if (!m_bBoundarySet) return true;

    // The limits are for the node's position, not the world's edges: a world from 0 with a width
    // of 2000 gives -666 on the left and 0 on the right.
    m_fLeftBoundary = -((rect.Origin.X + rect.Size.Width) - kFullScreenSize.X);
    m_fRightBoundary = -rect.Origin.X;
    m_fTopBoundary = -rect.Origin.Y;
    m_fBottomBoundary = -((rect.Origin.Y + rect.Size.Height) - kFullScreenSize.Y);
    // A world narrower than the screen is held in its middle.
    if (m_fRightBoundary < m_fLeftBoundary) {
        m_fLeftBoundary = m_fRightBoundary = (m_fLeftBoundary + m_fRightBoundary) / 2;
    }
    if (m_fTopBoundary < m_fBottomBoundary) {
        m_fTopBoundary = m_fBottomBoundary = (m_fTopBoundary + m_fBottomBoundary) / 2;
    }
    // Both axes must be fixed for this. When one is, `Step` still runs and the clamp holds that
    // axis at its single value.
    m_bBoundaryFullyCovered =
        m_fTopBoundary == m_fBottomBoundary && m_fLeftBoundary == m_fRightBoundary;
    return true;
}

void CCFollow::Step(float) {
    if (!m_pobFollowedNode) return;  // and the pass then ends the follow
    // A followed node at x = 1800 gives -1133, which a world 2000 wide from 0 holds at -666.
    const CCPoint p = kHalfScreenSize - m_pobFollowedNode->Position();
    if (!m_bBoundarySet) return Target()->SetPosition(p);
    if (m_bBoundaryFullyCovered) return;
    Target()->SetPosition(MathHelper::Clamp(p.X, m_fLeftBoundary, m_fRightBoundary),
                          MathHelper::Clamp(p.Y, m_fBottomBoundary, m_fTopBoundary));
}

bool CCFollow::IsDone() const {
    return !m_pobFollowedNode || !m_pobFollowedNode->IsRunning();
}

}  // namespace ZiDadiva
