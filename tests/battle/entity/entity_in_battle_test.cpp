/*
 * Follows one monster through a full battle: it is spawned, found and counted by the registry,
 * hurt by the hero, killed, and finally removed along with its body.
 */
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/battle_game.h"
#include "support/client/battle_test.h"

namespace {

using EntityInBattle = BattleTest;

TEST_F(EntityInBattle, ABodyHitOfTheHeroHurtsAMonsterAndAKillClearsIt) {
    const Ref<CEntityMonster> monster = Spawn(kDummy, 0, 4);
    ASSERT_TRUE(monster);
    CEntityManager& registry = Battle().Entity();
    EXPECT_EQ(registry.GetNearEntity(Hero(), 10, false), monster);
    EXPECT_EQ(registry.GetActiveEntityCount(), 1);

    // Puts the last hit well in the past, so that a hit interval cannot swallow this one.
    monster->LastHittedTime = -10;
    CBattleGame::SendHit_Body(monster, Hero(), -100, 0);
    const int64_t left = monster->DataEntity->CurrentHP;
    EXPECT_LT(left, kDummyHealth);
    EXPECT_GT(left, 0);

    const Ref<SceneObject> node = monster->Node();
    Kill(monster);
    EXPECT_TRUE(monster->GetIsDead());
    // The registry has already let go of the monster here, ahead of the wait for its body.
    EXPECT_EQ(registry.GetActiveEntityCount(), 0);
    EXPECT_FALSE(registry.GetNearEntity(Hero(), 10, false));
    RunSeconds(3);
    EXPECT_FALSE(node);  // its body went after its death
    EndBattle();
}

}  // namespace
