#pragma once

#include <cstdint>
#include <optional>
#include <span>

/// A seedable 48-bit linear congruential generator. Its sequence is fixed bit for bit, so that a
/// battle replays from its seed. Not for sharing between threads.
class CRandom {
public:
    /// Seeds from the clock, differently for each generator.
    CRandom();
    explicit CRandom(int64_t seed) { setSeed(seed); }

    void setSeed(int64_t value);

    /// The top `bits` (1 to 32) of the next state.
    int32_t next(int bits);
    int32_t nextInt() { return next(32); }
    /// In [0, bound); throws std::invalid_argument unless the bound is positive.
    int32_t nextInt(int32_t bound);
    /// In [min, max); min, without a draw, when the range is empty.
    int32_t nextInt(int32_t min, int32_t max);
    int64_t nextLong();
    bool nextBoolean() { return next(1) != 0; }
    float nextFloat();
    double nextDouble();
    double nextGaussian();
    void nextBytes(std::span<uint8_t> bytes);

private:
    uint64_t seed = 0;
    std::optional<double> nextNextGaussian;  // the polar method makes two at a time
};
