#pragma once

#include <bit>
#include <initializer_list>

#include "base/numbers.h"

namespace ZiDadiva {

/// The wrapping sum of the floats' bits. The two zeros are equal, so they hash alike.
constexpr int HashOf(std::initializer_list<float> values) {
    int sum = 0;
    for (const float value : values) sum = num::WrapAdd(sum, std::bit_cast<int>(value + 0.f));
    return sum;
}

}  // namespace ZiDadiva
