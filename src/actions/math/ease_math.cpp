/*
 * Computes the easing curves from polynomials, sines, powers and parabolic arcs, keeping no state
 * between calls. BounceIn and BounceInOut are built from BounceOut, and the elastic curves take
 * their wave from Swing. The in-out curves, apart from SineInOut, switch formula at the halfway
 * time, where both halves give 0.5.
 */
#include "actions/math/ease_math.h"

#include "actions/math/math_helper.h"

namespace ZiDadiva::CCEaseMath {
namespace {

using CCMathHelper::Cos;
using CCMathHelper::Pow;
using CCMathHelper::Sin;

constexpr float kOvershoot = 1.70158f;
constexpr float kTwoWayOvershoot = 2.5949094f;
constexpr float kTwoWayPeriod = 0.3f * 1.5f;

// The quarter-period shift makes the wave -1 at t = 0, so the elastic curves meet 0, 0.5 or 1
// where their power of two is 1.
float Swing(float t, float period) {
    return Sin((t - period / 4) * MathHelper::TwoPi / period);
}

}  // namespace

float BackIn(float t) {
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float BackOut(float t) {
    // Runs from -1 to 0, which turns BackIn half round: BackIn(0.5) is about -0.088 and
    // BackOut(0.5) about 1.088.
    const float u = t - 1;
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}

float BackInOut(float t) {
    const float v = 2 * t;
    if (v < 1) return v * v * ((kTwoWayOvershoot + 1) * v - kTwoWayOvershoot) / 2;
    const float w = v - 2;
    return w * w * ((kTwoWayOvershoot + 1) * w + kTwoWayOvershoot) / 2 + 1;
}

float BounceOut(float t) {
    // Neighbouring arcs agree where they join: at t = 1 / 2.75 the first reaches 1 and the second
    // gives 0.25 + 0.75.
    const auto arc = [t](float middle, float lowest) {
        return 7.5625f * (t - middle) * (t - middle) + lowest;
    };
    if (t < 1 / 2.75) return arc(0, 0);
    if (t < 2 / 2.75) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5 / 2.75) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

float BounceIn(float t) {
    return 1 - BounceOut(1 - t);
}

float BounceInOut(float t) {
    return t < 0.5f ? BounceIn(2 * t) * 0.5f : BounceOut(2 * t - 1) * 0.5f + 0.5f;
}

float CubicIn(float t) {
    return Pow(t, 3);
}

float CubicOut(float t) {
    return Pow(t - 1, 3) + 1;
}

float ExponentialIn(float t) {
    return t == 0 ? 0 : Pow(2, 10 * (t - 1)) - 0.001f;
}

float ExponentialOut(float t) {
    return t == 1 ? 1 : 1 - Pow(2, -10 * t);
}

float ExponentialInOut(float t) {
    const float u = 2 * t - 1;
    return 0.5f * (2 * t < 1 ? Pow(2, 10 * u) : 2 - Pow(2, -10 * u));
}

float SineIn(float t) {
    return 1 - Cos(t * MathHelper::PiOver2);
}

float SineOut(float t) {
    return Sin(t * MathHelper::PiOver2);
}

float SineInOut(float t) {
    return -0.5f * (Cos(t * MathHelper::Pi) - 1);
}

float ElasticIn(float t, float period) {
    if (t == 0 || t == 1) return t;
    return -Pow(2, 10 * (t - 1)) * Swing(t - 1, period);
}

float ElasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    return Pow(2, -10 * t) * Swing(t, period) + 1;
}

float ElasticInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    const float u = 2 * t - 1;
    // A period of 0 selects the default, since Swing divides by the period.
    const float swing = Swing(u, period == 0 ? kTwoWayPeriod : period);
    return u < 0 ? -0.5f * Pow(2, 10 * u) * swing : 0.5f * Pow(2, -10 * u) * swing + 1;
}

float PowerIn(float t, float rate) {
    return Pow(t, rate);
}

float PowerOut(float t, float rate) {
    return Pow(t, 1 / rate);
}

float PowerInOut(float t, float rate) {
    const float u = 2 * t;
    // The second half mirrors the first: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
    // 0.875.
    return u < 1 ? 0.5f * Pow(u, rate) : 1 - 0.5f * Pow(2 - u, rate);
}

}  // namespace ZiDadiva::CCEaseMath
