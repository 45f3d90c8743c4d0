#pragma once

#include <optional>
#include <string_view>

#include "engine/math/vector.h"

/// Cells that hold a position, a turn or a scale as "x|y|z".
namespace vector_cells {

/// Nothing unless the cell is exactly three numbers.
std::optional<Vec3> Vector3(std::string_view cell);

}  // namespace vector_cells
