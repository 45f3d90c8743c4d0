#include <gtest/gtest.h>

#include "features/main/battle_entry_condi.h"
#include "features/main/game_data_save.h"
#include "features/main/player_module.h"
#include "support/engine_test.h"

namespace {

using BattleEntry = EngineTest;

TEST_F(BattleEntry, OnlyATypeAndANumberMakeACondition) {
    const std::vector<std::vector<std::string>> refused = {
        {"1"}, {"1", "2", "3"}, {"1", "x"}, {"one", "2"}, {"7", "2"}, {}};
    for (const auto& parts : refused) EXPECT_FALSE(LevelCondiMgr::ParseCondi(parts));

    Player_Module::GetModule().SetAccountInfo({.stBasic = GameClient::TBasic{.nLevel = 4}});
    for (const auto& [level, met] :
         std::vector<std::pair<std::string, bool>>{{"3", true}, {"4", true}, {"5", false}}) {
        const auto condition = LevelCondiMgr::ParseCondi({"1", level});
        ASSERT_TRUE(condition);
        EXPECT_EQ(condition->CondiJudge(), met) << level;
        EXPECT_EQ(condition->GetTipStr().find("\\n"), std::string::npos);
    }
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
