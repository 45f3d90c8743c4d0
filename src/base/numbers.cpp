/*
 * Rounds, wraps and compares numbers without keeping any state. The conversions to int end in
 * `ToInt`, so they saturate instead of overflowing, and `PingPong` and `DeltaAngle` rest on the
 * wrapping in `Repeat`.
 */
#include "base/numbers.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace num {

void ThrowDivisionByZero() {
    throw std::domain_error("division by zero");
}

void ThrowBadIndex(int64_t index, size_t size) {
    throw std::out_of_range(fmt::format("index {} is outside a list of {}", index, size));
}

double RoundHalfEven(double value, int decimals) {
    // `nearbyint` follows the current rounding mode, by default half to even.
    if (decimals == 0) return std::nearbyint(value);
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

double RoundHalfAway(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

int RoundToInt(double value) {
    return ToInt(RoundHalfEven(value));
}

int FloorToInt(double value) {
    return ToInt(std::floor(value));
}

int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

float InverseLerp(float from, float to, float value) {
    // The ends may be reversed: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + Sign(target - current) * maxStep;
}

float Repeat(float value, float length) {
    if (length == 0) return 0;
    // For -30 in 360 the floor is -1, which gives 330. The clamp catches rounding past either end.
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) {
    // For 5 with length 3, `Repeat(5, 6)` is 5, and 3 - |5 - 3| gives 1.
    return length - std::abs(Repeat(value, length * 2) - length);
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    // From 10 to 350 wraps to 340, which becomes -20.
    return turn > 180 ? turn - 360 : turn;
}

bool Approximately(float a, float b) {
    constexpr float kRelative = 1e-6f;
    constexpr float kAbsolute = std::numeric_limits<float>::denorm_min() * 8;
    // Without the absolute floor two zeros would compare as 0 < 0 and differ.
    return std::abs(b - a) < std::max(kRelative * std::max(std::abs(a), std::abs(b)), kAbsolute);
}

}  // namespace num
