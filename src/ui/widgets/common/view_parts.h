#pragma once

// Small helpers for windows' views, whose parts a template may leave out: each passes over a part
// that is not there rather than stopping the window.

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"

namespace view_parts {

/// The component at a path below `root`, or empty.
template <class T>
Ref<T> PartOf(const Ref<SceneObject>& root, std::string_view path) {
    const Ref<SceneObject> part = root ? root->Find(path) : Ref<SceneObject>{};
    return part ? part->GetComponent<T>() : Ref<T>{};
}

inline void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

/// Shows or hides the object of a component.
template <class T>
void SetShown(const Ref<T>& part, bool shown) {
    if (part) part->Node()->SetActive(shown);
}

inline void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

inline void SetColor(const Ref<Graphic>& graphic, Color color) {
    if (graphic) graphic->SetColor(color);
}

/// Makes every kit button at `paths` below `root` ("" is `root` itself) call `action`.
void SetClicks(const Ref<SceneObject>& root, std::initializer_list<std::string_view> paths,
               const Delegate<>& action);

}  // namespace view_parts
