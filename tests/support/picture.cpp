/*
 * Takes screenshots of what the engine has drawn and compares their colours for picture tests. A
 * device is opened on first need and then shared by later pictures. Points are given with y
 * upwards, and At turns them into rows of the image; the counting and comparing methods all read
 * their pixels through it.
 */
#include "support/picture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/build_paths.h"
#include "engine/platform/window.h"
#include "engine/render/gl/device.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "support/test_language.h"

namespace {

// The channel that differs most decides, alpha included, and a gap of exactly `tolerance` still
// counts as near.
bool IsNear(Color a, Color b, float tolerance) {
    const Color gap = a - b;
    return std::max({std::abs(gap.r), std::abs(gap.g), std::abs(gap.b), std::abs(gap.a)}) <=
           tolerance;
}

std::string Spell(Color color) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", color.r, color.g, color.b, color.a);
}

MATCHER_P2(IsNearColor, expected, tolerance, "is near " + Spell(expected)) {
    *result_listener << "which is " << Spell(arg);
    return IsNear(arg, expected, tolerance);
}

// Never closed: the driver, once unloaded, would look like a leak.
Window* volatile deviceWindow = nullptr;

}  // namespace

void Picture::OpenDevice() {
    if (!gl::Device::Current()) deviceWindow = new Window("Test", Window::Mode::Offscreen);
}

Window& Picture::DeviceWindow() {
    OpenDevice();
    // OpenDevice makes no window when a device is already current, so the pointer stays null if
    // that device came from elsewhere.
    if (!deviceWindow) throw std::logic_error("Another window holds the device");
    return *deviceWindow;
}

Picture Picture::Take() {
    OpenDevice();
    return Picture(graphics::Screenshot());
}

Color Picture::At(Vec2 point) const {
    // Rows run the other way from y: in a picture 100 high, y = 0 reads row 99 and y = 99 reads
    // row 0.
    return pixels->Pixel(static_cast<int>(point.x),
                         pixels->Height() - 1 - static_cast<int>(point.y));
}

int Picture::Count(const Rect& area, Color color, float tolerance) const {
    int count = 0;
    // Samples lie one unit apart from the area's low corner, and the far edge is left out: x from
    // 10 with a width of 3 reads 10, 11 and 12.
    for (float y = area.y; y < area.Max().y; ++y) {
        for (float x = area.x; x < area.Max().x; ++x) count += IsNear(At({x, y}), color, tolerance);
    }
    return count;
}

float Picture::LargestChange(const Picture& other, const Rect& area) const {
    float most = 0;
    // Only every second pixel each way is compared, so a change one pixel wide can fall between
    // the samples. An area that starts below zero is read from 0, but its far edge is not cut to
    // the picture. Alpha plays no part in the result.
    for (float y = std::max(area.y, 0.f); y < area.Max().y; y += 2) {
        for (float x = std::max(area.x, 0.f); x < area.Max().x; x += 2) {
            const Color one = At({x, y}), two = other.At({x, y});
            most = std::max(
                {most, std::abs(one.r - two.r), std::abs(one.g - two.g), std::abs(one.b - two.b)});
        }
    }
    return most;
}

float Picture::ChangeOfHiding(SceneObject& object, const Rect& area,
                              const std::function<void()>& runFrame) {
    const Picture shown = Take();
    object.SetActive(false);
    // The change of state reaches the screen only with a frame, so one is run before the second
    // picture, and another after the object is shown again to leave the screen as it was. The
    // object ends up active whatever it was before.
    runFrame();
    const Picture hidden = Take();
    object.SetActive(true);
    runFrame();
    return shown.LargestChange(hidden, area);
}

void Picture::Save(std::string_view name) const {
    // A set in another language goes to a folder of its own, beside the device's.
    const auto folder =
        std::filesystem::path(build_paths::BinaryDir()) / "pictures" / std::string(TestLanguage());
    std::filesystem::create_directories(folder);
    graphics::SavePng(*pixels, folder / fmt::format("{}.png", name));
}

testing::Matcher<Color> IsColor(Color expected, float tolerance) {
    return IsNearColor(expected, tolerance);
}

testing::AssertionResult SidesLookAlike(const Picture& picture, const Rect& plate,
                                        float tolerance) {
    // The samples are taken 2 units inside the plate, clear of its very edge.
    const float inset = 2;
    const Vec2 low = plate.Min() + Vec2{inset, inset}, high = plate.Max() - Vec2{inset, inset};
    const auto along = [&](float share) { return plate.x + plate.width * share; };
    const auto up = [&](float share) { return plate.y + plate.height * share; };
    // Each side is compared with itself, its middle against a point at 0.3 of its length: on a
    // plate from x = 0 that is 100 wide, the top is read at x = 50 and x = 30. Something that
    // shows only at the middle of a side makes the two differ.
    const std::pair<Vec2, Vec2> sides[] = {{{along(0.5f), high.y}, {along(0.3f), high.y}},
                                           {{along(0.5f), low.y}, {along(0.3f), low.y}},
                                           {{low.x, up(0.5f)}, {low.x, up(0.3f)}},
                                           {{high.x, up(0.5f)}, {high.x, up(0.3f)}}};
    for (const auto& [middle, aside] : sides) {
        const Color seen = picture.At(middle), expected = picture.At(aside);
        if (!IsNear(seen, expected, tolerance))
            return testing::AssertionFailure()
                   << "at " << middle.x << "," << middle.y << " " << Spell(seen) << " where "
                   << aside.x << "," << aside.y << " is " << Spell(expected);
    }
    return testing::AssertionSuccess();
}

// Tells the direction of an arrow-like shape by counting its opaque pixels in two rows, near
// either end. In a region 60 high these are rows 10 and 50 from its start, and the first must be
// the narrower. Equal counts, as in a plain rectangle or an empty sprite, give false.
bool PointsUp(const Sprite& sprite) {
    const PixelRect& area = sprite.region;
    const auto width = [&](float height) {
        const int y = area.y + static_cast<int>(area.height * height);
        int opaque = 0;
        for (int x = area.x; x < area.x + area.width; ++x)
            opaque += sprite.texture->Pixel(x, y).a > 0.5f;
        return opaque;
    };
    return width(1 / 6.f) < width(5 / 6.f);
}
