/*
 * Combines screen boxes, and builds the single triangle that covers a whole target.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

void ScreenBounds::Include(const ScreenBounds& other) {
    *this = {std::min(minX, other.minX), std::min(minY, other.minY), std::max(maxX, other.maxX),
             std::max(maxY, other.maxY)};
}

DrawList DrawList::Covering(const DrawState& state) {
    constexpr std::array<uint8_t, 4> kWhite{255, 255, 255, 255};
    // The long edge from (-1, 3) to (3, -1) passes through the corner (1, 1), so the square is
    // covered; there the texture coordinates, halfway between 0 and 2, are 1.
    return {.vertices = {{{-1, -1, 0}, {0, 0}, kWhite},
                         {{-1, 3, 0}, {0, 2}, kWhite},
                         {{3, -1, 0}, {2, 0}, kWhite}},
            .indices = {0, 1, 2},
            .batches = {{.state = state, .count = 3}}};
}

// Boxes that do not meet leave a minimum above its maximum, which counts as empty.
void ScreenBounds::Intersect(const ScreenBounds& other) {
    *this = {std::max(minX, other.minX), std::max(minY, other.minY), std::min(maxX, other.maxX),
             std::min(maxY, other.maxY)};
}
