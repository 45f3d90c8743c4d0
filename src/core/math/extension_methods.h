#pragma once

#include "base/numbers.h"
#include "engine/physics/layers.h"
#include "engine/scene/scene_object.h"

/// Small conversions and tests.
namespace Ko::ExtensionMethods {

/// Halves go to the even neighbour.
inline int ToInt(float value) {
    return num::RoundToInt(value);
}

/// Layer 31, the sign bit, never counts.
constexpr bool Contains(LayerMask mask, int layer) {
    return static_cast<int32_t>(mask & (LayerMask{1} << (layer & 31))) > 0;
}
inline bool Contains(LayerMask mask, const Ref<SceneObject>& object) {
    return Contains(mask, object->Layer());
}

}  // namespace Ko::ExtensionMethods
