#include "assets/pools/effect_manager.h"
#include "battle/session/game_battle_mgr.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"

Ref<SceneObject> CGameMgr::EffectGet(const std::string& key) {
    return CGameBattleMgr::Instance().Effect().Get(key);
}

void CGameMgr::EffectCache(const Ref<SceneObject>& effect) {
    NOT_BUILT("battle/session/rooms");  // an object of the map-effect pool goes back to it
    CGameBattleMgr::Instance().Effect().Cache(effect);
}
