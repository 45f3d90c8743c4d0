/*
 * Gives several buttons of a view one click action, looking each up by path.
 */
#include "ui/widgets/common/view_parts.h"

#include "ui/widgets/button/button_qel.h"

namespace view_parts {

void SetClicks(const Ref<SceneObject>& root, std::initializer_list<std::string_view> paths,
               const Delegate<>& action) {
    for (const std::string_view path : paths) {
        const Ref<SceneObject> target = path.empty() ? root : root->Find(path);
        // Assigning replaces whatever `onClick` held before, so a button keeps one action.
        if (const Ref<CButtonQel> button = target ? target->GetComponent<CButtonQel>() : nullptr)
            button->onClick = action;
    }
}

}  // namespace view_parts
