#pragma once

#include <cstdint>

#include "engine/math/vector.h"

/// The run's one random source. Bounds may be equal or reversed.
class Random {
public:
    static void Seed(uint64_t seed);

    /// From `min` up to but without `max`.
    static int Int(int min, int max);
    /// From `min` to `max`, both included.
    static float Float(float min = 0, float max = 1);
    static Vec2 InUnitCircle();
    static Vec3 InUnitSphere();
    /// For seeding another source, so that it too repeats with the run.
    static uint32_t Bits();
};
