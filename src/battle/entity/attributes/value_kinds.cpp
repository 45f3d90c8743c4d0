/*
 * Works out the cached result of each kind of value from its raw integer parts. Every change made
 * by adding goes through integers that wrap on overflow or through a list of chances, and the
 * result is then computed anew, so taking a modifier back leaves no rounding behind. ValueMult is
 * the exception: it keeps just its running product.
 */
#include "battle/entity/attributes/value_kinds.h"

#include "base/numbers.h"
#include "engine/loop/random.h"

namespace attributes {
namespace {

constexpr double NUM_TO_MULTIPLY = 0.0001;

/// `count` with `percent` added, in 1/10000. The rounding to single precision is part of the rules.
float Scaled(int64_t count, int64_t percent) {
    // A count of 200 with 500 percent gives 200 * 10500 = 2100000, which the callers scale down to
    // 210 or 0.021.
    return static_cast<float>(num::WrapMul(count, num::WrapAdd(kWhole, percent)));
}

}  // namespace

int64_t Truncate(double number) {
    return number == INFINITY ? std::numeric_limits<int64_t>::min() : num::ToLong(number);
}

ValueBase::ValueBase(int64_t count, int64_t percent) : mValueCount(count), mValuePercent(percent) {
    UpdateValue();
}

void ValueBase::UpdateValue() {
    value = Truncate(Scaled(mValueCount, mValuePercent) * NUM_TO_MULTIPLY);
}

void ValueBase::ResetValueCount(int64_t count) {
    *this = ValueBase(count);
}

void ValueBase::AddValueCount(int64_t amount) {
    mValueCount = num::WrapAdd(mValueCount, amount);
    UpdateValue();
}

void ValueBase::AddValuePercent(int64_t amount) {
    mValuePercent = num::WrapAdd(mValuePercent, amount);
    UpdateValue();
}

ValueFloatBase::ValueFloatBase(int64_t count, int64_t percent) {
    ResetValue(count, percent);
}

void ValueFloatBase::UpdateValue() {
    // With a count of 5000 and a percent of 2000 this is 5000 * 12000 * 1e-8 = 0.6; with no count
    // the same percent reads 0.2.
    value = HasCount() ? Scaled(mValueCount, mValuePercent) * 1e-8f
                       : static_cast<float>(mValuePercent) * 1e-4f;
}

void ValueFloatBase::ResetValue(int64_t count, int64_t percent) {
    // The starting count is remembered, so a value that began with one still reads as a scaled
    // count, here 0, after that count is taken away.
    mValueCountInit = mValueCount = count;
    mValuePercent = percent;
    UpdateValue();
}

void ValueFloatBase::AddValueCount(int64_t amount) {
    mValueCount = num::WrapAdd(mValueCount, amount);
    UpdateValue();
}

void ValueFloatBase::AddValuePercent(int64_t amount) {
    mValuePercent = num::WrapAdd(mValuePercent, amount);
    UpdateValue();
}

void ValueMult::UpdateValue(int64_t percent) {
    if (percent > 0) {
        mValue = Truncate(Scaled(mValue, percent) * NUM_TO_MULTIPLY);
    } else {
        // From 10000, a percent of 2000 gives 12000, and -2000 divides that by 1.2 to reach 10000
        // again. A percent of 0 divides by 1.
        const double divisor = static_cast<float>(num::WrapSub(kWhole, percent)) * NUM_TO_MULTIPLY;
        mValue = Truncate(static_cast<float>(mValue) / divisor);
    }
}

void ValueReduce::InitValue(std::vector<int64_t> chances) {
    mList = std::move(chances);
    Recompute();
}

void ValueReduce::UpdateValue(int64_t chance) {
    if (chance > 0) {
        mList.push_back(chance);
    } else {
        const auto given = std::find(mList.begin(), mList.end(), num::WrapSub<int64_t>(0, chance));
        // Takes out one entry only, so an equal chance from another source stays.
        if (given != mList.end()) mList.erase(given);
    }
    Recompute();
}

void ValueReduce::Recompute() {
    float noneComesUp = 1;
    // Chances of 5000 and 2000 give 1 - 0.5 * 0.8 = 0.6, and an empty list gives 0. Going through
    // the whole list also lets a chance of 10000 be removed, which could not be divided out of a
    // product of 0.
    for (int64_t chance : mList) noneComesUp *= 1 + static_cast<float>(chance) * -1e-4f;
    value = 1 - noneComesUp;
}

int ValueRange::Value() const {
    return Enable() ? Random::Int(min, num::WrapAdd(max, 1)) : 0;
}

}  // namespace attributes
