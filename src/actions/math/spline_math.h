#pragma once

#include "actions/math/geometry.h"

/// Points on the curves that the position and spline actions follow.
namespace ZiDadiva::CCSplineMath {

/// On the cardinal spline from `p1` (at 0) to `p2` (at 1), shaped by its neighbours `p0` and
/// `p3`. A tension of 1 or more gives straight lines; 0 gives a Catmull-Rom curve.
CCPoint CCCardinalSplineAt(CCPoint p0, CCPoint p1, CCPoint p2, CCPoint p3, float tension, float t);
float CubicBezier(float a, float b, float c, float d, float t);
float QuadBezier(float a, float b, float c, float t);

}  // namespace ZiDadiva::CCSplineMath
