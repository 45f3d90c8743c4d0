/*
 * Passes effect lookup and caching on to game_links unchanged, keeping no state.
 */
#include "core/game/game_links.h"
#include "core/game/game_mgr.h"

Ref<SceneObject> CGameMgr::EffectGet(const std::string& key) {
    return game_links::EffectGet(key);
}

void CGameMgr::EffectCache(const Ref<SceneObject>& effect) {
    game_links::EffectCache(effect);
}
