/*
 * Splits a cell at "|" and converts the parts in order, giving up at the first bad one: "1|2" and
 * "1|2|3|4" both give nothing, never a half-filled vector.
 */
#include "config/vector_cells.h"

#include <string>
#include <vector>

#include "base/parse.h"
#include "base/text.h"

namespace vector_cells {

std::optional<Vec3> Vector3(std::string_view cell) {
    const std::vector<std::string> parts = text::Split(cell, '|');
    if (parts.size() != 3) return std::nullopt;
    Vec3 value;
    for (int i = 0; i < 3; ++i) {
        const auto number = parse::TryFloat(parts[static_cast<size_t>(i)]);
        if (!number) return std::nullopt;
        value[i] = *number;
    }
    return value;
}

}  // namespace vector_cells
