/*
 * Checks how the boss-kill director holds back drops and the door dialog in the boss room, and
 * which boss it takes as the protagonist of its scene. OnEnterBossRoom turns it on; Close, or a
 * room cleared with no protagonist, turns it off. The first tests make a director of their own,
 * while the later ones use the battle manager's, next to the entities registered there.
 */
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/monster/bosses.h"
#include "battle/session/boss/boss_kill_director.h"
#include "battle/session/game_battle_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "engine/physics/collider.h"
#include "net/protocol/battle.h"
#include "support/client/battle_test.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"

namespace {

using BossKill = CoreTest;

TEST_F(BossKill, DropsAreHeldOnlyFromTheBossRoomToTheSceneEnd) {
    const Ptr<CBossKillDirector> director = New<CBossKillDirector>();
    const GameClient::TMonsterDieEventRsp died{.iIndex = 2,
                                               .reptDropInfo = {{.iType = 3, .iID = 7}}};
    const std::vector<BattleDropObject> coins{{EGameObjFoodType::eGold, 5}};
    EXPECT_TRUE(director->CanDropNet(died));
    EXPECT_TRUE(director->CanDropLocal(coins));

    director->OnEnterBossRoom();
    EXPECT_TRUE(director->IsOn());
    EXPECT_FALSE(director->CanDropNet(died));
    EXPECT_FALSE(director->CanDropLocal(coins));
    EXPECT_FALSE(director->CanDialogDoor());

    director->Close();
    EXPECT_FALSE(director->IsOn());
    // Close alone marks the scene as played, though no protagonist was chosen here.
    EXPECT_TRUE(director->IsPlayedBossKill());
    EXPECT_TRUE(director->CanDropNet(died));
}

TEST_F(BossKill, ARoomClearedWithoutAProtagonistEndsTheSceneAtOnce) {
    const Ptr<CBossKillDirector> director = New<CBossKillDirector>();
    director->OnEnterBossRoom();
    EXPECT_TRUE(director->OnDeinitMesh(nullptr));
    // The call itself does not end the scene; that happens while the following frames run.
    EXPECT_TRUE(director->IsOn());
    RunSeconds(0.3f);
    EXPECT_FALSE(director->IsOn());
    EXPECT_TRUE(director->IsPlayedBossKill());
}

constexpr int kBoss = BattleTestDummies::kDummyBoss;

class BossKillProtagonist : public CoreTest {
protected:
    // The dummies' rows must be in the tables before Boss() initializes an entity from them.
    BossKillProtagonist() { BattleTestDummies::Add(); }

    Ref<CEntityBase> Boss() {
        const Ref<SceneObject> node = SceneObject::Create("boss");
        node->AddComponent<CapsuleCollider>();
        const Ref<CEntityBase> boss = node->AddComponent<EntityBossBase>();
        boss->Initialize(kBoss);
        CGameBattleMgr::Instance().Entity().Add(boss);
        return boss;
    }

    // Empties the health without a kill, so the test alone decides when the director is asked
    // about the boss.
    static void Drain(const Ref<CEntityBase>& boss) { boss->DataEntity->CurrentHP = 0; }
};

TEST_F(BossKillProtagonist, TheLastBossToFallPlaysTheScene) {
    CBossKillDirector& director = CGameBattleMgr::Instance().BossKillDirector();
    director.OnEnterBossRoom();
    const Ref<CEntityBase> first = Boss();
    const Ref<CEntityBase> last = Boss();
    Drain(first);
    director.CheckProtagonist(first);
    // The other boss still has health, so the first to fall is not chosen.
    EXPECT_FALSE(director.Protagonist());
    Drain(last);
    director.CheckProtagonist(last);
    EXPECT_EQ(director.Protagonist(), last);
    // With both drained, asking about the first again must not replace the protagonist already
    // chosen.
    director.CheckProtagonist(first);
    EXPECT_EQ(director.Protagonist(), last);
    director.Close();
    EXPECT_FALSE(director.Protagonist());
}

}  // namespace
