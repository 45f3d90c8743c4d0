#include "assets/pools/effect_manager.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"

Ref<SceneObject> CGameMgr::EffectGet(const std::string& key) {
    return CGameBattleMgr::Instance().Effect().Get(key);
}

void CGameMgr::EffectCache(const Ref<SceneObject>& effect) {
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    if (battle.MapEffect().check_is_map_effect(effect))
        battle.MapEffect().Cache(effect);
    else
        battle.Effect().Cache(effect);
}
