#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/nodes/behavior_tree.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/chapter_arena.h"

namespace {

constexpr int kTrees[] = {104101, 104102, 104103, 104104, 104105, 104201, 104202, 104203,
                          104204, 104205, 104401, 104402, 104403, 104404, 104405};
constexpr int kStun = 1004;  // a two-second knock-down

class Chapter4Trees : public ChapterArena {
protected:
    Chapter4Trees() : ChapterArena(4) {}
};

TEST_F(Chapter4Trees, EveryMonsterBuildsItsOwnTreeAndFightsWithoutAnError) {
    ASSERT_NO_FATAL_FAILURE(FightEveryTree(kTrees, 2, 12));
}

TEST_F(Chapter4Trees, TheSwordsmenSwingFasterWhileTheyLiveAndTheEliteFastest) {
    Start();
    for (const auto& [id, bonus] : {std::pair{104101, 1.f}, {104201, 3.f}}) {
        const Ref<CEntityMonster> monster = Spawn(id, 0, 4);
        EXPECT_FLOAT_EQ(StateSpeed(monster, AniFSMName::s_AttackPrev), 1 + bonus) << id;
        EXPECT_FLOAT_EQ(StateSpeed(monster, AniFSMName::s_AttackEnd), 1 + bonus) << id;
        monster->BehaviorTree->Terminate();
        EXPECT_FLOAT_EQ(StateSpeed(monster, AniFSMName::s_AttackPrev), 1) << id;
        EXPECT_FLOAT_EQ(StateSpeed(monster, AniFSMName::s_AttackEnd), 1) << id;
    }
}

// A stun while the colossus is up in its leap brings it down where it rose, and leaves it as
// targetable and as solid as before; the stun over, it fights on, and falls when beaten.
TEST_F(Chapter4Trees, AStunnedColossusComesDownAndCanBeHitAgain) {
    EnterPastTheMiddle("Level_B_4_104401");
    const Ref<CEntityBase> boss = TheBoss();
    ASSERT_TRUE(boss);
    const Vec3 ground = boss->Position();
    for (int leap = 0; leap < 2; ++leap) {
        ASSERT_TRUE(RunUntil([&] { return boss->Position().y > 10; }, 120)) << leap;
        EXPECT_FALSE(boss->CanBeHatred);
        EXPECT_FALSE(boss->GetColliderEnable());
        CBattleGame::SendBuff(boss, kStun);
        RunFrames();
        EXPECT_FLOAT_EQ(boss->Position().y, ground.y) << leap;
        EXPECT_TRUE(boss->CanBeHatred) << leap;
        EXPECT_TRUE(boss->GetColliderEnable()) << leap;
        RunSeconds(1);
        EXPECT_FLOAT_EQ(boss->Position().y, ground.y) << "nothing lifts it again while stunned";
    }
    // So does a stun in its quick strike, which winds up faster only while it lasts.
    ASSERT_TRUE(RunUntil([&] { return StateSpeed(boss, AniFSMName::s_AttackPrev) > 1; }, 120));
    CBattleGame::SendBuff(boss, kStun);
    RunFrames();
    EXPECT_FLOAT_EQ(StateSpeed(boss, AniFSMName::s_AttackPrev), 1);
    Kill(boss.As<CEntityMonster>());
    EXPECT_TRUE(RunUntil([] { return Battle().Entity().GetActiveBossCount(false) == 0; }, 5));
}

// Its volley lets the hero be stunned again sooner; cut off by a stun of its own, or ended, the
// volley gives the hero back the gap that it took.
TEST_F(Chapter4Trees, TheObelisksVolleyGivesBackTheStunGapHoweverItEnds) {
    Start();
    const Ref<CEntityMonster> boss = Spawn(104405, 0, 4);
    const auto gap = [] { return Hero()->DataEntity->attribute->Monster_DizzyDelay.Value(); };
    const float before = gap();
    ASSERT_TRUE(RunUntil([&] { return gap() < before; }, 120));
    EXPECT_FLOAT_EQ(gap(), before - 2);
    CBattleGame::SendBuff(boss, kStun);
    RunFrames();
    EXPECT_FLOAT_EQ(gap(), before);
    ASSERT_TRUE(RunUntil([&] { return gap() < before; }, 120));
    ASSERT_TRUE(RunUntil([&] { return gap() == before; }, 15)) << "a whole volley";
}

class Chapter4Bosses : public Chapter4Trees, public testing::WithParamInterface<const char*> {};

// Every boss of the chapter in its room, fighting the hero, stunned every few seconds whatever
// it is doing, and beaten in the end.
TEST_P(Chapter4Bosses, FightThroughStunsToTheirDeath) {
    {
        EnterPastTheMiddle(GetParam());
        Battle().BattleData().AttackEnable = true;
        const Ref<CEntityBase> boss = TheBoss();
        ASSERT_TRUE(boss);
        const float gap = Hero()->DataEntity->attribute->Monster_DizzyDelay.Value();
        for (int round = 0; round < 8; ++round) {
            RunSeconds(1.3f + 0.4f * static_cast<float>(round % 3));
            if (!boss) break;
            CBattleGame::SendBuff(boss, kStun);
            RunFrames();
            EXPECT_LT(boss->Position().y, 0.5f) << round;
            EXPECT_TRUE(boss->CanBeHatred) << round;
            // Its wind-up as its model plays it, with no bonus of a strike left on it.
            EXPECT_FLOAT_EQ(StateSpeed(boss, AniFSMName::s_AttackPrev), 1) << round;
        }
        if (boss) Kill(boss.As<CEntityMonster>());
        EXPECT_TRUE(RunUntil([] { return Battle().Entity().GetActiveBossCount(false) == 0; }, 5));
        EXPECT_FLOAT_EQ(Hero()->DataEntity->attribute->Monster_DizzyDelay.Value(), gap);
    }
}

INSTANTIATE_TEST_SUITE_P(InTheirRooms, Chapter4Bosses,
                         testing::Values("Level_B_4_104401", "Level_B_4_104402", "Level_B_4_104403",
                                         "Level_B_4_104404", "Level_M_4_1701"));

}  // namespace
