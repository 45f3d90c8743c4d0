/*
 * Draws repeatable numbers and directions from a seed, and reads ranges from data.
 */
#include "engine/render/effects/effect_values.h"

namespace {

/// Neighbouring seeds would otherwise begin with nearly the same number.
uint32_t Scramble(uint32_t seed) {
    seed = (seed + 1) * 0x9e3779b1u;
    return (seed ^ seed >> 15) * 0x85ebca6bu;
}

}  // namespace

EffectRandom::EffectRandom(uint32_t seed) : engine(Scramble(seed)) {}

float EffectRandom::Next() {
    constexpr int kSpareBits = 7;  // of the engine's 31, beyond a float's 24
    // At most (2^24 - 1) / 2^24, which a float holds exactly, so it never rounds up to 1.
    return static_cast<float>(engine() >> kSpareBits) / (1 << 24);
}

Vec3 EffectRandom::Direction() {
    // Equal slices of a sphere's height have equal area, so no direction is favoured.
    const float y = Between(-1, 1);
    return (Vec3::FromHeading(Between(0, 360)) * std::sqrt(1 - y * y)).WithY(y);
}

void Spread::Read(const DataNode& node, FieldContext&) {
    if (!node.IsList()) {
        // A lone 3 becomes 3 to 3.
        least = most = node.AsFloat();
        return;
    }
    if (node.items.size() != 2) node.Fail("a number or [least, most] is expected");
    least = node.items[0].AsFloat();
    most = node.items[1].AsFloat();
}
