#pragma once

#include <optional>
#include <string_view>

#include "engine/math/vector.h"

/// Plane geometry, easing curves and a calculator by operator text.
namespace RoDurir::MathUtil {

constexpr float DegToRad = kDegToRad;
constexpr float RadToDeg = kRadToDeg;
constexpr float HalfPi = kPi / 2;

/// In degrees, counter-clockwise from +x.
float Angle(float x, float y);
float SquaredDistance(float aX, float aY, float bX, float bY);
float Distance(float aX, float aY, float bX, float bY);

float EaseLinear(float t);
float EaseInSine(float t);
float EaseOutSine(float t);
float EaseInCubic(float t);
float EaseOutCubic(float t);
float EaseInOutCubic(float t);
float EaseInExpo(float t);
float EaseOutExpo(float t);
float EaseOutElastic(float t, float friction);
float EaseOutBack(float t);

/// Nothing for a line parallel to the plane.
std::optional<Vec3> LinePlaneIntersection(Vec3 linePoint, Vec3 lineVec, Vec3 planeNormal,
                                          Vec3 planePoint);
/// Nothing for parallel lines.
std::optional<Vec2> LineLineIntersection(Vec2 line1A, Vec2 line1B, Vec2 line2A, Vec2 line2B);
/// Positive to the left of the line, and scaled by the length from A to B.
float PointToLineSignedDistance(Vec2 point, Vec2 lineA, Vec2 lineB);
Vec2 ClosestPointFromLine(Vec2 point, Vec2 lineA, Vec2 lineB);
Vec2 ClosestPointFromLineSegment(Vec2 point, Vec2 segmentA, Vec2 segmentB);
Vec2 ClosestPointFromRay(Vec2 point, Vec2 segmentA, Vec2 segmentB);
/// Counter-clockwise, by radians.
Vec2 RotatePoint(Vec2 point, Vec2 pivot, float angle);

/// "-", "*" or "/"; anything else adds.
float CalcValueByStrOp(float value1, float value2, std::string_view op);

}  // namespace RoDurir::MathUtil
