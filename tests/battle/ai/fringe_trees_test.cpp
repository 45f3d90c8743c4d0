/*
 * Tests two trees that shoot into the arena from points along its edge. The fixture adds a
 * character row for each and starts the battle, and the helper hands back the tree instead of its
 * monster. The tests read the tree's points and counters, let time pass, and count bullets or
 * warning lines. Where shots may be in flight, a tree is ended first and the bullets are cleared
 * after, so that a later count sees only what was fired since.
 */
#include "battle/ai_trees/fringe_trees.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

/// The shooters beyond the arena's edge, on their own trees.
class FringeTrees : public BattleTest {
protected:
    FringeTrees() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            // The id serves as row and as script, so the id passed to Shooter also settles which
            // tree is built.
            for (const int id : {202101, 202102}) {
                tables.reptCharacter_Char.push_back(
                    {.iID = id, .iTypeID = 11, .iAIScriptId = id, .iHP = 100});
            }
        });
        StartBattle();
    }

    // Tree must be the class that belongs to the id. The result is null when the monster got no
    // tree, so callers assert on it before use.
    template <class Tree>
    Ref<Tree> Shooter(int id) {
        const Ref<SceneObject> node =
            SceneObject::Create("shooter", CGameMgr::ObjNode().m_Monster());
        node->SetPosition({0, 0, 12});
        node->AddComponent<CapsuleCollider>();
        const Ref<CEntityMonster> made = node->AddComponent<CEntityMonster>();
        made->Initialize(id);
        Battle().Entity().Add(made);
        RunFrames();
        return made->BehaviorTree ? made->BehaviorTree.As<Tree>() : nullptr;
    }

    static int Lines() {
        return static_cast<int>(CGameMgr::ObjNode()
                                    .m_PoolParent()
                                    ->GetComponentsInChildren<CBulletWarningLineCtrl>()
                                    .size());
    }

    static int Live() { return static_cast<int>(LiveBullets().size()); }
};

TEST_F(FringeTrees, TheWaveShooterFiresASecondAfterTheBattleStartsFromTheRingRoundTheMap) {
    const Ref<AIBehaviorTree_NormalFire> tree = Shooter<AIBehaviorTree_NormalFire>(202101);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->GetArrMinLen(), 5);
    const CMapManager& map = Battle().MapMgr();
    // Both sides of the ring: two rows of the map's width, two columns of its height.
    EXPECT_EQ(tree->MapFringePos().size(),
              static_cast<size_t>(2 * (map.MapWitdh() + map.MapHeight())));
    for (const Vec3& point : tree->MapFringePos()) EXPECT_FLOAT_EQ(point.y, 1);
    RunSeconds(1.5f);
    EXPECT_GT(Live(), 0) << "the first wave";
    // Makes 14.5 s in all, a second and a half past the second wave.
    RunSeconds(13);
    EXPECT_EQ(tree->WaveIndex(), 1) << "the second wave came "
                                    << "13 s after the start";

    // A sweep's offsets keep the firing point outside the map.
    for (int draw = 0; draw < 50; ++draw) {
        // The point lies to the left of the map and below it, so an offset above 0 on either axis
        // would bring it nearer. The draw is random, hence the fifty tries.
        float dx = 0;
        float dz = 0;
        tree->GetRandomPos({-7, 1, -20}, dx, dz);
        EXPECT_LE(dx, 0);
        EXPECT_LE(dz, 0);
    }
    tree->Terminate();
    Battle().Bullet().Creater().CacheAllBullets();
    // Longer than the 12 s between the first two waves.
    RunSeconds(14);
    EXPECT_EQ(Live(), 0) << "an ended tree fires no more";
}

TEST_F(FringeTrees, AWaveShooterEndedBeforeItsFirstWaveNeverFires) {
    const Ref<AIBehaviorTree_NormalFire> tree = Shooter<AIBehaviorTree_NormalFire>(202101);
    ASSERT_TRUE(tree);
    // Comes within the first second, so the wave that is still pending must be dropped too; the 3
    // s run well past its time.
    tree->Terminate();
    RunSeconds(3);
    EXPECT_EQ(Live(), 0);
}

TEST_F(FringeTrees, ThePatternShooterAimsAcrossAndNeverFiresFromTheLastPoint) {
    const Ref<AIBehaviorTree_SpecialFire> tree = Shooter<AIBehaviorTree_SpecialFire>(202102);
    ASSERT_TRUE(tree);
    const CMapManager& map = Battle().MapMgr();
    const size_t width = static_cast<size_t>(map.MapWitdh());
    EXPECT_EQ(tree->MapFringePos().size(), 2 * width);
    // The halves are whole numbers: a width of 11 gives 11 + 2 * 5 = 21 points, not 22.
    EXPECT_EQ(tree->TopSide().size(), width + 2 * (width / 2));
    EXPECT_EQ(tree->BottomSide().size(), tree->TopSide().size());
    const Vec3 last = tree->MapFringePos().back();
    const float middle = tree->TopSide()[tree->TopSide().size() / 2].x;
    for (int draw = 0; draw < 100; ++draw) {
        EXPECT_NE(tree->GetRandomPos(), last);
        const Vec3 left{middle - 3, 1, 20};
        const Vec3 dir = tree->GetPosDir(left);
        EXPECT_LT(dir.z, 0) << "a point above aims down";
        // Follows the shot until it is 30 lower and takes its x there. With a direction of 0.15
        // across and 0.9 down that is 5 to the right, so from 3 left of the middle it ends 2 right
        // of it. The direction's length cancels out.
        EXPECT_GT(left.x + dir.x * 30 / std::abs(dir.z), middle) << "into the right half";
    }
    RunSeconds(16);
    EXPECT_EQ(tree->CdIndex(), 1) << "its first tick came at 15 s";
    tree->Terminate();
    Battle().Bullet().Creater().CacheAllBullets();
    RunSeconds(12);
    EXPECT_EQ(Live(), 0);
}

TEST_F(FringeTrees, WarningLinesGrowThenGoAndStayWhenTheTreeEndsFirst) {
    const Ref<AIBehaviorTree_SpecialFire> tree = Shooter<AIBehaviorTree_SpecialFire>(202102);
    ASSERT_TRUE(tree);
    // Called directly instead of waiting for the tree's own tick at 15 s; the whole test takes 7.2
    // s, so no other lines join the count.
    tree->CreateStraightLineBullet();
    EXPECT_EQ(Lines(), 2);
    RunSeconds(3.2f);
    EXPECT_EQ(Lines(), 0) << "grown in 3 s, then gone for their shots";

    tree->CreateStraightLineBullet();
    RunSeconds(1);
    tree->Terminate();
    // With the second before it this makes 4 s, past the 3 s after which the lines of a running
    // tree are gone.
    RunSeconds(3);
    EXPECT_EQ(Lines(), 2) << "a line whose tree ended stays as it was";
}

}  // namespace
