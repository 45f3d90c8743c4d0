/*
 * Computes points on cardinal splines and scalar Bezier curves by weighting their control values
 * with polynomials in t.
 */
#include "actions/math/spline_math.h"

#include "actions/math/math_helper.h"
#include "base/numbers.h"

namespace ZiDadiva::CCSplineMath {

CCPoint CCCardinalSplineAt(CCPoint p0, CCPoint p1, CCPoint p2, CCPoint p3, float tension, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // A tension of 1 makes s zero, which leaves just p1 and p2 in the sum.
    const float s = (1 - num::Clamp01(tension)) / 2;
    // The four weights add up to 1; at t = 0 only b2 is left, at t = 1 only b3.
    const float b1 = s * (-t3 + 2 * t2 - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return {p0.X * b1 + p1.X * b2 + p2.X * b3 + p3.X * b4,
            p0.Y * b1 + p1.Y * b2 + p2.Y * b3 + p3.Y * b4};
}

float CubicBezier(float a, float b, float c, float d, float t) {
    using CCMathHelper::Pow;
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
    return Pow(1 - t, 3) * a + 3 * t * Pow(1 - t, 2) * b + 3 * Pow(t, 2) * (1 - t) * c +
           Pow(t, 3) * d;
}

float QuadBezier(float a, float b, float c, float t) {
    using CCMathHelper::Pow;
    return Pow(1 - t, 2) * a + 2 * (1 - t) * t * b + Pow(t, 2) * c;
}

}  // namespace ZiDadiva::CCSplineMath
