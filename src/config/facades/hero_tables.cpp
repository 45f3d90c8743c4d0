/*
 * Answers questions on levels and skins from table rows, with a fallback value where a row is
 * missing. The level count starts from the player's level and experience in the current game state
 * and climbs the level rows by id, while the skin queries share one search by skin and level.
 */
#include "config/facades/hero_tables.h"

#include "config/game/game_state.h"

using namespace cfg;

void CDT_Character_Level::Reset() {
    // The number of rows stands for the top level, which holds while levels run from 1 without
    // gaps.
    if (const auto levels = GetAllItems()) maxLevel = CountOf(levels);
}

int CDT_Character_Level::GetExp(int level) const {
    const auto row = GetItemByID(level);
    return row ? row->iExp : 1;
}

int CDT_Character_Level::GetLevelUpCount(int addexp) const {
    const int level = GameState::Current().PlayerLevel();
    int64_t earned = GameState::Current().PlayerExp() + addexp;
    // Counting stops at the last level the table has, and at a row that asks for no experience,
    // which would otherwise be climbed forever.
    int count = 0;
    // With 35 earned and rows asking 10, 20 and 30, it leaves 25, then 5, and stops at a count of
    // 2.
    for (auto row = GetItemByID(level); row && row->iExp > 0 && earned >= row->iExp;
         row = GetItemByID(level + ++count)) {
        earned -= row->iExp;
    }
    return count;
}

Row<TSkin_Lvl> CDT_Skin_Lvl::FindLevel(int skinID, int lv) const {
    return GetAllItems().Find(
        [&](const TSkin_Lvl& row) { return row.iSkinId == skinID && row.iLvl == lv; });
}

std::string CDT_Skin_Lvl::GetWeraAttr(int skinID, int lv) const {
    const auto row = FindLevel(skinID, lv);
    return row ? row->sWearAttribute : "";
}

int CDT_Skin_Lvl::GetCost(int skinID, int lv) const {
    const auto row = FindLevel(skinID, lv);
    if (!row) return 0;
    // The count is the third number of the cell: "1;7;250" costs 250.
    const std::vector<int> cost = DataTableMgr::ConvertStringToIntArray(row->sCost, ';');
    return cost.size() >= 3 ? cost[2] : 0;
}

int CDT_Hero_Info::GetDefaultSkinId(int id) const {
    const auto row = GetItemByID(id);
    return row ? row->iDefaultSkin : 0;
}
