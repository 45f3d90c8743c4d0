/*
 * Builds named lists of ids and weights from the config tables, draws random ids from them, and
 * turns event effects into prize wheel entries. The constructor fills the lists through Init, and
 * Release empties and refills them, so the object is usable again at once. The two static
 * functions work on their parameters and leave the lists alone.
 */
#include "battle/session/events/game_form_manager.h"

#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/facades/item_tables.h"
#include "config/facades/room_tables.h"
#include "config/facades/skill_tables.h"
#include "core/util/common_function.h"
#include "net/protocol/item.h"

using namespace GameClient;

namespace {

constexpr int kUnpooledGreedy = 2;  // greedy skills of this type are in no pool

}  // namespace

GameFormManager::GameFormManager() {
    Init();
}

void GameFormManager::Init() {
    // Naming each pool here creates it empty, so a table without rows still leaves a pool that
    // GetRandomID can find.
    for (const char* name : {"AngelSkill", "DemonSkill", "GameTurntable", "GreedySkillBig",
                             "GreedySkillSmall", "LevelDropIn"})
        weightList[name];
    const CDTMgr& tables = CDTMgr::Instance();
    for (const auto& row : tables.DT_Room_Eventangelskill.GetAllItems())
        weightList["AngelSkill"].push_back({row->iEventID, row->iWeight});
    for (const auto& row : tables.DT_Room_Eventdemontext2Skill.GetAllItems())
        weightList["DemonSkill"].push_back({row->iEventID, row->iWeight});
    for (const auto& row : tables.DT_Room_Eventgameturn.GetAllItems())
        weightList["GameTurntable"].push_back({row->iEventID, row->iWeight});
    for (const auto& row : tables.DT_Skill_Greedyskill.GetAllItems()) {
        if (row->iType == kUnpooledGreedy) continue;
        // Type 0 goes to the big pool and type 2 was skipped above; any other type, such as 1,
        // goes to the small one.
        weightList[row->iType == 0 ? "GreedySkillBig" : "GreedySkillSmall"].push_back(
            {row->iID, row->iWeight});
    }
    for (const auto& row : tables.DT_Skill_Dropin.GetAllItems())
        weightList["LevelDropIn"].push_back({row->iID, row->iWeight});
}

void GameFormManager::Release() {
    // Init only appends, so without this the old rows would stay beside the new ones.
    weightList.clear();
    Init();
}

int GameFormManager::GetRandomID(const std::string& name) const {
    const auto found = weightList.find(name);
    return found == weightList.end() ? 0
                                     : RoDurir::Utility::CommonFunction::WeightRand(found->second);
}

void GameFormManager::FilterWeightData(const std::vector<WeightDataWithHeroID>& poolList,
                                       std::vector<WeightData>& tmpRandList, int heroID) {
    for (const WeightDataWithHeroID& entry : poolList) {
        // Storing the entry as plain WeightData keeps its id and weight and drops the hero id.
        if (entry.HeroID == heroID) tmpRandList.push_back(entry);
    }
}

GameDialData GameFormManager::TranslateEventEffToTableData(const EventEffectData& data) {
    GameDialData dial;
    switch (data.mType) {
        case E_SERVER_ITEM_TYPE_BASE_INFO:
        case E_SERVER_ITEM_TYPE_BASE_ITEM: {
            const int id = data.IntArg(0);
            // Without an item row the entry keeps id 0 and type eInvalid, but it is still returned
            // with the effect in it.
            if (CDTMgr::Instance().DT_Item.GetItemByID(id)) {
                dial.id = id;
                dial.type = GameDialType::Goods;
            } else {
                logging::Error(
                    "[GameFormManager] TranslateEventEffToTableData itemCfg == null, itemID = {}",
                    id);
            }
            break;
        }
        case E_SERVER_ITEM_TYPE_PROP: dial.type = GameDialType::Attr; break;
        case E_SERVER_ITEM_TYPE_BUFF: dial.type = GameDialType::Buff; break;
        case E_SERVER_ITEM_TYPE_SKILL:
            dial.type = GameDialType::Skill;
            dial.id = data.IntArg(0);
            break;
        default: break;
    }
    // Attr and Buff entries leave id at 0, so the effect stored here is where their arguments can
    // be read. Types not listed above also carry it, as eInvalid.
    dial.value = data;
    return dial;
}
