/*
 * Counts the revives a battle has spent and marks each on the hero, until disposal clears pooled
 * resources and zeroes the count.
 */
#include "battle/session/game_data_save.h"

#include "assets/resource_manager.h"
#include "base/boot.h"
#include "base/log.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"

namespace {

constexpr int kReviveSkill = 9410003;

}  // namespace

CGameDataSave& CGameDataSave::Instance() {
    return PerBoot<CGameDataSave>();
}

void CGameDataSave::BattleIn_AddRebornSkill() {
    AddRebornSkill();
    // With no hero the count still rises; only the mark is skipped.
    if (const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf())
        hero->mTSkillModifyDic[kReviveSkill] = "0";
}

void CGameDataSave::BattleIn_Dispose() {
    ResourceManager::ClearPool();
    ResourceManager::UnloadUnused();
    rebornSkillCount = 0;
}
