/*
 * Produces pseudo-random numbers from a four-word xorshift state and shapes them into integers,
 * floats, bytes and booleans. The CCRandom functions draw from one shared generator, while the
 * CCMacros functions draw from a second one that takes its seed from the first. Randomize replaces
 * only the shared one, so it repeats the CCRandom sequence alone.
 */
#include "actions/math/random_sources.h"

#include <stdexcept>

#include "base/boot.h"
#include "engine/loop/time.h"

namespace ZiDadiva {
namespace {

constexpr int kLow31Bits = 0x7FFFFFFF;

// The order of the members matters: shared must be constructed first, because its first draw seeds
// forMacros.
struct Generators {
    CCFastRandom shared;
    CCFastRandom forMacros{shared.Next()};
};

CCFastRandom& Shared() {
    return PerBoot<Generators>().shared;
}

float ToUnit(int draw) {
    // Converting to float rounds the largest draws up to 2^31, so exactly 1 can come out.
    return static_cast<float>(draw) * 0x1p-31f;
}

}  // namespace

CCFastRandom::CCFastRandom() : CCFastRandom(static_cast<int>(Time::UnixMilliseconds())) {}

void CCFastRandom::Reinitialise(int seed) {
    // Only x takes the seed. The other words start nonzero, so even seed 0 avoids the all-zero
    // state, from which xorshift cannot leave.
    x = static_cast<uint32_t>(seed);
    y = Y;
    z = Z;
    w = W;
}

uint32_t CCFastRandom::NextUInt() {
    const uint32_t t = x ^ x << 11;
    x = y;
    y = z;
    z = w;
    return w ^= w >> 19 ^ t ^ t >> 8;
}

int CCFastRandom::NextInt() {
    return static_cast<int>(NextUInt() & kLow31Bits);
}

int CCFastRandom::Next() {
    int draw = NextInt();
    while (draw == kLow31Bits) draw = NextInt();
    return draw;
}

int CCFastRandom::Next(int upperBound) {
    if (upperBound < 0) throw std::out_of_range("upperBound must be >=0");
    return Next(0, upperBound);
}

int CCFastRandom::Next(int lowerBound, int upperBound) {
    if (lowerBound > upperBound) throw std::out_of_range("upperBound must be >=lowerBound");
    const int64_t range = int64_t{upperBound} - lowerBound;
    // Up to 2^31 - 1, 31 random bits suffice; wider ranges need 32. The share stays below 1, so
    // from 10 to 20 a share of 0.75 gives 17. Equal bounds return that bound.
    const double share = range > kLow31Bits ? REAL_UNIT_UINT * NextUInt() : NextDouble();
    return static_cast<int>(lowerBound + static_cast<int64_t>(share * static_cast<double>(range)));
}

double CCFastRandom::NextDouble() {
    return REAL_UNIT_INT * NextInt();
}

void CCFastRandom::NextBytes(std::span<uint8_t> buffer) {
    uint32_t word = 0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        // Each word supplies four bytes, lowest first. Leftover bytes are dropped, so 5 bytes use
        // two words.
        word = i % sizeof word == 0 ? NextUInt() : word >> 8;
        buffer[i] = static_cast<uint8_t>(word);
    }
}

bool CCFastRandom::NextBool() {
    // A mask of 1 means the word is used up. One draw serves 32 calls, from the top bit down.
    if (bitMask == 1) {
        bitBuffer = NextUInt();
        bitMask = 0x80000000;
    } else {
        bitMask >>= 1;
    }
    return (bitBuffer & bitMask) == 0;
}

namespace CCRandom {

void Randomize(int seed) {
    Shared() = CCFastRandom(seed);
}

int GetRandomInt(int min, int max) {
    if (min > max) throw std::out_of_range("max must be >=min");
    // Working in double keeps the span from overflowing int; the added 1 makes max reachable.
    const double count = static_cast<double>(max) - min + 1;
    return static_cast<int>(min + static_cast<int64_t>(NextDouble() * count));
}

int Next() {
    return Shared().Next();
}

int Next(int max) {
    return Shared().Next(max);
}

int Next(int min, int max) {
    return Shared().Next(min, max);
}

double NextDouble() {
    return Shared().NextDouble();
}

float GetRandomFloat(float min, float max) {
    return (max - min) * static_cast<float>(NextDouble()) + min;
}

float Float_0_1() {
    return ToUnit(Next());
}

float Float_Minus1_1() {
    return static_cast<float>(2 * NextDouble() - 1);
}

}  // namespace CCRandom

float CCMacros::CCRandomBetween0And1() {
    return ToUnit(PerBoot<Generators>().forMacros.Next());
}

float CCMacros::CCRandomBetweenNegative1And1() {
    return CCRandomBetween0And1() * 2 - 1;
}

}  // namespace ZiDadiva
