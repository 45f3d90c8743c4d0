#pragma once

#include <limits>
#include <utility>

namespace ZiDadiva {

/// Interpolation between scalars.
namespace MathHelper {

constexpr float E = 2.7182817f;
constexpr float Log10E = 0.4342945f;
constexpr float Log2E = 1.442695f;
constexpr float Pi = 3.1415927f;
constexpr float PiOver2 = 1.5707964f;
constexpr float PiOver4 = 0.7853982f;
constexpr float TwoPi = 6.2831855f;

float Barycentric(float value1, float value2, float value3, float amount1, float amount2);
float CatmullRom(float value1, float value2, float value3, float value4, float amount);
/// With reversed bounds `min` wins.
float Clamp(float value, float min, float max);
float Hermite(float value1, float tangent1, float value2, float tangent2, float amount);
float Lerp(float value1, float value2, float amount);
/// Exact at both ends.
float LerpPrecise(float value1, float value2, float amount);
float Max(float value1, float value2);
float Min(float value1, float value2);
float SmoothStep(float value1, float value2, float amount);

}  // namespace MathHelper

/// Functions that are worked out in double precision and then rounded.
namespace CCMathHelper {

float Sin(float radians);
float Cos(float radians);
float Atan2(float y, float x);
float Pow(float base, float exponent);
float ToDegrees(float radians);
float ToRadians(float degrees);
/// Truncates toward zero.
int Lerp(int value1, int value2, float amount);

}  // namespace CCMathHelper

namespace CCMacros {

/// The smallest normal float, not the machine epsilon. It stands in for a duration of zero.
constexpr float kFloatEpsilon = std::numeric_limits<float>::min();
constexpr const char* CCHiResDisplayFilenameSuffix = "-hd";
constexpr float CCDirectorStatsUpdateIntervalInSeconds = 0.5f;
constexpr int CCSpriteIndexNotInitialized = 20000000;

constexpr float CCDegreesToRadians(float angle) {
    return angle * 0.017453292f;
}
constexpr float CCRadiansToDegrees(float angle) {
    return angle * 57.29578f;
}
template <class T>
void CCSwap(T& a, T& b) {
    std::swap(a, b);
}

}  // namespace CCMacros
}  // namespace ZiDadiva
