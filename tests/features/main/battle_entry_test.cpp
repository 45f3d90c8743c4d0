/*
 * Checks how a battle's level condition is parsed, judged and worded, and how the revive count
 * lives and ends. The condition tests parse a type and a number, then read the outcome against the
 * account's level or the text table, so both must be set up first. The revive test works on the
 * single shared save object.
 */
#include <gtest/gtest.h>

#include "battle/session/game_data_save.h"
#include "config/schema/all_game_cfg.h"
#include "features/main/battle_entry_condi.h"
#include "features/main/player_module.h"
#include "support/client/edit_tables.h"
#include "support/engine_test.h"

namespace {

using BattleEntry = EngineTest;

TEST_F(BattleEntry, OnlyATypeAndANumberMakeACondition) {
    // Refused are a wrong number of parts, a part that is no number, type 7, and an empty list.
    const std::vector<std::vector<std::string>> refused = {
        {"1"}, {"1", "2", "3"}, {"1", "x"}, {"one", "2"}, {"7", "2"}, {}};
    for (const auto& parts : refused) EXPECT_FALSE(LevelCondiMgr::ParseCondi(parts));

    Player_Module::GetModule().SetAccountInfo({.stBasic = GameClient::TBasic{.nLevel = 4}});
    // At level 4, a required 3 or 4 is met and 5 is not: equality counts.
    for (const auto& [level, met] :
         std::vector<std::pair<std::string, bool>>{{"3", true}, {"4", true}, {"5", false}}) {
        const auto condition = LevelCondiMgr::ParseCondi({"1", level});
        ASSERT_TRUE(condition);
        EXPECT_EQ(condition->CondiJudge(), met) << level;
        EXPECT_EQ(condition->GetTipStr().find("\\n"), std::string::npos);
    }
}

TEST_F(BattleEntry, TheTipIsTheConditionTextWithoutItsLineBreaks) {
    EditTables([](cfg::TAllGameCfg& tables) {
        for (auto& row : tables.reptCommonText) {
            // In a raw string, \n stays a backslash and an n, the two characters that the tip
            // drops without putting a space there.
            if (row.iID == 900004) row.sEN_Notes = R"(Level {0}\nneeded\n)";
        }
    });
    const auto condition = LevelCondiMgr::ParseCondi({"1", "7"});
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->GetCondiStr(), R"(Level 7\nneeded\n)");
    EXPECT_EQ(condition->GetTipStr(), "Level 7needed");
}

TEST_F(BattleEntry, RevivesCountUntilTheBattleEnds) {
    CGameDataSave& save = CGameDataSave::Instance();
    save.AddRebornSkill();
    save.AddRebornSkill();
    EXPECT_EQ(save.BattleIn_GetRebornSkill(), 2);
    save.BattleIn_Dispose();
    EXPECT_EQ(save.BattleIn_GetRebornSkill(), 0);
    EXPECT_EQ(save.Stage_GetNextID(), 1);
    EXPECT_EQ(save.GetBoxLevel(), 0);
}

}  // namespace
