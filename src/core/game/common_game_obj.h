#pragma once

#include "base/log.h"
#include "engine/scene/scene_object.h"

/// The well-known nodes of the boot scene.
class CommonGameObj {
public:
    Ref<SceneObject> m_Battle() {
        NOT_BUILT("core/game");
        return nullptr;
    }
    Ref<SceneObject> m_PoolParent() {
        if (!poolParent) poolParent = SceneObject::Create("PoolParent");
        return poolParent;
    }

private:
    Ref<SceneObject> poolParent;
};
