#pragma once

#include "engine/math/vector.h"

/// A rotation. All angles are in degrees.
struct Quat {
    /// Turns about z, then x, then y.
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// Turns z to `forward`. No rotation for a zero `forward`.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat FromTo(Vec3 from, Vec3 to);

    /// First `other`, then this.
    Quat operator*(const Quat& other) const;
    Vec3 operator*(Vec3 v) const;
    bool operator==(const Quat& other) const;

    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    /// Each in [0, 360).
    Vec3 EulerAngles() const;

    float x = 0, y = 0, z = 0, w = 1;
};

/// The short way round; `t` is clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
float AngleBetween(const Quat& a, const Quat& b);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
