#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

class SceneObject;
class Sprite;
class Window;

/// The current scene, drawn off screen at the screen's size. Any test may take one.
class Picture {
public:
    static Picture Take();
    /// Opens the off-screen device, for a test that draws by other means. It then stays open.
    static void OpenDevice();
    /// The off-screen window that holds that device, opened if need be. Throws when another
    /// window holds the device.
    static Window& DeviceWindow();

    /// At a screen point, from the bottom left.
    Color At(Vec2 point) const;
    /// The pixels of a screen area that are within `tolerance` of `color` in every channel.
    int Count(const Rect& area, Color color, float tolerance = 0.1f) const;
    /// The most that any channel of a point of a screen area differs from `other`'s, looking at
    /// every other point: what showing or hiding something there changed.
    float LargestChange(const Picture& other, const Rect& area) const;
    /// The `LargestChange` in a screen area between the scene with `object` and the frame that
    /// `runFrame` draws without it; the object shows again after one more frame.
    static float ChangeOfHiding(SceneObject& object, const Rect& area,
                                const std::function<void()>& runFrame);
    /// Writes pictures/NAME.png in the build folder, for a person to look at; pictures/ID/NAME.png
    /// under BRIGHTMOOR_TEST_LANGUAGE=ID.
    void Save(std::string_view name) const;

private:
    explicit Picture(Ptr<Texture> pixels) : pixels(std::move(pixels)) {}

    Ptr<Texture> pixels;
};

testing::Matcher<Color> IsColor(Color expected, float tolerance = 0.03f);

/// Whether, just inside each side of a plate's screen rectangle and outside its frame, the middle
/// of the side looks as the part of it near a corner does: a sliced frame drawn with its middles
/// squeezed shows smears there.
testing::AssertionResult SidesLookAlike(const Picture& picture, const Rect& plate,
                                        float tolerance = 0.05f);

/// Whether a sprite's picture narrows to its point near its top, not near its foot, as an arrow
/// that points up does.
bool PointsUp(const Sprite& sprite);
