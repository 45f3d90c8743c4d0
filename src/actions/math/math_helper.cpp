/*
 * Evaluates scalar curves and bounds, and wraps the standard trigonometric and power functions so
 * that they work in double and narrow to float at the end. SmoothStep is built from Clamp and
 * Hermite. Nothing here keeps state, so calls may come in any order.
 */
#include "actions/math/math_helper.h"

#include <cmath>
#include <numbers>

#include "base/numbers.h"

namespace ZiDadiva {
namespace MathHelper {

float Barycentric(float value1, float value2, float value3, float amount1, float amount2) {
    // Amounts of 0 and 0 give value1, 1 and 0 give value2, 0 and 1 give value3.
    return value1 + (value2 - value1) * amount1 + (value3 - value1) * amount2;
}

float CatmullRom(float value1, float value2, float value3, float value4, float amount) {
    const double a = amount, p = value1, q = value2, r = value3, s = value4;
    return static_cast<float>(0.5 * (2 * q + (r - p) * a + (2 * p - 5 * q + 4 * r - s) * a * a +
                                     (3 * q - p - 3 * r + s) * a * a * a));
}

float Clamp(float value, float min, float max) {
    // The lower bound is applied last: 5 with min 10 and max 0 drops to 0, then rises to 10.
    if (value > max) value = max;
    return value < min ? min : value;
}

float Hermite(float value1, float tangent1, float value2, float tangent2, float amount) {
    // The ends skip the polynomial, so its rounding cannot shift them.
    if (amount == 0) return value1;
    if (amount == 1) return value2;
    const double a = amount, from = value1, to = value2, out = tangent1, in = tangent2;
    return static_cast<float>((2 * from - 2 * to + in + out) * a * a * a +
                              (3 * to - 3 * from - 2 * out - in) * a * a + out * a + from);
}

float Lerp(float value1, float value2, float amount) {
    return num::LerpUnclamped(value1, value2, amount);
}

float LerpPrecise(float value1, float value2, float amount) {
    return (1 - amount) * value1 + value2 * amount;
}

float Max(float value1, float value2) {
    return value1 > value2 ? value1 : value2;
}

float Min(float value1, float value2) {
    return value1 < value2 ? value1 : value2;
}

float SmoothStep(float value1, float value2, float amount) {
    // Flat tangents ease both ends: from 0 to 1, an amount of 0.25 gives 0.15625.
    return Hermite(value1, 0, value2, 0, Clamp(amount, 0, 1));
}

}  // namespace MathHelper

namespace CCMathHelper {

float Sin(float radians) {
    return static_cast<float>(std::sin(double{radians}));
}

float Cos(float radians) {
    return static_cast<float>(std::cos(double{radians}));
}

float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(double{y}, double{x}));
}

float Pow(float base, float exponent) {
    return static_cast<float>(std::pow(double{base}, double{exponent}));
}

float ToDegrees(float radians) {
    return static_cast<float>(radians * (180 / std::numbers::pi));
}

float ToRadians(float degrees) {
    return static_cast<float>(degrees * (std::numbers::pi / 180));
}

int Lerp(int value1, int value2, float amount) {
    // Going from 10 to 20 at 0.25 gives 12.5, hence 12. Floats hold whole numbers exactly up to
    // 2^24, so larger ends may come back rounded.
    return num::ToInt(static_cast<float>(num::WrapSub(value2, value1)) * amount +
                      static_cast<float>(value1));
}

}  // namespace CCMathHelper
}  // namespace ZiDadiva
