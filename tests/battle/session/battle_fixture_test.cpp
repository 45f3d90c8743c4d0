#include "battle/entity/entity_hero.h"
#include "support/client/battle_test.h"

namespace {

using BattleFixture = BattleTest;

TEST_F(BattleFixture, TheHeroLandsAtTheOriginOfTheArena) {
    ASSERT_TRUE(Hero());
    EXPECT_TRUE(Battle().IsRunning());
    EXPECT_NEAR(Hero()->Node()->Position().y, 0, 1e-3);
    EndBattle();
}

}  // namespace
