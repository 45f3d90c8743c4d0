#pragma once

#include <cstdint>
#include <span>

namespace ZiDadiva {

/// An xorshift generator whose whole sequence follows from its seed.
class CCFastRandom {
public:
    // The fixed start of y, z and w.
    static constexpr uint32_t Y = 842502087, Z = 3579807591, W = 273326509;
    static constexpr double REAL_UNIT_INT = 0x1p-31;
    static constexpr double REAL_UNIT_UINT = 0x1p-32;

    /// Seeded from the clock.
    CCFastRandom();
    explicit CCFastRandom(int seed) { Reinitialise(seed); }

    /// The bits left over from `NextBool` are kept.
    void Reinitialise(int seed);

    /// From 0 to 2^31 - 2.
    int Next();
    /// Upper bounds are excluded. Reversed bounds throw `std::out_of_range`.
    int Next(int upperBound);
    int Next(int lowerBound, int upperBound);
    double NextDouble();
    void NextBytes(std::span<uint8_t> buffer);
    uint32_t NextUInt();
    /// From 0 to 2^31 - 1.
    int NextInt();
    bool NextBool();

private:
    uint32_t x = 0, y = 0, z = 0, w = 0;
    uint32_t bitBuffer = 0;
    uint32_t bitMask = 1;  // the bit handed out last
};

/// The library's shared generator. Drawing from it leaves the game's own sequence alone.
namespace CCRandom {

void Randomize(int seed);
/// Both ends are included.
int GetRandomInt(int min, int max);
int Next();
int Next(int max);
int Next(int min, int max);
double NextDouble();
float GetRandomFloat(float min, float max);
float Float_0_1();
float Float_Minus1_1();

}  // namespace CCRandom

/// These draw from a generator of their own, which `Randomize` does not touch.
namespace CCMacros {

float CCRandomBetween0And1();
float CCRandomBetweenNegative1And1();

}  // namespace CCMacros
}  // namespace ZiDadiva
