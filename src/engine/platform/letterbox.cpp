/*
 * Fits the screen into a window at one scale for both axes, and maps window points back through
 * it.
 */
#include "engine/platform/letterbox.h"

#include <algorithm>

Letterbox::Letterbox(Vec2 window, Vec2 screen)
    : window(window),
      screen(screen),
      scale(std::min(std::max(window.x, 1.0f) / screen.x, std::max(window.y, 1.0f) / screen.y)) {}

Vec2 Letterbox::ToScreen(Vec2 windowPoint) const {
    // Window y runs down and screen y up, hence the swapped subtraction.
    const Vec2 fromCenter(windowPoint.x - window.x / 2, window.y / 2 - windowPoint.y);
    return screen / 2.0f + fromCenter / scale;
}
