#include "battle/ai_trees/chapter8_trees.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/nodes/behavior_tree.h"
#include "battle/ai_trees/tree_108401.h"
#include "battle/ai_trees/tree_108403.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "support/client/battle_test.h"
#include "support/client/chapter_arena.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kTrees[] = {108101, 108102, 108103, 108104, 108105, 108201, 108202, 108203,
                          108204, 108205, 108301, 108401, 108402, 108403, 108404, 108405};

class Chapter8Trees : public ChapterArena {
protected:
    Chapter8Trees() : ChapterArena(8) {}
};

// The hollow's rooms have a light and a music of their own.
TEST_F(Chapter8Trees, TheHollowGlowsUnderTheCameraToItsOwnMusic) {
    ExpectTheChaptersLightAndMusic("Level_M_8_0101");
}

TEST_F(Chapter8Trees, EveryMonsterBuildsItsOwnTreeAndFightsWithoutAnError) {
    ASSERT_NO_FATAL_FAILURE(FightEveryTree(kTrees, 2, 12));
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

// The brute's furnace glow is made once under the holder of its model, then only shown and
// hidden.
TEST_F(Chapter8Trees, TheForgeBrutesGlowIsMadeOnceThenShownAndHidden) {
    Start();
    const Ref<CEntityMonster> brute = Spawn(108103, 0, 4);
    const Ref<SceneObject> holder = ForgeGlow::Holder(brute);
    ASSERT_TRUE(holder);
    ASSERT_TRUE(RunUntil([&] { return holder->ChildCount() > 0; }, 10));
    const Ref<SceneObject> glow = holder->Children().front();
    EXPECT_TRUE(glow->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !glow->ActiveSelf(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return glow->ActiveSelf(); }, 10));
    EXPECT_EQ(holder->ChildCount(), 1);
    EXPECT_EQ(holder->Children().front(), glow);
}

// The sprites that the matron calls only drift about: they never fire.
TEST_F(Chapter8Trees, TheMatronsSpritesWanderAndNeverFire) {
    Start();
    Battle().BattleData().AttackEnable = true;
    const Ref<CEntityMonster> sprite = Spawn(108301, 0, 4);
    const Vec3 from = sprite->Position();
    float moved = 0;
    for (int frame = 0; frame < 30 * 8; ++frame) {
        RunFrames();
        moved = std::max(moved, Distance(from, sprite->Position()));
        ASSERT_TRUE(Bullets(10810101).empty());
    }
    EXPECT_GT(moved, 0.5f);
}

// Built with its target more than 20 away, the titan's leap slot only walks; built near, it
// leaps, and cannot be taken as a target from its take-off until it has landed.
TEST_F(Chapter8Trees, TheTitanLeapsOnlyAtATargetThatStoodNearAndIsUntargetableInTheAir) {
    Start();
    Hero()->SetPosition({0, 0, -12});
    const Ref<CEntityMonster> far = Spawn(108403, 0, 12);
    const auto farTree = far->BehaviorTree.As<AIBehaviorTree_108403>();
    ASSERT_TRUE(farTree);
    EXPECT_TRUE(farTree->JumpWalks());
    Kill(far);
    RunSeconds(1);
    Hero()->SetPosition({0, 0, -2});
    const Ref<CEntityMonster> near = Spawn(108403, 0, 4);
    const auto nearTree = near->BehaviorTree.As<AIBehaviorTree_108403>();
    ASSERT_TRUE(nearTree);
    EXPECT_FALSE(nearTree->JumpWalks());
    ASSERT_TRUE(RunUntil([&] { return near->Position().y > 1; }, 60)) << "never leapt";
    EXPECT_FALSE(near->CanBeHatred);
    ASSERT_TRUE(RunUntil([&] { return near->CanBeHatred; }, 10));
    EXPECT_NEAR(near->Position().y, 0, 0.01f);
}

// The lord's wall of flame fires five or six of its seven rows, never all and never fewer.
TEST_F(Chapter8Trees, TheFlameLordsWallLeavesOneOrTwoGaps) {
    Enter("Level_B_8_108401");
    const Ref<CEntityMonster> lord = Find(108401);
    ASSERT_TRUE(lord);
    const auto tree = lord->BehaviorTree.As<AIBehaviorTree_108401>();
    ASSERT_TRUE(tree);
    EXPECT_FALSE(tree->FringePositions().empty());
    int walls = 0;
    std::vector<bool> last;
    for (int frame = 0; frame < 30 * 90 && walls < 3; ++frame) {
        RunFrames();
        if (tree->WallRows() == last || tree->WallRows().empty()) continue;
        last = tree->WallRows();
        ++walls;
        ASSERT_EQ(last.size(), 7u);
        const auto firing = std::ranges::count(last, true);
        EXPECT_TRUE(firing == 5 || firing == 6) << firing;
    }
    EXPECT_GE(walls, 1);
}

// However far into her volley a stun lands, also on a stun already running, her attack
// states lose its haste, and the next volley adds it only once.
TEST_F(Chapter8Trees, AStunAnywhereInTheMatronsVolleyTakesItsHasteBack) {
    Enter("Level_B_8_108405");
    Battle().BattleData().AttackEnable = true;
    const Ref<CEntityMonster> matron = Find(108405);
    ASSERT_TRUE(matron);
    const auto speed = [&](std::string_view state) { return StateSpeed(matron, state); };
    const float rest = speed(AniFSMName::s_AttackPrev);
    for (const int frames : {0, 1, 2, 5, 12, 30}) {
        ASSERT_TRUE(RunUntil([&] { return speed(AniFSMName::s_AttackPrev) > rest; }, 120));
        EXPECT_FLOAT_EQ(speed(AniFSMName::s_AttackEnd), rest + 4) << frames;
        RunFrames(frames);
        const bool again = frames == 30;
        if (again) matron->DataEntity->UpdateDizzy(1);
        matron->DataEntity->UpdateDizzy(1);
        RunFrames(2);
        EXPECT_FLOAT_EQ(speed(AniFSMName::s_AttackPrev), rest) << frames;
        EXPECT_FLOAT_EQ(speed(AniFSMName::s_AttackEnd), rest) << frames;
        matron->DataEntity->UpdateDizzy(-1);
        if (again) matron->DataEntity->UpdateDizzy(-1);
        RunFrames();
        EXPECT_LE(speed(AniFSMName::s_AttackPrev), rest + 4) << frames;
    }
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

/// The chapter's bosses in their rooms.
class Chapter8Bosses : public Chapter8Trees, public testing::WithParamInterface<int> {};

// Each boss is stunned again and again at moments that fall in the middle of its skills; each
// stun gives back what the skill held, so that it stands on the floor and can be taken as a
// target. Worn down between the stuns it dies, with its scheduled steps still to come, and none of
// them fires after its death.
TEST_P(Chapter8Bosses, FightThroughStunsToTheirDeath) {
    Enter("Level_B_8_" + std::to_string(GetParam()));
    Battle().BattleData().AttackEnable = true;
    const Ref<CEntityMonster> boss = Find(GetParam());
    ASSERT_TRUE(boss && boss->BehaviorTree);
    const auto speed = [&](std::string_view state) { return StateSpeed(boss, state); };
    const float restPrev = speed(AniFSMName::s_AttackPrev);
    const float restEnd = speed(AniFSMName::s_AttackEnd);
    ASSERT_NO_FATAL_FAILURE(StunToDeath(boss, [&](int round) {
        // A quick volley cut off loses its haste.
        EXPECT_FLOAT_EQ(speed(AniFSMName::s_AttackPrev), restPrev) << "round " << round;
        EXPECT_FLOAT_EQ(speed(AniFSMName::s_AttackEnd), restEnd) << "round " << round;
    }));
    RunFrames();
    // What its scheduled waves, rings and balls would fire after its death, they do not.
    constexpr int kScheduled[] = {10840104, 10840402, 10840404};
    std::map<int, size_t> before;
    for (const int id : kScheduled) before[id] = Bullets(id).size();
    for (int frame = 0; frame < 30 * 6; ++frame) {
        RunFrames();
        for (const int id : kScheduled) {
            ASSERT_LE(Bullets(id).size(), before[id]) << id << " after the boss's death";
        }
    }
    EXPECT_EQ(Battle().Entity().GetActiveBossCount(false), 0);
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(InTheirRooms, Chapter8Bosses,
                         testing::Values(108401, 108402, 108403, 108404, 108405));

}  // namespace
