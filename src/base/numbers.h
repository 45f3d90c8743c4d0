#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <type_traits>

/// The game's scalar arithmetic. Every function is defined for every argument.
namespace num {

/// Truncates toward zero; a value out of range gives the nearest limit, and NaN gives 0.
template <std::integral Int>
constexpr Int Saturate(double value) {
    using Limits = std::numeric_limits<Int>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Int>(value);
}
constexpr int ToInt(double value) {
    return Saturate<int>(value);
}
constexpr int64_t ToLong(double value) {
    return Saturate<int64_t>(value);
}

/// Two's-complement arithmetic, for sums of outside numbers that may overflow.
template <std::integral Int>
constexpr Int WrapAdd(Int a, std::type_identity_t<Int> b) {
    return static_cast<Int>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
template <std::integral Int>
constexpr Int WrapSub(Int a, std::type_identity_t<Int> b) {
    return static_cast<Int>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
template <std::integral Int>
constexpr Int WrapMul(Int a, std::type_identity_t<Int> b) {
    return static_cast<Int>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

[[noreturn]] void ThrowDivisionByZero();

/// Integer division by a number from data: a zero divisor throws `std::domain_error`.
template <std::integral Int>
constexpr Int Divide(Int a, std::type_identity_t<Int> b) {
    if (b == 0) ThrowDivisionByZero();
    if (std::is_signed_v<Int> && b == static_cast<Int>(-1)) return WrapSub<Int>(0, a);
    return a / b;
}
template <std::integral Int>
constexpr Int Remainder(Int a, std::type_identity_t<Int> b) {
    return WrapSub(a, WrapMul(Divide(a, b), b));
}

/// Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 give 2.
double RoundHalfEven(double value, int decimals = 0);
/// Halves go away from zero: 2.5 gives 3, -2.5 gives -3.
double RoundHalfAway(double value, int decimals = 0);
/// Half to even.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

/// Unlike `std::clamp`, the bounds may be reversed: `low` is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}
/// 1 for zero too.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
/// Where `value` lies between the two, in [0, 1]; 0 when they are equal.
float InverseLerp(float from, float to, float value);
float MoveTowards(float current, float target, float maxStep);
/// Wraps into [0, length], also from below.
float Repeat(float value, float length);
/// Goes back and forth between 0 and `length`.
float PingPong(float value, float length);
/// The shortest turn between two headings, in (-180, 180] degrees.
float DeltaAngle(float from, float to);
/// Equal to within a millionth of the larger magnitude.
bool Approximately(float a, float b);

[[noreturn]] void ThrowBadIndex(int64_t index, size_t size);

}  // namespace num

template <class List>
constexpr bool HasIndex(const List& list, int64_t index) {
    return index >= 0 && static_cast<size_t>(index) < std::size(list);
}

/// The element at an index that came from data or the server. Throws `std::out_of_range`.
template <class List>
constexpr decltype(auto) At(List&& list, int64_t index) {
    if (!HasIndex(list, index)) num::ThrowBadIndex(index, std::size(list));
    return list[static_cast<size_t>(index)];
}

/// A container's size as the signed number that the game counts in.
template <class List>
constexpr int CountOf(const List& list) {
    return static_cast<int>(std::size(list));
}
