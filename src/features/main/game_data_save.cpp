/*
 * When a battle is disposed of, empties the resource pool, then unloads what is unused and sets
 * the revive skill count back to zero.
 */
#include "features/main/game_data_save.h"

#include "assets/resource_manager.h"
#include "base/boot.h"
#include "base/log.h"

CGameDataSave& CGameDataSave::Instance() {
    return PerBoot<CGameDataSave>();
}

void CGameDataSave::BattleIn_AddRebornSkill() {
    AddRebornSkill();
    NOT_BUILT("battle/entity");  // the hero's skill changes: revive skill 9410003 gets "0"
}

void CGameDataSave::BattleIn_Dispose() {
    ResourceManager::ClearPool();
    ResourceManager::UnloadUnused();
    rebornSkillCount = 0;
}
