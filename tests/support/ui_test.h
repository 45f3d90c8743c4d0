#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/engine_test.h"
#include "support/pointer_driver.h"

/// A test with an empty canvas over a screen of 720 by 1280, and a finger.
class UiTest : public EngineTest {
protected:
    UiTest();

    /// An object that covers `area`, measured from its parent's bottom left. The default parent is
    /// the canvas.
    Ref<SceneObject> AddBox(std::string name, const Rect& area,
                            const Ref<SceneObject>& parent = nullptr);
    /// The same with a plain image, so that it takes hits.
    Ref<SceneObject> AddImage(std::string name, const Rect& area,
                              const Ref<SceneObject>& parent = nullptr);

    /// Instantiates a template, given as its source, under the canvas.
    Ref<SceneObject> AddView(std::string_view source);

    const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
    PointerDriver finger{[this] { RunFrames(); }};

private:
    std::deque<TempFolder> viewFolders;
};

void PrintTo(const Vec2& value, std::ostream* out);
void PrintTo(const Rect& value, std::ostream* out);
