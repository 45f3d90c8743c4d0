#pragma once

#include <cstdint>
#include <vector>

/// The kinds of value in an attribute set. Each keeps its raw parts apart, so that modifiers can be
/// given and taken back in any order, and caches what they come to. A percent is in 1/10000.
namespace attributes {

constexpr int64_t kWhole = 10000;

/// Toward zero. Positive infinity gives the smallest integer.
int64_t Truncate(double number);

/// A whole amount, scaled by a percent. It passes through single precision, so a count beyond
/// 26844 can read one short.
class ValueBase {
public:
    ValueBase() = default;
    explicit ValueBase(int64_t count, int64_t percent = 0);

    int64_t Value() const { return value; }
    /// Holds only until the next change.
    void SetValue(int64_t raw) { value = raw; }
    int64_t ValueLong() const { return value; }
    int64_t ValueCount() const { return mValueCount; }
    bool Enable() const { return value > 0; }

    void UpdateValue();
    /// Also clears the percent.
    void ResetValueCount(int64_t count);
    void AddValueCount(int64_t amount);
    void AddValuePercent(int64_t amount);

private:
    int64_t value = 0;
    int64_t mValueCount = 0;
    int64_t mValuePercent = 0;
};

/// A count of milliseconds that reads in seconds.
class ValueTime : public ValueBase {
public:
    using ValueBase::ValueBase;

    float Value() const { return static_cast<float>(ValueBase::Value()) * 0.001f; }
};

/// A share. With no count it is just its percent; with one, the count (in 1/10000 too) scaled by
/// the percent.
class ValueFloatBase {
public:
    ValueFloatBase() = default;
    ValueFloatBase(int64_t count, int64_t percent);

    float Value() const { return value; }
    int64_t ValuePercent() const { return mValuePercent; }
    /// The percent, or 0 once there is a count.
    int64_t ValueLong() const { return HasCount() ? 0 : mValuePercent; }

    void UpdateValue();
    void ResetValue(int64_t count, int64_t percent);
    void ResetValueCount(int64_t count) { ResetValue(count, 0); }
    void ResetValuePercent(int64_t percent) { ResetValue(0, percent); }
    void AddValueCount(int64_t amount);
    void AddValuePercent(int64_t amount);

private:
    bool HasCount() const { return mValueCountInit != 0 || mValueCount != 0; }

    float value = 0;
    int64_t mValueCountInit = 0;
    int64_t mValueCount = 0;
    int64_t mValuePercent = 0;
};

/// A factor that bonuses multiply.
class ValueMult {
public:
    ValueMult() = default;
    explicit ValueMult(int64_t raw) : mValue(raw) {}

    float Value() const { return static_cast<float>(mValue) * 1e-4f; }
    int64_t ValueLong() const { return mValue; }

    void InitValue(int64_t raw) { mValue = raw; }
    /// A negative percent divides by what its opposite multiplies by, so it takes that one back.
    void UpdateValue(int64_t percent);

private:
    int64_t mValue = kWhole;
};

/// The chance that at least one of several independent chances comes up.
class ValueReduce {
public:
    float Value() const { return value; }

    void InitValue(std::vector<int64_t> chances);
    /// Adds a chance; a negative one removes its opposite, if that is there.
    void UpdateValue(int64_t chance);

private:
    void Recompute();

    float value = 0;
    std::vector<int64_t> mList;
};

/// A number drawn between two bounds, while at least one source switches it on.
class ValueRange {
public:
    ValueRange() = default;
    ValueRange(int count, int min, int max) : count(count), min(min), max(max < min ? min : max) {}

    /// A new draw each time, both bounds included; 0 while it is off.
    int Value() const;
    int Count() const { return count; }
    int Min() const { return min; }
    int Max() const { return max; }
    bool Enable() const { return count > 0; }

    void InitValue(const ValueRange& other) { *this = other; }
    void UpdateCount(int amount) { count += amount; }
    void UpdateMin(int amount) { min += amount; }
    void UpdateMax(int amount) { max += amount; }

private:
    int count = 0;
    int min = 0;
    int max = 0;
};

}  // namespace attributes
