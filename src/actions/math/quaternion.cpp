/*
 * Builds, multiplies and blends quaternions for rotating vectors. The factories and both blends
 * return new values, and yaw-pitch-roll is composed from three axis rotations through the product.
 * That product applies its right-hand factor first, a convention the matrix conversion and the
 * header's Concatenate also depend on.
 */
#include "actions/math/quaternion.h"

#include <cmath>

#include "actions/math/hash.h"
#include "actions/math/math_helper.h"
#include "base/format.h"

namespace ZiDadiva {

using CCMathHelper::Cos;
using CCMathHelper::Sin;

CCQuaternion CCQuaternion::CreateFromAxisAngle(CCVector3 axis, float angle) {
    // Half the angle is used because rotating a vector applies the quaternion twice. The result
    // has unit length if the axis has.
    return {axis * Sin(angle / 2), Cos(angle / 2)};
}

CCQuaternion CCQuaternion::CreateFromYawPitchRoll(float yaw, float pitch, float roll) {
    // Read from the right: roll about Z first, then pitch about X, then yaw about Y.
    return CreateFromAxisAngle(CCVector3::AxisY(), yaw) *
           CreateFromAxisAngle(CCVector3::AxisX(), pitch) *
           CreateFromAxisAngle(CCVector3::AxisZ(), roll);
}

CCQuaternion CCQuaternion::CreateFromRotationMatrix(const Matrix& m) {
    // The largest component comes from a square root, and the others are divided by it.
    const float trace = m.M11 + m.M22 + m.M33;
    // For a rotation matrix trace + 1 is 4W², so a positive trace means W is above 0.5 and the
    // divisor stays well away from zero. The identity has trace 3: s is 2 and W is 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1), h = 0.5f / s;
        return {h * (m.M23 - m.M32), h * (m.M31 - m.M13), h * (m.M12 - m.M21), s / 2};
    }
    // Otherwise the largest diagonal entry marks the largest of X, Y and Z. A half turn about X
    // has the diagonal 1, -1, -1, so s is 2 and X is 1.
    if (m.M11 >= m.M22 && m.M11 >= m.M33) {
        const float s = std::sqrt(1 + m.M11 - m.M22 - m.M33), h = 0.5f / s;
        return {s / 2, h * (m.M12 + m.M21), h * (m.M13 + m.M31), h * (m.M23 - m.M32)};
    }
    if (m.M22 > m.M33) {
        const float s = std::sqrt(1 + m.M22 - m.M11 - m.M33), h = 0.5f / s;
        return {h * (m.M21 + m.M12), s / 2, h * (m.M32 + m.M23), h * (m.M31 - m.M13)};
    }
    const float s = std::sqrt(1 + m.M33 - m.M11 - m.M22), h = 0.5f / s;
    return {h * (m.M31 + m.M13), h * (m.M32 + m.M23), s / 2, h * (m.M12 - m.M21)};
}

CCQuaternion CCQuaternion::operator*(CCQuaternion q) const {
    // Spelt out, not through `CCVector3::Cross`, whose middle term is negated.
    const CCQuaternion& a = *this;
    const CCQuaternion& b = q;
    return {a.X * b.W + a.W * b.X + (a.Y * b.Z - a.Z * b.Y),
            a.Y * b.W + a.W * b.Y + (a.Z * b.X - a.X * b.Z),
            a.Z * b.W + a.W * b.Z + (a.X * b.Y - a.Y * b.X),
            a.W * b.W - (a.X * b.X + a.Y * b.Y + a.Z * b.Z)};
}

float CCQuaternion::Length() const {
    return std::sqrt(LengthSquared());
}

int CCQuaternion::GetHashCode() const {
    return HashOf({X, Y, Z, W});
}

std::string CCQuaternion::ToString() const {
    return Format("{{X:{0} Y:{1} Z:{2} W:{3}}}", X, Y, Z, W);
}

std::string CCQuaternion::DebugDisplayString() const {
    return *this == Identity() ? "Identity" : Format("{0} {1} {2} {3}", X, Y, Z, W);
}

float CCQuaternion::Dot(CCQuaternion a, CCQuaternion b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W;
}

CCQuaternion CCQuaternion::Lerp(CCQuaternion a, CCQuaternion b, float t) {
    // A quaternion and its negative are the same rotation, so a negative dot flips the weight of
    // b.
    return Normalize(a * (1 - t) + b * (Dot(a, b) >= 0 ? t : -t));
}

CCQuaternion CCQuaternion::Slerp(CCQuaternion a, CCQuaternion b, float t) {
    constexpr float kNearlyParallel = 0.999999f;
    const float dot = Dot(a, b);
    if (dot < 0) b = -b;
    // Near-equal inputs would divide by a sine close to zero, and a dot rounded above 1 would make
    // acos return NaN.
    if (std::abs(dot) > kNearlyParallel) return a * (1 - t) + b * t;

    const auto angle = static_cast<float>(std::acos(double{std::abs(dot)}));
    return a * (Sin((1 - t) * angle) / Sin(angle)) + b * (Sin(t * angle) / Sin(angle));
}

}  // namespace ZiDadiva
