#pragma once

#include <cstdint>

#include "base/numbers.h"

/// The battle code's scalar helpers. Angles are degrees.
namespace Ko::Util::KoMath {

using num::CeilToInt;
using num::Clamp;
using num::Clamp01;
using num::FloorToInt;
using num::RoundToInt;

float Sin(float angle);
float Cos(float angle);
float Pow(float f, float p);
/// Rounds away from zero.
int CeilBig(float value);

/// The most negative integer stays as it is.
template <class T>
constexpr T Abs(T value) {
    if constexpr (std::integral<T>) {
        return value < 0 ? num::WrapSub<T>(0, value) : value;
    } else {
        return value < 0 ? -value : value;
    }
}

/// -1 for zero too.
template <class T>
constexpr int GetSymbol(T value) {
    return value > 0 ? 1 : -1;
}
/// "+" for zero too.
constexpr const char* GetSymbolString(int64_t value) {
    return value < 0 ? "-" : "+";
}

/// Turns the short way round, by at most `maxStep`. The result is not wrapped.
float MoveTowardsAngle(float current, float target, float maxStep);

/// 1 or -1.
int RandomSymbol();
bool RandomBool();

}  // namespace Ko::Util::KoMath

namespace KoMath = Ko::Util::KoMath;
