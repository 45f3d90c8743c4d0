/*
 * Makes, combines and compares rotations by handing the work to glm. `Quat` lists w last while the
 * glm constructor used here takes it first, so values cross over through `ToGlm` and `FromGlm`. A
 * quaternion and its negative are the same rotation, which is why comparisons use the absolute dot
 * product. Directions too short to normalise give no rotation.
 */
#include "engine/math/quat.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/matrix.h"

namespace {

glm::quat ToGlm(const Quat& q) {
    return {q.w, q.x, q.y, q.z};
}
Quat FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

float AbsoluteDot(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(ToGlm(a), ToGlm(b)));
}

// Brings an angle into [0, 360): -90 becomes 270. The last test is needed because the cast to
// float can round up: -0.000012 + 360 becomes exactly 360, which is returned as 0.
float ToFullTurn(double radians) {
    constexpr double kNoise = 1e-5;  // degrees; a hair below zero reads as 0, not as 360
    const double degrees = glm::degrees(radians);
    if (std::abs(degrees) < kNoise) return 0;
    const auto turned = static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
    return turned < 360 ? turned : 0;
}

}  // namespace

Quat Quat::Euler(Vec3 degrees) {
    // A quaternion holds the sine and cosine of half the angle: 90 degrees about y gives y and w
    // of about 0.707.
    const Vec3 half = degrees * (kDegToRad / 2);
    const Quat aboutX{std::sin(half.x), 0, 0, std::cos(half.x)};
    const Quat aboutY{0, std::sin(half.y), 0, std::cos(half.y)};
    const Quat aboutZ{0, 0, std::sin(half.z), std::cos(half.z)};
    return aboutY * aboutX * aboutZ;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    axis = axis.Normalized();
    if (axis == Vec3()) return {};
    return FromGlm(glm::angleAxis(degrees * kDegToRad, ::ToGlm(axis)));
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    forward = forward.Normalized();
    if (forward == Vec3()) return {};
    const Vec3 right = Cross(up, forward).Normalized();
    // With `forward` along `up` there is no sideways axis to build from, so the shortest turn is
    // used and `up` has no say in the roll.
    if (right == Vec3()) return FromTo(Vec3::Forward(), forward);
    return FromGlm(glm::quat_cast(
        glm::mat3(::ToGlm(right), ::ToGlm(Cross(forward, right)), ::ToGlm(forward))));
}

Quat Quat::FromTo(Vec3 from, Vec3 to) {
    from = from.Normalized();
    to = to.Normalized();
    if (from == Vec3() || to == Vec3()) return {};
    return FromGlm(glm::quat(::ToGlm(from), ::ToGlm(to)));
}

Quat Quat::operator*(const Quat& other) const {
    return FromGlm(ToGlm(*this) * ToGlm(other));
}

Vec3 Quat::operator*(Vec3 v) const {
    return ToVec3(ToGlm(*this) * ::ToGlm(v));
}

// For unit quaternions this takes rotations within about 0.16 degrees of each other as equal.
bool Quat::operator==(const Quat& other) const {
    return AbsoluteDot(*this, other) > 1 - 1e-6f;
}

Quat Quat::Normalized() const {
    return FromGlm(glm::normalize(ToGlm(*this)));
}

// Pitch comes from an arcsine, so it reads as 0 to 90 or 270 to 360, and other angles come back in
// an equivalent form: Euler(100, 0, 0) reads as (80, 180, 180).
Vec3 Quat::EulerAngles() const {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
    const double sinPitch = std::clamp(-m[2][1], -1.0, 1.0);
    const float pitch = ToFullTurn(std::asin(sinPitch));
    // Looking straight up or down, heading and roll are one turn; it is read as heading.
    if (std::abs(sinPitch) > 1 - 1e-9) return {pitch, ToFullTurn(std::atan2(-m[0][2], m[0][0])), 0};
    return {pitch, ToFullTurn(std::atan2(m[2][0], m[2][2])),
            ToFullTurn(std::atan2(m[0][1], m[1][1]))};
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return FromGlm(glm::normalize(glm::slerp(ToGlm(a), ToGlm(b), std::clamp(t, 0.f, 1.f))));
}

float AngleBetween(const Quat& a, const Quat& b) {
    // The equality test also keeps a dot product rounded above 1 away from acos, which would
    // return NaN.
    return a == b ? 0 : 2 * std::acos(AbsoluteDot(a, b)) * kRadToDeg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    // Equal rotations return `to` before the division by zero. `Slerp` clamps the fraction, so a
    // step of 30 over an angle of 90 goes a third of the way and a step of 120 stops at `to`.
    return angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}
