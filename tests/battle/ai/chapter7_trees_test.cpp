#include "battle/ai_trees/chapter7_trees.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/nodes/behavior_tree.h"
#include "battle/ai_trees/tree_107401.h"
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
#include "engine/scene/scene.h"
#include "support/client/battle_test.h"
#include "support/client/chapter_arena.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kTrees[] = {107101, 107102, 107103, 107104, 107105,
                          107401, 107402, 107403, 107404, 107405};

class Chapter7Trees : public ChapterArena {
protected:
    Chapter7Trees() : ChapterArena(7) {}

    static float SkillSpeed(const Ref<CEntityBase>& monster) {
        return StateSpeed(monster, AniFSMName::s_Skill);
    }
};

TEST_F(Chapter7Trees, EveryMonsterBuildsItsOwnTreeAndFightsWithoutAnError) {
    ASSERT_NO_FATAL_FAILURE(FightEveryTree(kTrees, 3, 15));
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

// A stun in the cog's wind-up gives the slowing of its "Skill" back, and a stun or its end in
// the rush takes back the bullet that rides on it.
TEST_F(Chapter7Trees, ACogCutOffInItsRushGivesBackWhatItHeld) {
    Start();
    const Ref<CEntityMonster> cog = Spawn(107102, 0, 4);
    const float rest = SkillSpeed(cog);
    ASSERT_TRUE(RunUntil([&] { return SkillSpeed(cog) < rest; }, 30));
    cog->DataEntity->UpdateDizzy(1);
    RunFrames(2);
    EXPECT_FLOAT_EQ(SkillSpeed(cog), rest);
    cog->DataEntity->UpdateDizzy(-1);
    ASSERT_TRUE(RunUntil([&] { return !Bullets(10710201).empty(); }, 40));
    cog->DataEntity->UpdateDizzy(1);
    RunFrames(2);
    EXPECT_TRUE(Bullets(10710201).empty());
    cog->DataEntity->UpdateDizzy(-1);
    ASSERT_TRUE(RunUntil([&] { return !Bullets(10710201).empty(); }, 40));
    Kill(cog);
    RunFrames(2);
    EXPECT_TRUE(Bullets(10710201).empty());
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

// The knight's sword light goes out when a stun cuts its rush off, as when the rush ends.
TEST_F(Chapter7Trees, AKnightStunnedInItsRushPutsItsSwordLightOut) {
    Start();
    const Ref<CEntityMonster> knight = Spawn(107101, 0, 2);
    static constexpr char kLight[] = "107101_DaoGuang";
    ASSERT_TRUE(RunUntil([] { return Shown(kLight) > 0; }, 30));
    knight->DataEntity->UpdateDizzy(1);
    RunFrames(2);
    EXPECT_EQ(Shown(kLight), 0);
    EXPECT_EQ(Shown("HandCharge"), 0);
    knight->DataEntity->UpdateDizzy(-1);
    ASSERT_TRUE(RunUntil([] { return Shown(kLight) > 0; }, 30));
    ASSERT_TRUE(RunUntil([] { return Shown(kLight) == 0; }, 3)) << "the rush's end";
}

// The mage's storm that another replaces strikes to its end before its markers go back; her
// defeat in the middle of a storm stops it and takes her warning marker away.
TEST_F(Chapter7Trees, TheStormMagesStormsGoBackAndEndWithHer) {
    Start();
    const Ref<CEntityMonster> mage = Spawn(107401, 0, 4);
    const Ref<AIBehaviorTree_107401> tree = mage->BehaviorTree.As<AIBehaviorTree_107401>();
    ASSERT_TRUE(tree && tree->Warning());
    EXPECT_FALSE(tree->Warning()->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return tree->Series() != nullptr; }, 60));
    const auto first = tree->Series();
    ASSERT_TRUE(RunUntil([&] { return tree->Series() != first; }, 60));
    EXPECT_TRUE(first->prev_effects.empty());
    const auto last = tree->Series();
    RunSeconds(2);
    const Ref<SceneObject> warning = tree->Warning();
    Kill(mage);
    RunFrames(2);
    EXPECT_TRUE(last->prev_effects.empty());
    EXPECT_FALSE(warning);
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

// The mage's blast opens and closes on its own clock after it is placed; falling in between, she
// leaves neither the blast nor its marker behind, and nothing of hers errs.
TEST_F(Chapter7Trees, TheStormMageFallingAsHerBoltBurstsLeavesNothingBehind) {
    Start();
    const Ref<CEntityMonster> mage = Spawn(107401, 0, 4);
    const Ref<AIBehaviorTree_107401> tree = mage->BehaviorTree.As<AIBehaviorTree_107401>();
    ASSERT_TRUE(tree);
    const Ref<SceneObject> warning = tree->Warning();
    ASSERT_TRUE(RunUntil([] { return Shown("107401_Bom") > 0; }, 120));
    EXPECT_TRUE(warning->ActiveSelf());
    RunSeconds(0.2f);
    Kill(mage);
    RunSeconds(1.5f);
    EXPECT_EQ(Shown("107401_Bom"), 0);
    EXPECT_FALSE(warning);
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

// The drill engine calls its turrets one at a time, never more than three alive.
TEST_F(Chapter7Trees, TheDrillEngineKeepsAtMostThreeTurrets) {
    Start();
    Spawn(107405, 0, 4);
    int most = 0;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        RunFrames();
        most = std::max(most, Count(107105));
        ASSERT_LE(Count(107105), 3);
    }
    EXPECT_GE(most, 1);
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

/// The chapter's bosses in their rooms.
class Chapter7Bosses : public Chapter7Trees, public testing::WithParamInterface<int> {};

// Each boss is stunned again and again at moments that fall in the middle of its skills; each
// stun gives back what the skill held, so that it stands on the floor and can be taken as a
// target. Worn down between the stuns it dies, with its storms and blasts still to come, and
// none of what they showed stays after them.
TEST_P(Chapter7Bosses, FightThroughStunsToTheirDeath) {
    Enter("Level_B_7_" + std::to_string(GetParam()));
    Battle().BattleData().AttackEnable = true;
    const Ref<CEntityMonster> boss = Find(GetParam());
    ASSERT_TRUE(boss && boss->BehaviorTree);
    constexpr float rest = 1;  // the state's own speed, which no skill keeps changed
    ASSERT_NO_FATAL_FAILURE(StunToDeath(boss, [&](int round) {
        EXPECT_FLOAT_EQ(SkillSpeed(boss), rest) << "round " << round;
        EXPECT_EQ(Shown("107403_Whip"), 0) << "round " << round;
    }));
    RunSeconds(6);
    EXPECT_EQ(Battle().Entity().GetActiveBossCount(false), 0);
    EXPECT_TRUE(Bullets(10710201).empty());
    EXPECT_EQ(Shown("107401_Pev"), 0);
    EXPECT_EQ(Shown("BulletPrev_1083"), 0);
    EXPECT_EQ(Shown("EngineerReady"), 0);
    EXPECT_EQ(Shown("EngineerThunder"), 0);
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(InTheirRooms, Chapter7Bosses,
                         testing::Values(107401, 107402, 107403, 107404, 107405));

}  // namespace
