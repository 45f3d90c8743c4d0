#pragma once

#include "actions/math/geometry.h"
#include "actions/types/colors.h"
#include "base/ptr.h"
#include "engine/math/vector.h"

class SceneObject;

namespace ZiDadiva {

/// Keeps the values that actions animate, and writes each change into the scene object bound to
/// it, while there is one. The planar and the three-axis values are kept apart. Everything is zero
/// until the first `CombineGameObject`. Rotations are degrees.
class TargetObject {
public:
    virtual ~TargetObject() = default;

    /// Takes the values from `object`, or neutral ones from none, and writes nothing to it.
    virtual void CombineGameObject(const Ref<SceneObject>& object);
    const Ref<SceneObject>& BoundObject() const { return m_gameObject; }

    CCPoint Position() const { return m_obPosition; }
    void GetPosition(float& x, float& y) const { x = m_obPosition.X, y = m_obPosition.Y; }
    void SetPosition(CCPoint value);
    void SetPosition(float x, float y) { SetPosition({x, y}); }
    float PositionX() const { return m_obPosition.X; }
    float PositionY() const { return m_obPosition.Y; }
    void SetPositionX(float x) { SetPosition({x, m_obPosition.Y}); }
    void SetPositionY(float y) { SetPosition({m_obPosition.X, y}); }
    Vec3 Position3D() const { return m_obPosition3D; }
    void SetPosition3D(Vec3 value);

    /// Reads the x rotation, but sets all three.
    float Rotation() const { return rotation.x; }
    void SetRotation(float all) { SetRotation(Vec3(all, all, all)); }
    void SetRotation(Vec3 value);
    float RotationX() const { return rotation.x; }
    float RotationY() const { return rotation.y; }
    float RotationZ() const { return rotation.z; }
    void SetRotationX(float x) { SetRotation(rotation.WithX(x)); }
    void SetRotationY(float y) { SetRotation(rotation.WithY(y)); }
    void SetRotationZ(float z) { SetRotation(rotation.WithZ(z)); }

    /// Reads the x scale, but sets both.
    float Scale() const { return scale.x; }
    void SetScale(float both) { SetScale(Vec2(both, both)); }
    void SetScale(Vec2 value);
    float ScaleX() const { return scale.x; }
    float ScaleY() const { return scale.y; }
    void SetScaleX(float x) { SetScale(Vec2(x, scale.y)); }
    void SetScaleY(float y) { SetScale(Vec2(scale.x, y)); }

    void SetScale3D(Vec3 value);
    float ScaleX3D() const { return scale3D.x; }
    float ScaleY3D() const { return scale3D.y; }
    float ScaleZ3D() const { return scale3D.z; }
    void SetScaleX3D(float x) { SetScale3D(scale3D.WithX(x)); }
    void SetScaleY3D(float y) { SetScale3D(scale3D.WithY(y)); }
    void SetScaleZ3D(float z) { SetScale3D(scale3D.WithZ(z)); }

    void SetSkew(Vec2 value);
    float SkewX() const { return skew.x; }
    float SkewY() const { return skew.y; }
    void SetSkewX(float x) { SetSkew({x, skew.y}); }
    void SetSkewY(float y) { SetSkew({skew.x, y}); }

    bool Visible() const { return m_bVisible; }
    void SetVisible(bool value);

protected:
    // Called after every write, whether or not the value changed.
    virtual void NotifyPosition(CCPoint value);
    virtual void NotifyPosition3D(Vec3 value);
    virtual void NotifyScale(Vec2 value);
    virtual void NotifyScale3D(Vec3 value);
    virtual void NotifyAlpha(float alpha);
    virtual void NotifyRotation(Vec3 value);
    /// The engine has no skew.
    virtual void NotifySkew(Vec2) {}
    virtual void NotifyVisible(bool value);
    virtual void NotifyTint(CCColor3B color);

private:
    Ref<SceneObject> m_gameObject;
    bool m_bVisible = false;
    Vec3 rotation;
    Vec2 scale;
    Vec3 scale3D;
    Vec2 skew;
    CCPoint m_obPosition;
    Vec3 m_obPosition3D;
};

}  // namespace ZiDadiva
