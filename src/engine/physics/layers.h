#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

/// A set of layers: bit n stands for layer n.
using LayerMask = uint32_t;

/// The scene's named layers, and which of them meet in the physics step. A new object is on layer
/// 0, "Default".
namespace layers {

constexpr int kCount = 32;
constexpr LayerMask kAll = ~LayerMask{0};

inline constexpr std::array<std::string_view, kCount> kNames = {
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
    "Pictures",  // only what a model's picture is drawn from, and only while it is drawn
};

/// -1 for a name that no layer has.
constexpr int Find(std::string_view name) {
    for (int layer = 0; layer < kCount && !name.empty(); ++layer) {
        if (kNames[layer] == name) return layer;
    }
    return -1;
}

/// For a name written in code: a misspelt one stops the build.
consteval int Require(std::string_view name) {
    return Find(name) >= 0 ? Find(name) : throw std::invalid_argument("No such layer");
}

/// The mask of these layers. A -1 adds nothing.
template <class... Layers>
constexpr LayerMask Mask(Layers... layer) {
    return (LayerMask{0} | ... | (layer >= 0 && layer < kCount ? LayerMask{1} << layer : 0));
}

/// The layers whose solid colliders push, and are pushed by, those of `layer`.
LayerMask SolidAgainst(int layer);
/// The layers that a trigger on `layer` reports, and whose triggers report it. It includes the
/// solid ones.
LayerMask SensedBy(int layer);

}  // namespace layers
