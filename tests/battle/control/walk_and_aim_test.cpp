/*
 * Drives units with joystick samples and checks where they walk, which way they turn and whom they
 * attack. A sample goes to the walk control, which keeps a move direction and a held-press flag,
 * while the attack control turns the unit towards a heading and strikes. Most tests call the
 * controls by hand and then run frames, since movement and turning happen only as time passes; the
 * last two check plain arithmetic without a battle. Angles are in degrees, with 0 along +z and 90
 * along +x.
 */
#include <cmath>

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/room_info.h"
#include "config/schema/all_game_cfg.h"
#include "core/timing/game_updater.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"

namespace {

using WalkAndAim = BattleTest;

// Direction and angle are passed separately and neither is derived from the other, so a caller has
// to keep them in agreement: {1, 0, 0} goes with 90, {0, 0, -1} with 180.
JoyData Stick(Vec3 direction, float angle, const char* name = JoyData::kMoveJoy) {
    return {.name = name, .direction = direction, .angle = angle, .length = 80, .action = "Run"};
}

TEST_F(WalkAndAim, TheHeroWalksAlongTheStickAtItsSpeedAndStandsAtItsEnd) {
    CWalkCtrl& walk = *Hero()->WalkCtrl;
    const float speed = Hero()->DataEntity->GetSpeed();
    ASSERT_GT(speed, 0);
    const JoyData right = Stick({1, 0, 0}, 90);

    walk.OnMoveStart(right);
    walk.OnMoving(right);
    EXPECT_TRUE(walk.GetMoving());
    // No frame has run yet, so this is the heading asked for, not an angle the hero has already
    // turned to.
    EXPECT_EQ(Hero()->AttackCtrl->GetHeroRotate(), 90);
    const Vec3 start = Hero()->Position();
    RunSeconds(1);
    const Vec3 moved = Hero()->Position() - start;
    // One second at a given speed covers that many units. The tenth of slack allows for time
    // passing in whole frames: a speed of 5 would pass from 4.5 to 5.5.
    EXPECT_NEAR(moved.x, speed, speed * 0.1f);
    EXPECT_NEAR(moved.z, 0, 0.01f);

    walk.OnMoveEnd(right);
    // A release clears the walk, the held press and the direction together, unlike
    // SetMoving(false), which leaves the press held.
    EXPECT_FALSE(walk.GetMoving());
    EXPECT_FALSE(walk.bTouchMove);
    EXPECT_EQ(walk.MoveDirection, Vec3{});
    const Vec3 stood = Hero()->Position();
    RunSeconds(0.5f);
    EXPECT_EQ(Hero()->Position(), stood);
    EndBattle();
}

TEST_F(WalkAndAim, SamplesOfAnotherStickOrAtTheTouchOriginDoNotMoveTheHero) {
    CWalkCtrl& walk = *Hero()->WalkCtrl;
    // The sample's name decides: one from the attack stick is ignored even though its direction is
    // a valid one.
    walk.OnMoveStart(Stick({1, 0, 0}, 90, AttackControl::kAttackJoy));
    EXPECT_FALSE(walk.GetMoving());

    // A drag at the touch origin enters the run but goes nowhere.
    const JoyData still = Stick({}, 0);
    walk.OnMoving(still);
    EXPECT_TRUE(walk.GetMoving());
    const Vec3 start = Hero()->Position();
    RunSeconds(0.5f);
    EXPECT_EQ(Hero()->Position(), start);
    walk.OnMoveEnd();
    EXPECT_FALSE(walk.GetMoving());
    EndBattle();
}

TEST_F(WalkAndAim, AnAttackCutsTheWalkWhileThePressStaysHeldAndTheOnceCallbackRunsOncePerPress) {
    CWalkCtrl& walk = *Hero()->WalkCtrl;
    int presses = 0;
    // The callback keeps a reference to a local variable, so the battle has to end before the test
    // returns.
    walk.MoveStartOnceCb += {Hero().Get(), [&presses] { ++presses; }};
    const JoyData up = Stick({0, 0, 1.23f}, 0);
    // No OnMoveStart comes first: the first drag of a press opens the walk and runs the callback,
    // and the second finds the press already held.
    walk.OnMoving(up);
    walk.OnMoving(up);
    EXPECT_EQ(presses, 1);

    // This stops the walk and clears its direction but keeps the press, so SetMoving(true) resumes
    // the same press without a second callback. Only OnMoveEnd makes the next drag a new press.
    walk.SetMoving(false);
    EXPECT_FALSE(walk.GetMoving());
    EXPECT_TRUE(walk.bTouchMove);
    EXPECT_EQ(walk.MoveDirection, Vec3{});
    walk.SetMoving(true);
    EXPECT_TRUE(walk.GetMoving());
    EXPECT_EQ(presses, 1);

    walk.OnMoveEnd();
    walk.OnMoving(up);
    EXPECT_EQ(presses, 2);
    walk.OnMoveEnd();
    EndBattle();
}

TEST_F(WalkAndAim, AMonsterWithOnlyAHeadingWalksWhereItFacesAndOneWithAMoveDirectionWalksStraight) {
    const Ref<CEntityMonster> monster = Spawn(kDummy, 0, 4);
    ASSERT_TRUE(monster);
    CWalkCtrl& walk = *monster->WalkCtrl;
    // The facing (+x) and the sample (+z) disagree on purpose, so the resulting direction shows
    // which of them the walk follows.
    monster->AttackCtrl->SetRotate(90);
    JoyData sample = Stick({0, 0, 1}, 0);
    walk.AIMoveStart(sample);
    walk.AIMoving(sample);
    // Its facing is still 90 until the turn runs, so it heads along +x.
    const float speed = monster->DataEntity->GetSpeed();
    EXPECT_NEAR(walk.MoveDirection.x, speed, 1e-3f);

    // Once the sample carries a move direction, that wins over the facing. MoveDirection includes
    // the speed, so {-1, 0, 0} becomes -speed along x.
    sample._moveDirection = {-1, 0, 0};
    walk.AIMoving(sample);
    EXPECT_NEAR(walk.MoveDirection.x, -speed, 1e-3f);
    walk.AIMoveEnd(sample);
    EXPECT_FALSE(walk.GetMoving());
    walk.AIMoving(sample);  // ignored once the walk has ended
    EXPECT_FALSE(walk.GetMoving());
    EndBattle();
}

TEST_F(WalkAndAim, AKnockBackMovesAUnitAStepAtMostHoweverHardAndAWalkIsNotCapped) {
    const Ref<CEntityMonster> monster = Spawn(kDummy, 0, 4);
    ASSERT_TRUE(monster);
    RunFrames();  // a frame's time for the step
    CWalkCtrl& walk = *monster->WalkCtrl;
    // Runs one walk update by hand and measures it over the ground only, leaving out any change of
    // height.
    const auto stepLength = [&] {
        const Vec3 before = monster->Position();
        walk.UpdateProgress();
        const Vec3 moved = monster->Position() - before;
        return Vec3{moved.x, 0, moved.z}.Length();
    };
    monster->EntityState = EEntityState::Hitted;
    monster->Vec_Hitted_Dir = {0, 0, 3};  // its length is no speed
    monster->Hitted_Dis = 1000;
    // 1000 a second would be about 16.7 in a frame of 1/60 s, so the step is cut to its limit of
    // 1.
    EXPECT_NEAR(stepLength(), 1, 1e-3f);
    monster->Hitted_Dis = 6;
    // Below the limit the step is distance times frame time. At 1/60 s that is 0.1; if the
    // direction's length of 3 counted, it would be 0.3.
    EXPECT_NEAR(stepLength(), 6 * Ko::Util::CGameUpdater::DeltaTime(), 1e-3f);

    // Only a knock-back is held back: a walk that fast goes its whole step.
    monster->EntityState = EEntityState::Normal;
    // Dividing by the frame time makes the step exactly 1.5, which is beyond the knock-back limit.
    // The frame run earlier keeps the divisor from being zero.
    walk.MoveDirection = {0, 0, -1.5f / Ko::Util::CGameUpdater::DeltaTime()};
    EXPECT_NEAR(stepLength(), 1.5f, 1e-3f);
    walk.ResetRigidBody();
    EXPECT_EQ(stepLength(), 0);
    EndBattle();
}

TEST_F(WalkAndAim, ATurnAcrossNorthConvergesAndEndsExactlyOnTheHeading) {
    AttackControl& aim = *Hero()->AttackCtrl;
    // 359.5 and -0.5 name the same heading, yet their plain difference is 360. Even with nothing
    // left to turn, the turn is over only after a frame has run.
    aim.SetRotate(359.5f);
    aim.RotateHero(-0.5f);
    EXPECT_FALSE(aim.RotateOver());
    RunFrames();
    // One step reaches the heading itself; the end of the turn then names it in [0, 360).
    EXPECT_TRUE(aim.RotateOver());
    EXPECT_NEAR(aim.GetCurrentAngle(), 359.5f, 0.01f);
    EndBattle();
}

constexpr int kModelled = 990150;  // a dummy with a body, which the camera can see

/// Targets that the hero can see: dummies with a body.
class AutoAim : public BattleTest {
protected:
    // The start is held back so that the new character row is in the tables before the battle
    // begins. Its speed of 0 keeps a target where it was spawned, which the expected angles rely
    // on.
    AutoAim() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char.push_back({.iID = kModelled,
                                                 .sName = "Dummy",
                                                 .iTypeID = 11,
                                                 .iSpeed = 0,
                                                 .iHP = kDummyHealth});
            tables.reptCharacter_Char.back().iAIScriptId = kDummy;
            tables.reptCharacter_Char.back().sModelID = "Game/Monsters/100100";
        });
        StartBattle();
    }
};

TEST_F(AutoAim, AStandingHeroTurnsToTheNearestEnemyAndAttacksIt) {
    // Seen from the origin the near dummy is 2 away at heading 90 and the far one 5 away at
    // heading 0, straight ahead. A choice by smallest turn would take the wrong one.
    const Ref<CEntityMonster> near = Spawn(kModelled, 2, 0);
    const Ref<CEntityMonster> far = Spawn(kModelled, 0, 5);
    ASSERT_TRUE(near && far);
    Battle().BattleData().AttackEnable = true;
    bool attacked = false;
    for (int i = 0; i < 60; ++i) {
        RunFrames();
        // An attack can begin and end within the 60 frames, so having seen it once is remembered.
        attacked = attacked || Hero()->AttackCtrl->GetAttacking();
    }
    EXPECT_EQ(Hero()->AttackTarget(), near);
    EXPECT_NEAR(Hero()->AttackCtrl->GetCurrentAngle(), 90, 1);
    EXPECT_TRUE(attacked);
    EndBattle();
}

TEST_F(AutoAim, AWalkingHeroKeepsChoosingTheNearestWithoutTurningToIt) {
    const Ref<CEntityMonster> monster = Spawn(kModelled, 2, 0);
    ASSERT_TRUE(monster);
    Battle().BattleData().AttackEnable = true;
    const JoyData down = Stick({0, 0, -1.23f}, 180);
    Hero()->WalkCtrl->OnMoving(down);
    RunFrames(10);
    Hero()->WalkCtrl->OnMoving(down);
    RunFrames();
    EXPECT_EQ(Hero()->AttackTarget(), monster);
    // The target stands off to +x while the stick points to 180; a hero that aimed at it would be
    // well over one degree off.
    EXPECT_NEAR(Hero()->AttackCtrl->GetCurrentAngle(), 180, 1);
    EXPECT_FALSE(Hero()->AttackCtrl->GetAttacking());
    Hero()->WalkCtrl->OnMoveEnd();
    EndBattle();
}

TEST_F(AutoAim, WithTheAttackSwitchOffTheHeroNeitherTurnsNorAttacks) {
    const Ref<CEntityMonster> monster = Spawn(kModelled, 2, 0);
    ASSERT_TRUE(monster);
    Battle().BattleData().AttackEnable = false;
    RunSeconds(1);
    EXPECT_NEAR(Hero()->AttackCtrl->GetCurrentAngle(), 0, 0.01f);
    EXPECT_FALSE(Hero()->AttackCtrl->GetAttacking());
    EndBattle();
}

TEST_F(AutoAim, ARoomChangeOrTheEndOfAWalkLetsGoOfTheTargetForTheNearest) {
    const Ref<CEntityMonster> near = Spawn(kModelled, 2, 0);
    const Ref<CEntityMonster> far = Spawn(kModelled, 0, 5);
    ASSERT_TRUE(near && far);
    Battle().BattleData().AttackEnable = false;  // nothing else chooses
    RunFrames();
    // The far dummy is set by hand because it is not what a fresh choice would give, so letting go
    // of it becomes visible.
    Hero()->SetAttackTarget(far);
    Battle().Action_OnGotoNextRoom(CRoomInfo{});
    EXPECT_EQ(Hero()->AttackTarget(), near);  // the first read picks afresh

    Hero()->SetAttackTarget(far);
    const JoyData down = Stick({0, 0, -1.23f}, 180);
    Hero()->WalkCtrl->OnMoving(down);
    EXPECT_EQ(Hero()->AttackTarget(), far);  // held while it walks
    Hero()->WalkCtrl->OnMoveEnd();
    EXPECT_EQ(Hero()->AttackTarget(), near);
    EndBattle();
}

TEST(AttackControlSteps, AStepTurnsTheShortWayByAtMostItsSize) {
    struct Case {
        float current, x, y, step, expected;
    };
    // The heading comes from x and y, with 0 along y and 90 along x. From 350 to 90 the short way
    // is +100, so a step of 30 gives 380, wrapped to 20; from 10 to 270 it is -100, so 10 - 30 =
    // -20 becomes 340.
    const Case cases[] = {
        {0, 1, 0, 10, 10},       // toward 90
        {90, 0, 1, 10, 80},      // back toward 0
        {350, 1, 0, 30, 20},     // across north, wrapped
        {10, -1, 0, 30, 340},    // toward 270 the other way
        {89.95f, 1, 0, 10, 90},  // already there
        {85, 1, 0, 10, 90},      // a step past the target stops on it
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AttackControl::GetHeroRotate(c.current, c.x, c.y, c.step), c.expected, 0.01f)
            << c.current << " to (" << c.x << ", " << c.y << ")";
    }
}

TEST(JoySamples, ARevertedSampleFacesTheOtherWayAndAnAngleSetsTheDirection) {
    // Direction and angle do not agree here, which shows that each is reversed by itself: the
    // vector is negated, y included, and 270 + 180 = 450 wraps to 90.
    JoyData sample{.direction = {1, 0.5f, 0}, .angle = 270};
    sample.Revert();
    EXPECT_EQ(sample.direction, (Vec3{-1, -0.5f, 0}));
    EXPECT_FLOAT_EQ(sample.angle, 90);
    sample.UpdateDirectionByAngle(180);
    EXPECT_FLOAT_EQ(sample.angle, 180);
    EXPECT_NEAR(sample.direction.x, 0, 1e-6f);
    EXPECT_NEAR(sample.direction.z, -1, 1e-6f);
    // Setting the angle rewrites x and z only; the height keeps its value from the reversal.
    EXPECT_FLOAT_EQ(sample.direction.y, -0.5f);
}

}  // namespace
