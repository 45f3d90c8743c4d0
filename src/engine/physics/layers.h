#pragma once

#include <cstdint>
#include <string_view>

/// A set of layers: bit n stands for layer n.
using LayerMask = uint32_t;

/// The scene's named layers, and which of them meet in the physics step. A new object is on layer
/// 0, "Default".
namespace layers {

constexpr int kCount = 32;
constexpr LayerMask kAll = ~LayerMask{0};

/// -1 for a name that no layer has.
int Find(std::string_view name);
/// Empty for a layer without a name.
std::string_view Name(int layer);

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
