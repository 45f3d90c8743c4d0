/*
 * Decides what a monster releases when it dies, and works out its gold. A death passes from the
 * base class's public method to the rule's override, which asks the shared manager for drops. The
 * manager rolls the entries of the stage's drop text, collects the table rows of those that pass,
 * and turns them into records with generated items or equipment. Gold takes a separate path
 * through the mode's gold drop id, the hero's bonus and the stage's rate.
 */
#include "battle/session/drops/fall_manager.h"

#include <cmath>

#include "base/parse.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "battle/session/drops/battle_drop_object.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/stage_tables.h"
#include "config/schema/soldier.h"
#include "core/game/game_mgr.h"

void CFallBase::Init(Row<Soldier> row, int64_t hp) {
    m_Data = std::move(row);
    // Set before OnInit, so that an override can already read the row and both HP values.
    MaxHP = currentHP = hp;
    OnInit();
}

std::vector<BattleDropObject> CFallBase::GetDropDead() {
    return OnGetDropDead();
}

std::vector<BattleDropObject> CFallBase::GetHittedList(int64_t hit) {
    return OnGetHittedList(hit);
}

std::vector<BattleDropObject> CFallNormal::OnGetHittedList(int64_t) {
    return {};
}

std::vector<BattleDropObject> CFallNormal::OnGetDropDead() {
    // Without a soldier row nothing is rolled.
    if (m_Data) CFallManager::Instance().GetRandomEquip(mList, *m_Data);
    return mList;
}

void CFallManager::Reset() {
    Reset_Level();
}

void CFallManager::Reset_Level() {
    mDropData = CGameBattleMgr::Instance().BattleData().ModeData().GetDropData();
}

void CFallManager::GetRandomLevel(std::vector<BattleDropObject>& list, const Soldier& row) {
    GetRandomEquip(list, row);
}

// The soldier row plays no part here: what drops depends on the stage alone. The returned list is
// a temporary, so its records can be moved out.
void CFallManager::GetRandomEquip(std::vector<BattleDropObject>& list, const Soldier&) {
    for (BattleDropObject& drop : GetDropList()) list.push_back(std::move(drop));
}

std::vector<BattleDropObject> CFallManager::GetDropList() {
    // Each call rolls afresh; equiplist keeps the raw rows of the latest roll.
    equiplist = GetStageLevelDropList();
    std::vector<BattleDropObject> list;
    for (const CDT_Drop_Drop::DropData& drop : equiplist) {
        switch (drop.type) {
            case PropType::eItem:
                // An item that cannot be generated is left out, and the other rows still count.
                if (auto item = GenerateBattleItem(drop.id, drop.count))
                    list.emplace_back(EGameObjFoodType::eItem, *item);
                break;
            case PropType::eEquip:
                if (auto equip = GenerateBattleEquip(drop.id))
                    list.emplace_back(EGameObjFoodType::eEquip, *equip);
                break;
            case PropType::eSkill: list.emplace_back(EGameObjFoodType::eSkill, drop.id); break;
            default: break;
        }
    }
    return list;
}

CDT_Drop_Drop::Drops CFallManager::GetStageLevelDropList() {
    CDT_Drop_Drop::Drops list;
    const std::string text = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetDropString();
    if (text.empty()) return list;
    // Entries are parted by '|' and each reads "chance;id". With "30;5", a roll of 30 or less adds
    // the drops of id 5, and a roll of 45 adds none.
    for (const std::string& part : CDTMgr::SpliteStrToString(text, '|')) {
        const std::vector<std::string> fields = CDTMgr::SpliteStrToString(part, ';');
        if (fields.size() != 2) continue;
        const auto chance = parse::TryFloat(fields[0]);
        const auto id = parse::TryInt(fields[1]);
        // A malformed entry is skipped without a log, and the rest are still rolled.
        if (!chance || !id) continue;
        // Each entry has its own roll, so one death may pass several entries or none.
        if (*chance < CGameMgr::Random(0.0f, 100.0f)) continue;
        for (const CDT_Drop_Drop::DropData& drop : CDTMgr::Instance().DT_Drop_Drop.GetDropList(*id))
            list.push_back(drop);
    }
    return list;
}

void CFallManager::GetRandomGold(std::vector<BattleDropObject>& list, const Soldier& row) {
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    const int dropId = battle.BattleData().ModeData().GetDropDataGold(row);
    const float bonus = 1 + battle.SelfAttribute().InGameGold.Value();
    const float rate = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetGoldRate();
    for (const CDT_Drop_Gold::DropGold& pile :
         CDTMgr::Instance().DT_Drop_Gold.GetDropList(dropId)) {
        const float gold = bonus * static_cast<float>(pile.Gold) * rate;
        // Rounded up, so a fraction is never lost: a bonus of 1.25 on a pile of 10 at rate 1 is
        // 12.5, which becomes 13.
        list.emplace_back(EGameObjFoodType::eGold, static_cast<int>(std::ceil(gold)));
    }
}
