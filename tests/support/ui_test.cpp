#include "support/ui_test.h"

UiTest::UiTest() {
    canvas->AddComponent<Canvas>();
}

Ref<SceneObject> UiTest::AddBox(std::string name, const Rect& area,
                                const Ref<SceneObject>& parent) {
    const Ref<UiRect> box = UiRect::Create(std::move(name), parent ? parent : canvas);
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

void PrintTo(const Vec2& value, std::ostream* out) {
    *out << fmt::format("({}, {})", value.x, value.y);
}

void PrintTo(const Rect& value, std::ostream* out) {
    *out << fmt::format("({}, {}, {} x {})", value.x, value.y, value.width, value.height);
}
