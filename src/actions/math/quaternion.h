/*
 * Defines the quaternion value type with its operators, named static equivalents and in-place
 * forms. The small operations are inline and built on one another: subtraction uses negation,
 * division uses Inverse, and Inverse uses Conjugate and LengthSquared. Instance methods such as
 * Normalize assign the result of the static function of the same name back to the object.
 */
#pragma once

#include "actions/math/vectors.h"

namespace ZiDadiva {

/// A rotation of the action library's vectors. Angles are radians.
struct CCQuaternion {
    // This is the zero quaternion, not a rotation; start from Identity when no turn is meant.
    constexpr CCQuaternion() = default;
    constexpr CCQuaternion(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}
    constexpr CCQuaternion(CCVector3 v, float w) : CCQuaternion(v.X, v.Y, v.Z, w) {}
    constexpr explicit CCQuaternion(CCVector4 v) : CCQuaternion(v.X, v.Y, v.Z, v.W) {}

    static constexpr CCQuaternion Identity() { return {0, 0, 0, 1}; }
    /// The axis is taken as it is, not normalised.
    static CCQuaternion CreateFromAxisAngle(CCVector3 axis, float angle);
    static CCQuaternion CreateFromYawPitchRoll(float yaw, float pitch, float roll);
    static CCQuaternion CreateFromRotationMatrix(const Matrix& m);

    // Components are compared exactly, so q and -q differ although they rotate alike.
    bool operator==(const CCQuaternion&) const = default;
    CCQuaternion operator-() const { return {-X, -Y, -Z, -W}; }
    CCQuaternion operator+(CCQuaternion q) const { return {X + q.X, Y + q.Y, Z + q.Z, W + q.W}; }
    CCQuaternion operator-(CCQuaternion q) const { return *this + -q; }
    CCQuaternion operator*(float s) const { return {X * s, Y * s, Z * s, W * s}; }
    CCQuaternion operator*(CCQuaternion q) const;
    // Multiplying by the inverse on the right undoes a right-hand factor: (a * b) / b gives a, up
    // to rounding.
    CCQuaternion operator/(CCQuaternion q) const { return *this * Inverse(q); }

    CCVector3 VectorPart() const { return {X, Y, Z}; }
    CCVector4 ToVector4() const { return {X, Y, Z, W}; }
    float Length() const;
    float LengthSquared() const { return Dot(*this, *this); }
    void Conjugate() { *this = Conjugate(*this); }
    /// Zero gives NaN.
    void Normalize() { *this = Normalize(*this); }
    int GetHashCode() const;
    std::string ToString() const;
    std::string DebugDisplayString() const;

    static CCQuaternion Add(CCQuaternion a, CCQuaternion b) { return a + b; }
    static CCQuaternion Subtract(CCQuaternion a, CCQuaternion b) { return a - b; }
    static CCQuaternion Multiply(CCQuaternion a, CCQuaternion b) { return a * b; }
    static CCQuaternion Multiply(CCQuaternion q, float s) { return q * s; }
    static CCQuaternion Divide(CCQuaternion a, CCQuaternion b) { return a / b; }
    static CCQuaternion Negate(CCQuaternion q) { return -q; }
    /// First `a`, then `b`.
    static CCQuaternion Concatenate(CCQuaternion a, CCQuaternion b) { return b * a; }
    // For a unit quaternion this is already the inverse.
    static CCQuaternion Conjugate(CCQuaternion q) { return {-q.VectorPart(), q.W}; }
    // Dividing by the squared length also covers other lengths: a W of 2 alone becomes 2 * 1/4 =
    // 0.5. Zero gives NaN.
    static CCQuaternion Inverse(CCQuaternion q) { return Conjugate(q) * (1 / q.LengthSquared()); }
    static CCQuaternion Normalize(CCQuaternion q) { return q * (1 / q.Length()); }
    // For unit quaternions this is the cosine of half the angle between the rotations, up to sign.
    static float Dot(CCQuaternion a, CCQuaternion b);
    /// Both take the shorter arc. Only `Lerp` normalises its result.
    static CCQuaternion Lerp(CCQuaternion a, CCQuaternion b, float t);
    static CCQuaternion Slerp(CCQuaternion a, CCQuaternion b, float t);

    float X = 0, Y = 0, Z = 0, W = 0;
};

}  // namespace ZiDadiva
