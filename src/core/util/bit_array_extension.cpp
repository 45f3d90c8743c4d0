/*
 * Packs a run of bits into an int, the bit at `startIndex` becoming bit 0: {true, false, true}
 * gives 5.
 */
#include "core/util/bit_array_extension.h"

#include "base/log.h"
#include "base/numbers.h"

namespace VuzavErizevo::BitArrayExtension {

int ToNumeral(const std::vector<bool>& array) {
    return GetNumeral(array, 0, CountOf(array));
}

int GetNumeral(const std::vector<bool>& array, int startIndex, int bitLength) {
    if (bitLength > 32) {
        logging::Error("must be at most 32 bits long.");
        return 0;
    }
    uint32_t numeral = 0;
    for (int bit = 0; bit < bitLength; ++bit) {
        // Added in 64 bits, so that a start near the largest int cannot overflow.
        const int64_t index = int64_t{startIndex} + bit;
        if (HasIndex(array, index) && array[index]) numeral |= uint32_t{1} << bit;
    }
    return static_cast<int>(numeral);
}

}  // namespace VuzavErizevo::BitArrayExtension
