#pragma once

#include "actions/action.h"
#include "engine/math/quat.h"

/// Actions that scale, turn and skew a node. Angles are degrees.
namespace ZiDadiva {

/// To a planar scale. It has no reverse.
class CCScaleTo : public Copyable<CCScaleTo, CCActionInterval> {
public:
    CCScaleTo(float duration, float scale) : CCScaleTo(duration, scale, scale) {}
    CCScaleTo(float duration, float scaleX, float scaleY)
        : Copyable(duration), m_fEndScaleX(scaleX), m_fEndScaleY(scaleY) {}

    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;

protected:
    float m_fDeltaX = 0, m_fDeltaY = 0;
    float m_fEndScaleX, m_fEndScaleY;  // for a scale by, the factors
    float m_fStartScaleX = 0, m_fStartScaleY = 0;
};

/// By factors of the scale at the start.
class CCScaleBy final : public Copyable<CCScaleBy, CCScaleTo> {
public:
    using Copyable::Copyable;

    void StartWithTarget(const Ref<CCNode>& node) override;
    /// By the reciprocal factors.
    FiniteAction Reverse() const override;
};

/// To a three-axis scale, which the planar one leaves alone. It has no reverse.
class CCScaleTo3D final : public Copyable<CCScaleTo3D, CCActionInterval> {
public:
    CCScaleTo3D(float duration, float scale) : CCScaleTo3D(duration, scale, scale, scale) {}
    CCScaleTo3D(float duration, float scaleX, float scaleY, float scaleZ)
        : Copyable(duration), m_fEndScaleX(scaleX), m_fEndScaleY(scaleY), m_fEndScaleZ(scaleZ) {}

    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;

private:
    float m_fDeltaX = 0, m_fDeltaY = 0, m_fDeltaZ = 0;
    float m_fEndScaleX, m_fEndScaleY, m_fEndScaleZ;
    float m_fStartScaleX = 0, m_fStartScaleY = 0, m_fStartScaleZ = 0;
};

/// Adds to each Euler angle.
class CCRotateBy final : public Copyable<CCRotateBy, CCActionInterval> {
public:
    CCRotateBy(float duration, float angle) { InitWithDuration(duration, angle); }
    CCRotateBy(float duration, float angleX, float angleY, float angleZ) {
        InitWithDuration(duration, angleX, angleY, angleZ);
    }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, float angle);
    bool InitWithDuration(float duration, float angleX, float angleY, float angleZ);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;
    FiniteAction Reverse() const override;

private:
    float m_fAngleX = 0, m_fAngleY = 0, m_fAngleZ = 0;
    float m_fStartAngleX = 0, m_fStartAngleY = 0, m_fStartAngleZ = 0;
};

/// Turns each Euler angle to its destination from the start angle within one turn, without
/// taking the shorter way: from 350 to 10 it turns back by 340. It has no reverse.
class CCRotateTo final : public Copyable<CCRotateTo, CCActionInterval> {
public:
    CCRotateTo() = default;
    /// Turns x and y to `angle`, and z to 0.
    CCRotateTo(float duration, float angle) { InitWithDuration(duration, angle); }
    CCRotateTo(float duration, float angleX, float angleY, float angleZ) {
        InitWithDuration(duration, angleX, angleY, angleZ);
    }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, float angle);
    bool InitWithDuration(float duration, float angleX, float angleY, float angleZ);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;

private:
    float m_fDiffAngleY = 0, m_fDiffAngleX = 0, m_fDiffAngleZ = 0;
    float m_fDstAngleX = 0, m_fDstAngleY = 0, m_fDstAngleZ = 0;
    float m_fStartAngleX = 0, m_fStartAngleY = 0, m_fStartAngleZ = 0;
};

/// Turns the node by a rotation, on top of whatever else turns it meanwhile.
class CCQuaternionBy final : public Copyable<CCQuaternionBy, CCActionInterval> {
public:
    CCQuaternionBy(float duration, const Quat& rotation)
        : Copyable(duration), _rotation(rotation) {}

    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;
    FiniteAction Reverse() const override;

private:
    Quat _rotation;
    Quat _startRotation;
    Quat _previousPosition;  // the rotation this action last wrote
};

/// To a skew, the shorter way within half a turn. The x skew starts within 180 degrees, the y
/// skew within 360. It has no reverse.
class CCSkewTo : public Copyable<CCSkewTo, CCActionInterval> {
public:
    CCSkewTo(float duration, float skewX, float skewY) { InitWithDuration(duration, skewX, skewY); }

    using CCActionInterval::InitWithDuration;
    virtual bool InitWithDuration(float duration, float skewX, float skewY);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;

protected:
    CCSkewTo() = default;

    float m_fDeltaX = 0, m_fDeltaY = 0;
    float m_fEndSkewX = 0, m_fEndSkewY = 0;
    float m_fSkewX = 0, m_fSkewY = 0;  // the offsets of a skew by
    float m_fStartSkewX = 0, m_fStartSkewY = 0;
};

class CCSkewBy final : public Copyable<CCSkewBy, CCSkewTo> {
public:
    CCSkewBy(float duration, float deltaSkewX, float deltaSkewY) {
        InitWithDuration(duration, deltaSkewX, deltaSkewY);
    }

    using CCActionInterval::InitWithDuration;
    bool InitWithDuration(float duration, float deltaSkewX, float deltaSkewY) override;
    void StartWithTarget(const Ref<CCNode>& node) override;
    FiniteAction Reverse() const override;
};

}  // namespace ZiDadiva
