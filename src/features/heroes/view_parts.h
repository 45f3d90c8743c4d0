#pragma once

// Small helpers for the hero windows' views, whose parts a template may leave out.

#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"

namespace hero_views {

/// The component at a path below `root`, or empty.
template <class T>
Ref<T> PartOf(const Ref<SceneObject>& root, std::string_view path) {
    const Ref<SceneObject> part = root ? root->Find(path) : Ref<SceneObject>{};
    return part ? part->GetComponent<T>() : Ref<T>{};
}

inline void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

inline void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace hero_views
