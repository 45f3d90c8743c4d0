// A fight in the arena as a player sees it: the stick moves the hero, standing still it aims and
// fires by itself, its darts hurt, and a monster of the first chapter fights back.

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/battle_game.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/recorder/frame_manager.h"
#include "battle/ui/hp/blood_slip_ui.h"
#include "config/schema/all_game_cfg.h"
#include "engine/animation/clip_player.h"
#include "engine/loop/time.h"
#include "engine/ui/canvas.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"

namespace {

constexpr int kPlumBlock = 101103;   // stands and lobs at the hero, overshooting one nearer than 8
constexpr int kBroadDummy = 990161;  // the Moss King's row and body, with the dummy's tree

class Fight : public BattleTest {
protected:
    Fight() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            BattleTestDummies::AddSeenDummy(tables);
            for (const auto& row : std::vector(tables.reptCharacter_Char)) {
                if (row.iID != 101201) continue;
                tables.reptCharacter_Char.push_back(row);
                tables.reptCharacter_Char.back().iID = kBroadDummy;
                tables.reptCharacter_Char.back().iAIScriptId = kDummy;
            }
        });
        StartBattle();
    }

    /// A point of the screen, from its bottom left, in design units.
    static Vec2 Screen(Vec2 point) { return Canvas::WorldToScreen(point); }
};

TEST_F(Fight, TheStickMovesTheHeroUnderTheFingerAndLettingGoStopsIt) {
    ASSERT_TRUE(Battle().GetMoveJoy());
    ASSERT_TRUE(Battle().GetMoveJoy()->ActiveInHierarchy());
    const Vec3 start = Hero()->Position();
    finger.PressAt(Screen({360, 300}));
    finger.MoveTo(Screen({480, 300}), 3);  // to the right
    RunSeconds(0.5f);
    EXPECT_TRUE(Hero()->WalkCtrl->GetMoving());
    const Vec3 moved = Hero()->Position() - start;
    EXPECT_GT(moved.x, 1);
    EXPECT_NEAR(moved.z, 0, 0.05f);

    finger.Release();
    EXPECT_FALSE(Hero()->WalkCtrl->GetMoving());
    const Vec3 stood = Hero()->Position();
    RunSeconds(0.3f);
    EXPECT_EQ(Hero()->Position(), stood);

    finger.PressAt(Screen({360, 300}));
    finger.MoveTo(Screen({360, 400}), 3);  // up the screen is away from the camera
    RunSeconds(0.5f);
    EXPECT_GT(Hero()->Position().z - stood.z, 1);
    finger.Release();
    EndBattle();
}

TEST_F(Fight, ARecordedDragSteersTheHeroAsAFingerDoes) {
    const Vec3 start = Hero()->Position();
    const auto command = [](InputType type, Vec2 design) {
        const Vec2 at = Canvas::WorldToScreen(design);
        FrameManager::Instance().ExecuteCmd(
            {.mInputType = type, .mPointerId = 3, .mPosX = at.x, .mPosY = at.y});
    };
    command(InputType::PointerDown, {360, 300});
    command(InputType::Drag, {300, 300});  // to the left
    RunSeconds(0.5f);
    EXPECT_LT(Hero()->Position().x - start.x, -1);
    command(InputType::PointerUp, {300, 300});
    EXPECT_FALSE(Hero()->WalkCtrl->GetMoving());
    EndBattle();
}

TEST_F(Fight, AStandingHeroAimsAndFiresAndItsDartsHurtTheDummy) {
    const Ref<CEntityMonster> dummy = Spawn(kSeenDummy, 1, 5);
    ASSERT_TRUE(dummy);
    Battle().BattleData().AttackEnable = true;
    ASSERT_TRUE(RunUntil([&] { return dummy->DataEntity->CurrentHP < kDummyHealth; }, 4));
    EXPECT_EQ(Hero()->AttackTarget(), dummy);
    // The clips set the cadence: several shots in a few seconds, each one taking its share.
    const int64_t first = dummy->DataEntity->CurrentHP;
    RunSeconds(3);
    EXPECT_LT(dummy->DataEntity->CurrentHP, first - (kDummyHealth - first));
    EndBattle();
}

// A monster that stands on the hero, or so close that the hero's muzzle lies inside it, is hit all
// the same; also one as broad as the Moss King.
TEST_F(Fight, ADummyStandingOnTheHeroIsHitByItsDarts) {
    Battle().BattleData().AttackEnable = true;
    for (const int id : {kSeenDummy, kBroadDummy})
        for (const float z : {0.0f, 0.5f, 1.0f, 1.5f}) {
            SCOPED_TRACE(testing::Message() << id << " at " << z);
            const Ref<CEntityMonster> dummy = Spawn(id, 0, z);
            ASSERT_TRUE(dummy);
            const int64_t full = dummy->DataEntity->CurrentHP;
            EXPECT_TRUE(RunUntil([&] { return dummy->DataEntity->CurrentHP < full; }, 3));
            Kill(dummy);
            RunFrames(10);
        }
    EndBattle();
}

// A shot leaves at the end of the wind-up, and the next wind-up follows the release, so the two
// clips' lengths over the attack speed are the time between shots. Each clip ends on a whole
// frame, and the hand-over between them takes a frame or two more.
TEST_F(Fight, TheAttackClipsSetTheFireRateAndAttackSpeedQuickensIt) {
    constexpr float kFrame = 1.0f / 30;
    const Ref<CEntityMonster> dummy = Spawn(kSeenDummy, 1, 5);
    ASSERT_TRUE(dummy);
    dummy->DataEntity->MaxHP = dummy->DataEntity->CurrentHP = 1'000'000'000;  // outlasts the test
    const Ref<ClipPlayer> clips = Hero()->Node()->GetComponentInChildren<ClipPlayer>();
    ASSERT_TRUE(clips);
    const float cycle = clips->Length("AttackPrev") + clips->Length("AttackEnd");
    ASSERT_GT(cycle, 0);
    std::vector<int> shots;
    Hero()->Action_OnAttack += {Hero(), [&shots] { shots.push_back(Time::FrameCount()); }};
    Battle().BattleData().AttackEnable = true;
    ASSERT_TRUE(RunUntil([&shots] { return !shots.empty(); }, 4));
    // The mean time between the shots of a few seconds.
    const auto between = [&] {
        shots.erase(shots.begin(), shots.end() - 1);
        RunSeconds(5);
        return static_cast<float>(shots.back() - shots.front()) * kFrame /
               static_cast<float>(shots.size() - 1);
    };
    const float plain = between();
    EXPECT_GE(plain, cycle - kFrame / 2);
    EXPECT_LE(plain, cycle + 3 * kFrame);

    Hero()->DataEntity->ExcuteAttributes("AttackSpeed% + 100");
    const float quick = between();
    EXPECT_GE(quick, cycle / 2 - kFrame / 2);
    EXPECT_LE(quick, cycle / 2 + 3 * kFrame);
    EndBattle();
}

TEST_F(Fight, AHitOnACarrierOfTheNamedBuffBringsTheSkillsGoods) {
    constexpr int kMarkBuff = 3004;
    const Ref<CEntityMonster> dummy = Spawn(kSeenDummy, 1, 5);
    Battle().BattleData().AttackEnable = true;
    const auto nextHit = [&] {
        const int64_t before = dummy->DataEntity->CurrentHP;
        EXPECT_TRUE(RunUntil([&] { return dummy->DataEntity->CurrentHP < before; }, 2));
        return before - dummy->DataEntity->CurrentHP;
    };
    const int64_t plain = nextHit();
    Hero()->DataEntity->mExtraAttrModifier.Init({std::to_string(kMarkBuff), "AttackValue% + 100"});
    EXPECT_EQ(nextHit(), plain);  // not while the dummy lacks the buff
    CBattleGame::SendBuff(dummy, kMarkBuff);
    const int64_t marked = nextHit();
    EXPECT_GT(static_cast<double>(marked), plain * 1.5);
    EndBattle();
}

TEST_F(Fight, MarkersShowTheHerosTargetAndHideWithIt) {
    HeroAttackControl& aim = static_cast<HeroAttackControl&>(*Hero()->AttackCtrl);
    ASSERT_TRUE(aim.TargetImage() && aim.TargetRed());
    EXPECT_FALSE(aim.TargetImage()->ActiveSelf());  // none before there is a target
    const Ref<CEntityMonster> dummy = Spawn(kSeenDummy, 1, 5);
    Battle().BattleData().AttackEnable = true;
    ASSERT_TRUE(RunUntil([&] { return Hero()->AttackTarget() == dummy; }, 2));
    RunFrames();  // the markers follow in the next update
    EXPECT_TRUE(aim.TargetImage()->ActiveSelf());
    EXPECT_EQ(aim.TargetImage()->Parent(), dummy->BodyObj->Node());
    EXPECT_EQ(aim.TargetRed()->Parent(), dummy->HPSliderObj->Node());
    Kill(dummy);
    RunFrames();
    const Ref<SceneObject> image = aim.TargetImage();
    const Ref<SceneObject> red = aim.TargetRed();
    EXPECT_FALSE(image->ActiveSelf());
    EXPECT_FALSE(red->ActiveSelf());
    EndBattle();
    EXPECT_FALSE(image);  // the battle leaves none behind
    EXPECT_FALSE(red);
}

TEST_F(Fight, AMonsterOfTheFirstChapterWindsUpAndHurtsTheHero) {
    const Ref<CEntityMonster> monster = Spawn(kPlumBlock, 0, 8);
    ASSERT_TRUE(monster);
    const int64_t health = Hero()->DataEntity->CurrentHP;
    bool woundUp = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            woundUp = woundUp || monster->AniFSMMachine->CurStateName() == AniFSMName::s_AttackPrev;
            return Hero()->DataEntity->CurrentHP < health;
        },
        6));
    EXPECT_TRUE(woundUp);
    EndBattle();
}

}  // namespace
