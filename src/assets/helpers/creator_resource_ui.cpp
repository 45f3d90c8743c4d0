/*
 * Loads the object at a path and makes a new instance of it on each call, so the path must name an
 * asset that loads.
 */
#include "assets/helpers/creator_resource_ui.h"

#include "assets/resource_manager.h"
#include "core/util/game_common_funs.h"

Ref<SceneObject> CreatorResourceUI::Create(const std::string& path,
                                           const Ref<SceneObject>& parent) {
    const Ref<SceneObject> widget = ResourceManager::LoadAsset<SceneObject>(path)->Instantiate();
    if (parent) GameCommonFuns::SetParentNormal(widget, parent);
    return widget;
}
