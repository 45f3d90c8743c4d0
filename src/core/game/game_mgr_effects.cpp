#include "base/log.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"

Ref<SceneObject> CGameMgr::EffectGet(const std::string&) {
    NOT_BUILT("battle/session");  // CGameBattleMgr::Effect
    return nullptr;
}

void CGameMgr::EffectCache(const Ref<SceneObject>& effect) {
    NOT_BUILT("battle/session");  // CGameBattleMgr::Effect, or the pool of map effects
    if (effect) effect->Destroy();
}
