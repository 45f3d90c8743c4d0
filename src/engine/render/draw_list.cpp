#include "engine/render/draw_list.h"

#include <algorithm>

void ScreenBounds::Include(const ScreenBounds& other) {
    *this = {std::min(minX, other.minX), std::min(minY, other.minY), std::max(maxX, other.maxX),
             std::max(maxY, other.maxY)};
}

void ScreenBounds::Intersect(const ScreenBounds& other) {
    *this = {std::max(minX, other.minX), std::max(minY, other.minY), std::min(maxX, other.maxX),
             std::min(maxY, other.maxY)};
}
