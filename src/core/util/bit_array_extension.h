#pragma once

#include <vector>

/// Bits as an integer, the first of them lowest.
namespace VuzavErizevo::BitArrayExtension {

/// More than 32 bits are an error, and give 0.
int ToNumeral(const std::vector<bool>& array);
/// Bits outside the array count as 0.
int GetNumeral(const std::vector<bool>& array, int startIndex, int bitLength);

}  // namespace VuzavErizevo::BitArrayExtension
