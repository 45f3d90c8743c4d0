/*
 * Keeps the picture's size in one PerBoot object that the getters read and SetSize replaces, with
 * sides of at least 1, so Aspect cannot divide by zero.
 */
#include "engine/render/screen.h"

namespace {

struct ScreenSize {
    int width = 720;
    int height = 1280;
};

}  // namespace

int Screen::Width() {
    return PerBoot<ScreenSize>().width;
}

int Screen::Height() {
    return PerBoot<ScreenSize>().height;
}

Vec2 Screen::Size() {
    return {Width(), Height()};
}

float Screen::Aspect() {
    return Size().x / Size().y;
}

void Screen::SetSize(int width, int height) {
    PerBoot<ScreenSize>() = {std::max(width, 1), std::max(height, 1)};
}
