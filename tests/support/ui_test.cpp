/*
 * Builds objects under the test's canvas, from a rectangle or from YAML source, and prints vectors
 * and rectangles readably in GoogleTest's failure messages.
 */
#include "support/ui_test.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"

UiTest::UiTest() {
    canvas->AddComponent<Canvas>();
}

Ref<SceneObject> UiTest::AddBox(std::string name, const Rect& area,
                                const Ref<SceneObject>& parent) {
    const Ref<UiRect> box = UiRect::Create(std::move(name), parent ? parent : canvas);
    // With both anchors at the parent's bottom left, the offsets are plain coordinates: an area at
    // (10, 20) of 30 x 40 gets the offsets (10, 20) and (40, 60).
    box->SetAnchors({}, {});
    box->SetOffsets(area.Min(), area.Max());
    return box->Node();
}

Ref<SceneObject> UiTest::AddImage(std::string name, const Rect& area,
                                  const Ref<SceneObject>& parent) {
    const Ref<SceneObject> object = AddBox(std::move(name), area, parent);
    object->AddComponent<Image>();
    return object;
}

Ref<SceneObject> UiTest::AddView(std::string_view source) {
    const std::filesystem::path root = viewFolders.emplace_back().Path();
    std::filesystem::create_directories(root / "assets");
    // The stream is a temporary, so the file is flushed and closed before the load below reads it.
    std::ofstream(root / "assets/View.yaml") << source;
    assets::AddRoot(root);
    return assets::Load<SceneObject>("View")->Instantiate(canvas);
}

void PrintTo(const Vec2& value, std::ostream* out) {
    *out << fmt::format("({}, {})", value.x, value.y);
}

void PrintTo(const Rect& value, std::ostream* out) {
    *out << fmt::format("({}, {}, {} x {})", value.x, value.y, value.width, value.height);
}
