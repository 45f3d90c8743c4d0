#pragma once

#include "engine/math/vector.h"

/// The picture the game draws, in pixels with the origin at the bottom left. It is 720 by 1280
/// with or without a display, unless the window opens at a size of its own, whose shape it then
/// takes at 720 wide; a window of another size shows it scaled.
class Screen {
public:
    static int Width();
    static int Height();
    static Vec2 Size();
    static float Aspect();
    static void SetSize(int width, int height);
};
