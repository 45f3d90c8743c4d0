#include "engine/physics/layers.h"

#include <algorithm>
#include <array>

namespace layers {
namespace {

constexpr std::array<std::string_view, kCount> kNames = {
    "Default",
    "UI",
    "Player",
    "Map",
    "Goods",
    "Fly",
    "MapOutWall",
    "Bullet",
    "Bullet2Map",
    "PlayerAbsorb",
    "PlayerAbsorbImme",
    "Entity2MapOutWall",
    "Entity2Stone",
    "Entity2Water",
    "Stone",
    "Waters",
    "Hide",
    "BattleHits",
    "BulletResist",
    "Leayer_28",
};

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
    {"Player", "Fly"},           {"PlayerAbsorb", "Goods"}, {"PlayerAbsorbImme", "Goods"},
    {"Leayer_28", "MapOutWall"},  // the climber's feeler
    {"Leayer_28", "Stone"},      {"Leayer_28", "Waters"},
};

using Matrix = std::array<LayerMask, kCount>;

constexpr size_t IndexOf(std::string_view name) {
    return std::find(kNames.begin(), kNames.end(), name) - kNames.begin();
}

/// A misspelt name indexes past the end, which stops the build.
template <size_t N>
constexpr Matrix WithPairs(Matrix matrix, const Pair (&pairs)[N]) {
    for (const Pair& pair : pairs) {
        matrix[IndexOf(pair.a)] |= LayerMask{1} << IndexOf(pair.b);
        matrix[IndexOf(pair.b)] |= LayerMask{1} << IndexOf(pair.a);
    }
    return matrix;
}

constexpr Matrix kSolid = WithPairs({}, kSolidPairs);
constexpr Matrix kSensed = WithPairs(kSolid, kTriggerPairs);

}  // namespace

int Find(std::string_view name) {
    const size_t index = IndexOf(name);
    return name.empty() || index == kNames.size() ? -1 : static_cast<int>(index);
}

std::string_view Name(int layer) {
    return layer >= 0 && layer < kCount ? kNames[layer] : "";
}

LayerMask SolidAgainst(int layer) {
    return kSolid.at(layer);
}

LayerMask SensedBy(int layer) {
    return kSensed.at(layer);
}

}  // namespace layers
