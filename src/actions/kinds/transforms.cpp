/*
 * Animates a node's scale, Euler angles and skew as a start value plus a change multiplied by
 * time. Each start reads the node afresh and works out what the updates need, so an action must be
 * started before it is updated and can be started again from wherever the node then is. The
 * relative scale and skew reuse the start and update of their absolute bases and then replace the
 * change. The quaternion turn differs: it also reads the node on each update, to keep turns made
 * by others.
 */
#include "actions/kinds/transforms.h"

#include <cmath>

#include "actions/node.h"

namespace ZiDadiva {
namespace {

Quat RotationOf(const CCNode& node) {
    return Quat::Euler(node.RotationX(), node.RotationY(), node.RotationZ());
}

/// Normalised, along the shorter arc, and with no clamp on `t`.
Quat NormalisedLerp(const Quat& a, Quat b, float t) {
    // A quaternion and its negative are the same rotation. A negative dot product means the blend
    // would take the longer arc, so one side is negated.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    const float s = 1 - t;
    // A blend of two unit quaternions is generally shorter than one, hence the normalising.
    return Quat{a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t}
        .Normalized();
}

/// How far to go from `start` to `end`, the shorter way within half a turn.
float WithinHalfTurn(float start, float end) {
    float delta = end - start;
    // From 170 to -170 the difference is -340, which becomes 20. A single correction is enough
    // while the difference is within 540 degrees either way; exactly 180 is left as it is.
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return delta;
}

}  // namespace

void CCScaleTo::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    m_fStartScaleX = node->ScaleX();
    m_fStartScaleY = node->ScaleY();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::Update(float time) {
    if (const Ref<CCNode>& node = Target()) {
        node->SetScaleX(m_fStartScaleX + m_fDeltaX * time);
        node->SetScaleY(m_fStartScaleY + m_fDeltaY * time);
    }
}

void CCScaleBy::StartWithTarget(const Ref<CCNode>& node) {
    CCScaleTo::StartWithTarget(node);
    // The base has just set the change as if the factors were final scales, so it is replaced
    // here. A start scale of 2 with factor 3 gives a change of 4 and ends at 6.
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

// Needs factors other than 0, as it divides by them.
FiniteAction CCScaleBy::Reverse() const {
    return New<CCScaleBy>(Duration, 1 / m_fEndScaleX, 1 / m_fEndScaleY);
}

void CCScaleTo3D::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    m_fStartScaleX = node->ScaleX3D();
    m_fStartScaleY = node->ScaleY3D();
    m_fStartScaleZ = node->ScaleZ3D();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
    m_fDeltaZ = m_fEndScaleZ - m_fStartScaleZ;
}

void CCScaleTo3D::Update(float time) {
    if (const Ref<CCNode>& node = Target()) {
        node->SetScaleX3D(m_fStartScaleX + m_fDeltaX * time);
        node->SetScaleY3D(m_fStartScaleY + m_fDeltaY * time);
        node->SetScaleZ3D(m_fStartScaleZ + m_fDeltaZ * time);
    }
}

// One angle goes to all three axes here, while the same call on CCRotateTo sends z to 0.
bool CCRotateBy::InitWithDuration(float duration, float angle) {
    return InitWithDuration(duration, angle, angle, angle);
}

bool CCRotateBy::InitWithDuration(float duration, float angleX, float angleY, float angleZ) {
    m_fAngleX = angleX;
    m_fAngleY = angleY;
    m_fAngleZ = angleZ;
    return CCActionInterval::InitWithDuration(duration);
}

void CCRotateBy::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    m_fStartAngleX = node->RotationX();
    m_fStartAngleY = node->RotationY();
    m_fStartAngleZ = node->RotationZ();
}

void CCRotateBy::Update(float time) {
    if (const Ref<CCNode>& node = Target()) {
        // Written from the start angle, not the current one, so a turn made by something else
        // during the action is overwritten.
        node->SetRotationX(m_fStartAngleX + m_fAngleX * time);
        node->SetRotationY(m_fStartAngleY + m_fAngleY * time);
        node->SetRotationZ(m_fStartAngleZ + m_fAngleZ * time);
    }
}

FiniteAction CCRotateBy::Reverse() const {
    return New<CCRotateBy>(Duration, -m_fAngleX, -m_fAngleY, -m_fAngleZ);
}

bool CCRotateTo::InitWithDuration(float duration, float angle) {
    return InitWithDuration(duration, angle, angle, 0);
}

bool CCRotateTo::InitWithDuration(float duration, float angleX, float angleY, float angleZ) {
    m_fDstAngleX = angleX;
    m_fDstAngleY = angleY;
    m_fDstAngleZ = angleZ;
    return CCActionInterval::InitWithDuration(duration);
}

void CCRotateTo::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    // fmod keeps the sign: 730 becomes 10 and -370 becomes -10. The destination is not reduced, so
    // going from 10 to 720 turns by 710.
    m_fStartAngleX = std::fmod(node->RotationX(), 360.f);
    m_fStartAngleY = std::fmod(node->RotationY(), 360.f);
    m_fStartAngleZ = std::fmod(node->RotationZ(), 360.f);
    m_fDiffAngleX = m_fDstAngleX - m_fStartAngleX;
    m_fDiffAngleY = m_fDstAngleY - m_fStartAngleY;
    m_fDiffAngleZ = m_fDstAngleZ - m_fStartAngleZ;
}

void CCRotateTo::Update(float time) {
    if (const Ref<CCNode>& node = Target()) {
        node->SetRotationX(m_fStartAngleX + m_fDiffAngleX * time);
        node->SetRotationY(m_fStartAngleY + m_fDiffAngleY * time);
        node->SetRotationZ(m_fStartAngleZ + m_fDiffAngleZ * time);
    }
}

void CCQuaternionBy::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    // Both begin equal, so the first update finds no outside turn unless one really happened.
    _startRotation = _previousPosition = RotationOf(*node);
}

void CCQuaternionBy::Update(float time) {
    const Ref<CCNode>& node = Target();
    if (!node) return;
    // What turned the node since this action last wrote is kept.
    const Quat diff = RotationOf(*node) * _previousPosition.Inverse();
    // The outside turn moves the start itself, and the end is derived from it again, so both ends
    // of the blend shift together.
    _startRotation = _startRotation * diff;
    const Quat end = _startRotation * _rotation;
    // The blend takes the shorter arc: a _rotation of 270 degrees about one axis travels 90
    // degrees the other way to the same orientation.
    _previousPosition = NormalisedLerp(_startRotation, end, time);
    node->SetRotation(_previousPosition.EulerAngles());
}

FiniteAction CCQuaternionBy::Reverse() const {
    return New<CCQuaternionBy>(Duration, _rotation.Inverse());
}

bool CCSkewTo::InitWithDuration(float duration, float skewX, float skewY) {
    m_fEndSkewX = skewX;
    m_fEndSkewY = skewY;
    return CCActionInterval::InitWithDuration(duration);
}

void CCSkewTo::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    // A skew of 190 starts from 10, so going to 20 changes it by 10.
    m_fStartSkewX = std::fmod(node->SkewX(), 180.f);
    m_fDeltaX = WithinHalfTurn(m_fStartSkewX, m_fEndSkewX);
    m_fStartSkewY = std::fmod(node->SkewY(), 360.f);
    m_fDeltaY = WithinHalfTurn(m_fStartSkewY, m_fEndSkewY);
}

void CCSkewTo::Update(float time) {
    const Ref<CCNode>& node = Target();
    node->SetSkewX(m_fStartSkewX + m_fDeltaX * time);
    node->SetSkewY(m_fStartSkewY + m_fDeltaY * time);
}

bool CCSkewBy::InitWithDuration(float duration, float deltaSkewX, float deltaSkewY) {
    m_fSkewX = deltaSkewX;
    m_fSkewY = deltaSkewY;
    return CCSkewTo::InitWithDuration(duration, deltaSkewX, deltaSkewY);
}

void CCSkewBy::StartWithTarget(const Ref<CCNode>& node) {
    CCSkewTo::StartWithTarget(node);
    // Undoes the base's choice of the shorter way, so an offset of 270 is travelled in full. The
    // offsets have fields of their own because the end skews are overwritten here: from 20 by 270
    // the end becomes 290, and a later start or Reverse still needs 270.
    m_fDeltaX = m_fSkewX;
    m_fDeltaY = m_fSkewY;
    m_fEndSkewX = m_fStartSkewX + m_fDeltaX;
    m_fEndSkewY = m_fStartSkewY + m_fDeltaY;
}

FiniteAction CCSkewBy::Reverse() const {
    return New<CCSkewBy>(Duration, -m_fSkewX, -m_fSkewY);
}

}  // namespace ZiDadiva
