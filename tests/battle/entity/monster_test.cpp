#include "battle/entity/attack_data.h"
#include "battle/entity/buffs/buff_effect.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/monster/bosses.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"
#include "support/client/battle_test.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"

namespace {

constexpr int kPushed = 109201;  // ids that no real tree has
constexpr int kRooted = 109202;
constexpr int kBoss = 109401;
constexpr int kRage = 5101;
constexpr int kHealth = 100;

/// Bare monsters, with no model, bar or weapon, outside a running room.
class Monsters : public CoreTest {
protected:
    Monsters() {
        BattleTestDummies::StandStill({kPushed, kRooted, kBoss});
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char = {
                {.iID = kPushed, .iTypeID = 11, .iHP = kHealth, .sBackRatio = "1"},
                {.iID = kRooted, .iTypeID = 11, .iHP = kHealth, .sBackRatio = "0"},
                {.iID = kBoss, .iTypeID = 21, .iHP = kHealth, .sBackRatio = "1"}};
            tables.reptSoldier_soldier = {
                {.iCharID = kPushed},
                {.iCharID = kRooted},
                {.iCharID = kBoss, .iHpDropPer = 50, .sHpDropEff = std::to_string(kRage)}};
            tables.reptGlobal.push_back({.iID = 214, .sParam1 = "2"});
            tables.reptBuff_alone = {{.iBuffID = kRage, .iTime = 0}};
        });
    }

    Ref<CEntityMonster> Make(int id, bool boss = false) {
        const Ref<SceneObject> node = SceneObject::Create("monster");
        node->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
        const Ref<CEntityMonster> monster = node->AddComponent<CEntityMonster>();
        monster->SetCheckDropEff(boss);
        monster->Initialize(id);
        return monster;
    }

    /// The push of each physics step until the hit state ends, at most ten.
    std::vector<float> Pushes(const Ref<CEntityMonster>& monster) {
        std::vector<float> pushes;
        for (int step = 0; step < 10 && monster->EntityState == EEntityState::Hitted; ++step) {
            RunFrames(1);
            if (monster->EntityState == EEntityState::Hitted) pushes.push_back(monster->Hitted_Dis);
        }
        return pushes;
    }
};

TEST_F(Monsters, AKnockBackPushesThreeStepsAUnitOrRootsForTheGlobalCount) {
    const Ref<CEntityMonster> pushed = Make(kPushed);
    ASSERT_TRUE(pushed->SetHitted({.backtatio = 1}));
    EXPECT_EQ(pushed->EntityState, EEntityState::Hitted);
    EXPECT_EQ(Pushes(pushed), (std::vector<float>{16, 16, 16, 16}));
    EXPECT_EQ(pushed->EntityState, EEntityState::Normal);

    const Ref<CEntityMonster> rooted = Make(kRooted);
    rooted->SetHitted({.backtatio = 1});
    EXPECT_EQ(Pushes(rooted), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(rooted->EntityState, EEntityState::Normal);
}

// The push ends the walk it drove, but the direction of the hit is kept.
TEST_F(Monsters, AKnockBackStopsWhereItEndsAndKeepsItsDirection) {
    const Ref<CEntityMonster> pushed = Make(kPushed);
    pushed->SetHitted({.backtatio = 1, .angle = 90});
    const Vec3 start = pushed->Position();
    Pushes(pushed);
    ASSERT_EQ(pushed->EntityState, EEntityState::Normal);
    const Vec3 stopped = pushed->Position();
    EXPECT_GT(stopped.x, start.x);
    RunFrames(5);
    EXPECT_NEAR((pushed->Position() - stopped).Length(), 0, 1e-4f);
    EXPECT_NEAR((pushed->Vec_Hitted_Dir - Vec3{1, 0, 0}).Length(), 0, 1e-4f);
}

TEST_F(Monsters, AKillIsCountedOnce) {
    GameBattleData& battle = CGameBattleMgr::Instance().BattleData();
    const Ref<CEntityMonster> monster = Make(kPushed);
    monster->ChangeHP(nullptr, -2 * kHealth);
    monster->ChangeHPMust(nullptr, -1);
    EXPECT_EQ(battle.GetKillMonsters(kPushed), 1);
    EXPECT_EQ(battle.GetKillBoss(kPushed), 0);
}

TEST_F(Monsters, ABossHandsOutItsBuffsOnceWhenItsBarCrossesTheThreshold) {
    const Ref<CEntityMonster> boss = Make(kBoss, true);
    boss->ChangeHP(nullptr, -40);  // from the whole bar to 60 %
    EXPECT_FALSE(boss->GetBuffByID(kRage));
    boss->ChangeHP(nullptr, -20);  // to 40 %, across 50 %
    EXPECT_TRUE(boss->GetBuffByID(kRage));
    EXPECT_TRUE(boss->RemoveBuffByID(kRage));
    RunSeconds(1);
    boss->ChangeHP(nullptr, -10);  // it was below the threshold before this hit
    EXPECT_FALSE(boss->GetBuffByID(kRage));
}

// The boss bar marks where a boss of the boss family hands out its buffs; a monster that is only
// typed as a boss adds to the bar but marks nothing.
TEST_F(Monsters, ABossOfTheBossFamilyMarksItsDropPointOnTheBar) {
    const GameBattleData& battle = CGameBattleMgr::Instance().BattleData();
    Make(kBoss, true);
    EXPECT_EQ(battle.BossMaxHP, kHealth);
    EXPECT_EQ(battle.BossHPPer, 0);
    const Ref<SceneObject> node = SceneObject::Create("boss");
    node->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
    node->AddComponent<EntityBossBase>()->Initialize(kBoss);
    EXPECT_EQ(battle.BossMaxHP, 2 * kHealth);
    EXPECT_EQ(battle.BossHPPer, 50);
}

}  // namespace
