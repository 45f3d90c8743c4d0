/*
 * Computes distances, easing curves, intersections and rotations as free functions that keep no
 * state. The closest-point functions share Projection, which gives a position from A to B as a
 * fraction, and differ in what they do with a fraction outside 0 to 1. The curves are shaped for t
 * from 0 to 1, and only EaseOutElastic clamps it.
 */
#include "core/math/math_util.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace RoDurir::MathUtil {
namespace {

constexpr float kBackOvershoot = 1.70158f;

/// How far along from `a` to `b` the point's foot lies; 0 when the two are one point.
float Projection(Vec2 point, Vec2 a, Vec2 b) {
    const float squaredLength = (b - a).SquaredLength();
    // For A (0, 0), B (4, 0) and point (1, 3) this is 4 / 16 = 0.25.
    return squaredLength > 0 ? Dot(point - a, b - a) / squaredLength : 0;
}

}  // namespace

float Angle(float x, float y) {
    return std::atan2(y, x) * RadToDeg;
}

float SquaredDistance(float aX, float aY, float bX, float bY) {
    return Vec2(bX - aX, bY - aY).SquaredLength();
}

float Distance(float aX, float aY, float bX, float bY) {
    return std::sqrt(SquaredDistance(aX, aY, bX, bY));
}

float EaseLinear(float t) {
    return t;
}

float EaseInSine(float t) {
    return 1 - std::cos(t * 3.14f * 0.5f);  // not quite pi: the curve ends just short of 1
}

float EaseOutSine(float t) {
    return std::sin(t * HalfPi);
}

float EaseInCubic(float t) {
    return t * t * t;
}

float EaseOutCubic(float t) {
    return EaseInCubic(t - 1) + 1;
}

float EaseInOutCubic(float t) {
    const float u = 2 * t;
    // At t = 0.75, u is 1.5 and the result is 1 - 0.125 / 2 = 0.9375.
    return u < 1 ? EaseInCubic(u) / 2 : 1 - EaseInCubic(2 - u) / 2;
}

float EaseInExpo(float t) {
    return std::exp2(10 * (t - 1));
}

float EaseOutExpo(float t) {
    return 1 - std::exp2(-10 * t);
}

float EaseOutElastic(float t, float friction) {
    // At t = 1 the formula can still be off by up to 2^-10, so the ends are returned directly.
    if (t <= 0 || t >= 1) return num::Clamp01(t);
    return std::exp2(-10 * t) * std::sin((t - friction / 4) * 2 * kPi / friction) + 1;
}

float EaseOutBack(float t) {
    const float u = t - 1;
    // Rises to about 1.1 near t = 0.58 before settling at 1.
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

std::optional<Vec3> LinePlaneIntersection(Vec3 linePoint, Vec3 lineVec, Vec3 planeNormal,
                                          Vec3 planePoint) {
    // The normal's length cancels out in the division, so it need not be 1. A line lying in the
    // plane counts as parallel.
    const float approach = Dot(lineVec, planeNormal);
    if (approach == 0) return std::nullopt;
    // The distance is counted in lengths of `lineVec`, so it steps along `lineVec` itself: along
    // the unit direction the point would miss the plane for any line vector not of length 1.
    return linePoint + lineVec * (Dot(planePoint - linePoint, planeNormal) / approach);
}

std::optional<Vec2> LineLineIntersection(Vec2 line1A, Vec2 line1B, Vec2 line2A, Vec2 line2B) {
    // Each line as normal . p = c.
    const Vec2 n1(line1B.y - line1A.y, line1A.x - line1B.x);
    const Vec2 n2(line2B.y - line2A.y, line2A.x - line2B.x);
    const float c1 = Dot(n1, line1A);
    const float c2 = Dot(n2, line2A);
    const float determinant = n1.x * n2.y - n2.x * n1.y;
    if (determinant == 0) return std::nullopt;
    // Cramer's rule. The lines (0, 0)-(2, 2) and (0, 2)-(2, 0) give a determinant of -8 and (-8,
    // -8) / -8 = (1, 1).
    return Vec2(n2.y * c1 - n1.y * c2, n1.x * c2 - n2.x * c1) / determinant;
}

float PointToLineSignedDistance(Vec2 point, Vec2 lineA, Vec2 lineB) {
    // With A (0, 0), B (2, 0) and point (1, 3) the result is 6: distance 3 times length 2.
    return (point.y - lineA.y) * (lineB.x - lineA.x) - (point.x - lineA.x) * (lineB.y - lineA.y);
}

Vec2 ClosestPointFromLine(Vec2 point, Vec2 lineA, Vec2 lineB) {
    return lineA + (lineB - lineA) * Projection(point, lineA, lineB);
}

Vec2 ClosestPointFromLineSegment(Vec2 point, Vec2 segmentA, Vec2 segmentB) {
    return Lerp(segmentA, segmentB, Projection(point, segmentA, segmentB));
}

Vec2 ClosestPointFromRay(Vec2 point, Vec2 segmentA, Vec2 segmentB) {
    // A foot behind A has a negative fraction, which is raised to 0 and gives A itself.
    return segmentA + (segmentB - segmentA) * std::max(Projection(point, segmentA, segmentB), 0.f);
}

Vec2 RotatePoint(Vec2 point, Vec2 pivot, float angle) {
    const Vec2 arm = point - pivot;
    // The second vector is the arm turned a quarter counter-clockwise, so an angle of half pi
    // takes (1, 0) to (0, 1) about the origin.
    return pivot + arm * std::cos(angle) + Vec2(-arm.y, arm.x) * std::sin(angle);
}

float CalcValueByStrOp(float value1, float value2, std::string_view op) {
    if (op == "-") return value1 - value2;
    if (op == "*") return value1 * value2;
    // As float division, a zero divisor gives an infinity or NaN rather than an exception.
    if (op == "/") return value1 / value2;
    return value1 + value2;
}

}  // namespace RoDurir::MathUtil
