/*
 * Checks what BattleTest gives other tests: a running battle with a landed hero, monsters to spawn
 * and kill, and a second battle started within one test. Each test here ends its battle itself
 * with EndBattle.
 */
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/game_battle_data.h"
#include "config/cdt_mgr.h"
#include "config/facades/drop_tables.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/picture.h"

namespace {

using BattleFixture = BattleTest;

TEST_F(BattleFixture, TheHeroLandsAtTheOriginOfTheArena) {
    ASSERT_TRUE(Hero());
    EXPECT_TRUE(Battle().IsRunning());
    EXPECT_NEAR(Hero()->Node()->Position().y, 0, 1e-3);
    EXPECT_FALSE(Battle().BattleData().AttackEnable);
    EndBattle();
}

TEST_F(BattleFixture, ADummyStandsUntilItIsKilled) {
    const Ref<CEntityMonster> dummy = Spawn(kDummy, 2, 4);
    ASSERT_TRUE(dummy);
    // A second of play must cost the dummy nothing, so that its death below can only come from
    // Kill.
    RunSeconds(1);
    EXPECT_FALSE(dummy->GetIsDead());
    EXPECT_EQ(dummy->DataEntity->GetCurHP(), kDummyHealth);
    Picture::Take().Save("battle_fixture");
    Kill(dummy);
    RunFrames();
    EXPECT_TRUE(dummy->GetIsDead());
    EndBattle();
}

// The bonus is added to a base of 1: 0.5 gives 1.5 and 1 gives 2. The table is edited again in the
// second battle, so a factor remembered from the first would show as a wrong result there.
TEST_F(BattleFixture, TheNextBattleScalesItsGoldByItsOwnRooms) {
    // The factor of the furthest room so far, which the release forgets.
    const auto scaleIn = [](const char* goldDrop) {
        EditTables([goldDrop](cfg::TAllGameCfg& tables) {
            tables.reptStage_Level_chapter1.at(0).sAttributes = goldDrop;
        });
        return CDTMgr::Instance().DT_Drop_Drop.GetGoldDropPercent();
    };
    EXPECT_FLOAT_EQ(scaleIn("GoldDrop% + 0.5"), 1.5f);
    EndBattle();
    StartBattle();
    EXPECT_FLOAT_EQ(scaleIn("GoldDrop% + 1"), 2);
    EndBattle();
}

}  // namespace
