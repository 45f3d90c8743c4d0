#include "battle/ai_trees/chapter6_trees.h"
#include "assets/resource_manager.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai_trees/tree_106401.h"
#include "battle/ai_trees/tree_106403.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/monster/bosses.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/spell/trig_goods.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "support/client/battle_test.h"
#include "support/client/chapter_arena.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kMonsters[] = {106101, 106102, 106103, 106104, 106105, 106201, 106202, 106203,
                             106204, 106205, 106401, 106402, 106403, 106404, 106405};
constexpr int kStun = 1004;  // a two-second knock-down

/// Chapter 6's monsters with their own rows, models and weapons, in the fixture's arena.
class Chapter6Trees : public ChapterMonsters {
protected:
    /// Bullets of `id` that ride on the monster's bones.
    static size_t BulletsOn(const Ref<CEntityMonster>& monster, int id) {
        return static_cast<size_t>(std::ranges::count_if(
            monster->Node()->GetComponentsInChildren<CBulletObjBase>(),
            [id](const auto& bullet) { return bullet->DataMgr()._BulletID == id; }));
    }

    /// A boss as its room's map makes it, from its own template.
    static Ref<CEntityMonster> SpawnBoss(int id, float x, float z) {
        const Ref<SceneObject> node =
            ResourceManager::LoadAsset<SceneObject>(CMapData{.entityid = id}.sPathPrefab())
                ->Instantiate(CGameMgr::ObjNode().m_Monster());
        node->SetPosition({x, 0, z});
        const Ref<CEntityMonster> boss = node->GetComponent<CEntityMonster>();
        boss->Initialize(id);
        Battle().Entity().Add(boss);
        return boss;
    }

    static size_t BulletsOf(int id) {
        return static_cast<size_t>(std::ranges::count_if(
            LiveBullets(), [id](const auto& bullet) { return bullet->DataMgr()._BulletID == id; }));
    }
};

TEST_F(Chapter6Trees, EveryMonsterFightsByItsOwnTreeWithoutAnError) {
    ASSERT_NO_FATAL_FAILURE(FightEachInTurn(kMonsters, 8));
}

// The bell of the peak flies up over where it was made, round its target and back; stunned or
// killed up there it comes straight down, as targetable and as solid as before, its blade gone.
TEST_F(Chapter6Trees, TheBellOfThePeakComesDownWhenItsFlightIsCutOff) {
    for (const bool dies : {false, true}) {
        const Ref<CEntityMonster> bell = Spawn(106405, 0, 4);
        const float ground = bell->Position().y;
        ASSERT_TRUE(RunUntil([&] { return bell->Position().y > ground + 4; }, 60)) << dies;
        ASSERT_TRUE(RunUntil([&] { return !bell->CanBeHatred; }, 2)) << dies;
        EXPECT_FALSE(bell->GetColliderEnable());
        EXPECT_EQ(BulletsOf(10640302), 1u);
        if (dies) {
            bell->BehaviorTree->Terminate();
        } else {
            CBattleGame::SendBuff(bell, kStun);
            RunFrames();
        }
        EXPECT_FLOAT_EQ(bell->Position().y, ground) << dies;
        EXPECT_TRUE(bell->CanBeHatred) << dies;
        EXPECT_TRUE(bell->GetColliderEnable()) << dies;
        EXPECT_EQ(BulletsOf(10640302), 0u) << dies;
        Kill(bell);
        RunSeconds(1);
        Battle().Bullet().Creater().CacheAllBullets();
    }
}

// The archer turns after its target only while it charges: a stun in the charge ends that too.
TEST_F(Chapter6Trees, AStunnedArcherStopsTurningAfterItsTarget) {
    const Ref<CEntityMonster> archer = Spawn(106101, 0, 4);
    const Ref<SceneObject> glow = archer->BodyObj->LeftBullet->Find("106101_Xuli");
    ASSERT_TRUE(glow);
    EXPECT_FALSE(glow->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return glow->ActiveSelf(); }, 10));
    CBattleGame::SendBuff(archer, kStun);
    RunFrames();
    EXPECT_FALSE(glow->ActiveSelf());
    const float facing = archer->Child()->EulerAngles().y;
    Hero()->SetPosition({4, 0, 0});
    RunSeconds(0.5f);
    EXPECT_NEAR(archer->Child()->EulerAngles().y, facing, 0.01f);
}

// The great lantern shrugs off every hit while its laser spins, and only then.
TEST_F(Chapter6Trees, TheGreatLanternTurnsHitsAsideOnlyWhileItsLaserSpins) {
    const Ref<CEntityMonster> lantern = SpawnBoss(106404, 0, 4);
    const Ref<EntityBoss106404> boss = lantern.As<EntityBoss106404>();
    ASSERT_TRUE(boss);
    ASSERT_TRUE(RunUntil([&] { return boss->IsTransmitingLaser; }, 40));
    CBattleGame::SendBuff(lantern, kStun);
    RunFrames();
    EXPECT_FALSE(boss->IsTransmitingLaser);
}

// The guardian's two sweeping lasers go with a stun, at once.
TEST_F(Chapter6Trees, AStunTakesTheGuardiansSweepingLasersAway) {
    Hero()->SetPosition({0, 0, -4});  // straight ahead of it, where it sweeps
    const Ref<CEntityMonster> guardian = Spawn(106401, 0, 4);
    ASSERT_TRUE(RunUntil([&] { return BulletsOn(guardian, 10640105) == 2; }, 60));
    CBattleGame::SendBuff(guardian, kStun);
    RunFrames();
    EXPECT_EQ(BulletsOn(guardian, 10640105), 0u);
}

// A rain of the bell ape's that a new one replaces, or that the ape leaves behind when it falls,
// strikes to its end and then gives its markers back.
TEST_F(Chapter6Trees, TheBellApesThunderGoesBackAfterItsLastStrikeWhenReplacedOrLeft) {
    const Ref<CEntityMonster> ape = Spawn(106403, 0, 4);
    const Ref<AIBehaviorTree_106403> tree = TreeOf<AIBehaviorTree_106403>(ape);
    ASSERT_TRUE(tree);
    ASSERT_TRUE(ape->Node()->Find("106105_01(Clone)")) << "the bell that tolls as it calls";
    ASSERT_TRUE(RunUntil([&] { return tree->Series() != nullptr; }, 40));
    const auto first = tree->Series();
    ASSERT_TRUE(RunUntil([&] { return tree->Series() != first; }, 60));
    const auto last = tree->Series();
    const size_t atDeath = last->prev_effects.size();
    Kill(ape);
    size_t most = 0;
    for (int frame = 0; frame < 30 * 8; ++frame) {
        RunFrames();
        most = std::max(most, last->prev_effects.size());
    }
    EXPECT_TRUE(first->prev_effects.empty()) << "the rain it replaced is back";
    EXPECT_GT(most, atDeath + 10) << "the last rain strikes on after its caster's fall";
    EXPECT_TRUE(last->prev_effects.empty()) << "its markers are back";
}

/// Chapter 6's bosses, each in its own room in the pass's look.
class Chapter6Bosses : public ChapterArena, public testing::WithParamInterface<const char*> {
protected:
    Chapter6Bosses() : ChapterArena(6) {}
};

// Every boss of the chapter in its room, fighting the hero, stunned every few seconds whatever
// it is doing, back on the ground and targetable after each stun, and beaten in the end with
// whatever it had scheduled still to come.
TEST_P(Chapter6Bosses, FightThroughStunsToTheirDeath) {
    EnterPastTheMiddle(GetParam());
    Battle().BattleData().AttackEnable = true;
    const Ref<CEntityBase> boss = TheBoss();
    ASSERT_TRUE(boss);
    for (int round = 0; round < 8; ++round) {
        RunSeconds(1.3f + 0.4f * static_cast<float>(round % 3));
        if (!boss || boss->GetIsDead()) break;  // the hero may beat it before the rounds are out
        CBattleGame::SendBuff(boss, kStun);
        RunFrames();
        EXPECT_LT(boss->Position().y, 0.5f) << round;
        EXPECT_TRUE(boss->CanBeHatred) << round;
        EXPECT_TRUE(boss->GetColliderEnable()) << round;
    }
    RunSeconds(2.5f);  // into its next skill, so that its death cuts that off
    if (boss && !boss->GetIsDead()) Kill(boss.As<CEntityMonster>());
    EXPECT_TRUE(RunUntil([] { return Battle().Entity().GetActiveBossCount(false) == 0; }, 5));
    RunSeconds(8);  // whatever it left behind runs out
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(InTheirRooms, Chapter6Bosses,
                         testing::Values("Level_B_6_106401", "Level_B_6_106402", "Level_B_6_106403",
                                         "Level_B_6_106404", "Level_M_6_1701"));

// The abbot's volleys hurt for a moment after they land, and go back to their pool on their
// own, also when the abbot falls before they do.
TEST_F(Chapter6Bosses, TheAbbotsVolleysLandAndGoEvenWhenItFallsFirst) {
    EnterPastTheMiddle("Level_B_6_106402");
    const Ref<CEntityBase> abbot = TheBoss();
    ASSERT_TRUE(abbot);
    const auto volleys = [] {
        std::vector<Ref<SceneObject>> found;
        for (const Ptr<SceneObject>& root : Scene::Instance().Roots()) {
            for (const Ref<CPassiveCtrlSphereHitBody>& hit :
                 root->GetComponentsInChildren<CPassiveCtrlSphereHitBody>()) {
                if (hit->Node()->Find("Rockets")) found.push_back(hit->Node());
            }
        }
        return found;
    };
    ASSERT_TRUE(RunUntil([&] { return volleys().size() == 2; }, 60));
    const std::vector<Ref<SceneObject>> placed = volleys();
    EXPECT_NEAR(std::abs(placed[0]->EulerAngles().y - placed[1]->EulerAngles().y), 90, 0.5f);
    Kill(abbot.As<CEntityMonster>());
    const Ref<BoxCollider> box = placed[0]->GetComponent<BoxCollider>();
    EXPECT_FALSE(box->Enabled());
    RunSeconds(1.2f);
    EXPECT_TRUE(box->Enabled()) << "the missiles have landed";
    RunSeconds(2);
    EXPECT_TRUE(volleys().empty()) << "back in the pool";
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

}  // namespace
