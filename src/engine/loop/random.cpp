/*
 * Draws everything from one generator per boot, so the same seed and the same order of calls give
 * the same results.
 */
#include "engine/loop/random.h"

#include <random>

#include "base/boot.h"

namespace {

struct Source {
    std::mt19937 generator;
};

}  // namespace

void Random::Seed(uint64_t seed) {
    // Folds in the upper half, as the generator takes 32 bits of seed.
    PerBoot<Source>().generator.seed(seed ^ (seed >> 32));
}

uint32_t Random::Bits() {
    return static_cast<uint32_t>(PerBoot<Source>().generator());
}

int Random::Int(int min, int max) {
    const int64_t span = int64_t{max} - min;
    // Scales 32 bits to the span: for `Int(0, 10)`, bits of 2^31 give 5. Equal bounds give `min`.
    const auto step = static_cast<int64_t>(uint64_t{Bits()} * std::abs(span) >> 32);
    return static_cast<int>(span < 0 ? min - step : min + step);
}

float Random::Float(float min, float max) {
    const double share = Bits() / double{UINT32_MAX};
    return static_cast<float>(min + (double{max} - min) * share);
}

Vec2 Random::InUnitCircle() {
    // Redraws points in the square's corners, which keeps the spread even; about 79% pass.
    while (true) {
        const Vec2 point{Float(-1, 1), Float(-1, 1)};
        if (point.SquaredLength() <= 1) return point;
    }
}

Vec3 Random::InUnitSphere() {
    while (true) {
        const Vec3 point{Float(-1, 1), Float(-1, 1), Float(-1, 1)};
        if (point.SquaredLength() <= 1) return point;
    }
}
