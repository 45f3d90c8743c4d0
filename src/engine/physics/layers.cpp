#include "engine/physics/layers.h"

namespace layers {
namespace {

struct Pair {
    std::string_view a, b;
};

constexpr Pair kSolidPairs[] = {
    {"Entity2MapOutWall", "MapOutWall"},
    {"Entity2Stone", "Stone"},
    {"Entity2Water", "Waters"},
    {"Player", "Player"},
};

// These meet only where one of the two colliders is a trigger.
constexpr Pair kTriggerPairs[] = {
    {"Player", "Default"},       {"Player", "Map"},  // doors and room events
    {"Player", "Bullet"},                            // areas that weapons leave behind
    {"Player", "Fly"},           {"Map", "Bullet"},  // towers, which need a frozen body for it
    {"PlayerAbsorb", "Goods"},   {"PlayerAbsorbImme", "Goods"},
    {"Leayer_28", "MapOutWall"},  // the climber's feeler
    {"Leayer_28", "Stone"},      {"Leayer_28", "Waters"},
};

using Matrix = std::array<LayerMask, kCount>;

/// A misspelt name is out of range, which stops the build.
template <size_t N>
constexpr Matrix WithPairs(Matrix matrix, const Pair (&pairs)[N]) {
    for (const Pair& pair : pairs) {
        matrix.at(Find(pair.a)) |= Mask(Find(pair.b));
        matrix.at(Find(pair.b)) |= Mask(Find(pair.a));
    }
    return matrix;
}

constexpr Matrix kSolid = WithPairs({}, kSolidPairs);
constexpr Matrix kSensed = WithPairs(kSolid, kTriggerPairs);

}  // namespace

LayerMask SolidAgainst(int layer) {
    return kSolid.at(layer);
}

LayerMask SensedBy(int layer) {
    return kSensed.at(layer);
}

}  // namespace layers
