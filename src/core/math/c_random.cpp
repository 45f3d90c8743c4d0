/*
 * Produces pseudo-random numbers by stepping a 48-bit state, one multiply and add per draw. Each
 * kind of number is built from the top bits of one or more steps. The number and order of draws
 * are therefore part of the sequence: changing either alters what later calls return for the same
 * seed.
 */
#include "core/math/c_random.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "base/boot.h"
#include "core/math/ko_math.h"
#include "core/timing/date_time.h"

namespace {

constexpr int kStateBits = 48;
constexpr uint64_t kMultiplier = 0x5DEECE66D;
constexpr uint64_t kAddend = 0xB;
constexpr uint64_t kMask = (uint64_t{1} << kStateBits) - 1;
constexpr uint64_t kUniquifierMultiplier = 181783497276652981;
constexpr uint64_t kNanosecondsPerTick = 100;

struct SeedUniquifier {
    uint64_t value = 8682522807148012;
};

uint64_t seedUniquifier() {
    return PerBoot<SeedUniquifier>().value *= kUniquifierMultiplier;
}

uint64_t nanoTime() {
    return static_cast<uint64_t>(DateTime::Now().Ticks()) * kNanosecondsPerTick;
}

}  // namespace

CRandom::CRandom() : CRandom(static_cast<int64_t>(seedUniquifier() ^ nanoTime())) {}

void CRandom::setSeed(int64_t value) {
    seed = (static_cast<uint64_t>(value) ^ kMultiplier) & kMask;
    // A value left from the old seed would otherwise be the first Gaussian of the new sequence.
    nextNextGaussian.reset();
}

int32_t CRandom::next(int bits) {
    seed = (seed * kMultiplier + kAddend) & kMask;
    return static_cast<int32_t>(seed >> (kStateBits - bits));
}

int32_t CRandom::nextInt(int32_t bound) {
    if (bound <= 0) {
        throw std::invalid_argument("bound must be positive");
    }
    int64_t draw = next(31);
    // For a power of two this takes the draw's top bits: bound 8 amounts to a shift by 28.
    if ((bound & (bound - 1)) == 0) {
        return static_cast<int32_t>((bound * draw) >> 31);
    }
    // A draw from the last, incomplete run of `bound` values would favour the low results.
    while (draw - draw % bound + (bound - 1) > std::numeric_limits<int32_t>::max()) {
        // For bound 3, the draws 2147483646 and 2147483647 are thrown back.
        draw = next(31);
    }
    return static_cast<int32_t>(draw % bound);
}

int32_t CRandom::nextInt(int32_t min, int32_t max) {
    if (min >= max) {
        return min;
    }
    const int64_t span = static_cast<int32_t>(int64_t{max} - min);
    return static_cast<int32_t>(Ko::Util::KoMath::Abs(next(32)) % span + min);
}

int64_t CRandom::nextLong() {
    // Separate statements fix the order of the two draws. The low one is sign-extended, so a
    // negative one borrows from the high half: draws 1 and -1 give 4294967295.
    const uint64_t high = static_cast<uint64_t>(next(32)) << 32;
    return static_cast<int64_t>(high + static_cast<uint64_t>(next(32)));
}

float CRandom::nextFloat() {
    return static_cast<float>(next(24)) * 0x1p-24F;
}

double CRandom::nextDouble() {
    const int64_t high = int64_t{next(26)} << 27;
    return static_cast<double>(high + next(27)) * 0x1p-53;
}

double CRandom::nextGaussian() {
    if (const std::optional<double> waiting = std::exchange(nextNextGaussian, std::nullopt)) {
        return *waiting;
    }
    while (true) {
        const double p = 2 * nextDouble() - 1;
        const double q = 2 * nextDouble() - 1;
        const double s = p * p + q * q;
        // Rejects points outside the unit circle, and the centre, where log(s) is not finite.
        if (s < 1 && s != 0) {
            const double factor = std::sqrt(-2 * std::log(s) / s);
            nextNextGaussian = q * factor;
            return p * factor;
        }
    }
}

void CRandom::nextBytes(std::span<uint8_t> bytes) {
    int32_t draw = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // One draw serves four bytes, lowest first: 6 bytes take two draws, and the rest of the
        // second is dropped.
        draw = i % sizeof draw == 0 ? next(32) : draw >> 8;
        bytes[i] = static_cast<uint8_t>(draw);
    }
}
