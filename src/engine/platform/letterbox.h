#pragma once

#include "engine/math/vector.h"

/// The largest picture of the screen's shape that fits in the middle of a window.
class Letterbox {
public:
    Letterbox(Vec2 window, Vec2 screen);

    /// In the window's units.
    Vec2 Size() const { return screen * scale; }
    /// From a window point, counted from the top left, to screen pixels from the bottom left.
    Vec2 ToScreen(Vec2 windowPoint) const;

private:
    Vec2 window;
    Vec2 screen;
    float scale;
};
