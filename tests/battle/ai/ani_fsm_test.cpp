/*
 * Drives the animation state machine frame by frame and checks which state it is in. The fixture
 * gives it a real clip player, so states end when their clips do, at 30 frames a second.
 * ChangeState follows a table of allowed changes, while PlayAni plays a clip by name in a raw
 * state and reports through callbacks. What ends by itself leads back to the history state, which
 * is Idle unless a test sets another.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "battle/ai/anim/ani_fsm_entity.h"
#include "engine/animation/clip_player.h"
#include "engine/assets/asset_context.h"
#include "engine/assets/source/yaml.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"

namespace {

namespace N = AniFSMName;

// The lengths fix the frame counts used below: 0.5 s is 15 frames and 2 s is 60. Idle and Run
// loop, so they do not end by themselves.
constexpr const char* kClips = R"(
clips:
  Idle: {length: 1, wrap: loop, tracks: {.: {y: 0}}}
  Run: {length: 0.5, wrap: loop, tracks: {.: {y: 0}}}
  AttackPrev: {length: 0.5, tracks: {.: {y: 0}}}
  AttackEnd: {length: 0.5, tracks: {.: {y: 0}}}
  Skill: {length: 2, tracks: {.: {y: 0}}}
  Dead: {length: 1, tracks: {.: {y: 0}}}
)";

/// A machine without an entity, on a model with a few clips and no "SkillEnd".
class AniMachine : public EngineTest {
protected:
    AniMachine() {
        // The model stays off until the clips are read, so the player is first active with its
        // clips in place.
        model->SetActive(false);
        const Ref<ClipPlayer> player = model->AddComponent<ClipPlayer>();
        Fields fields;
        player->Describe(fields);
        std::istringstream stream(kClips);
        AssetContext context;
        fields.Read(yaml::Parse(stream, std::make_shared<const std::string>("clips.yaml")),
                    context);
        model->SetActive(true);
        fsm->Initialize();
        fsm->SetAni(player);
        fsm->SetInitState(N::s_Idle);
        RunFrames();
    }
    ~AniMachine() override { fsm->Terminate(); }

    Ref<SceneObject> model = SceneObject::Create("model");
    Ptr<AniFSMMachine_entity> fsm = New<AniFSMMachine_entity>(nullptr);
};

TEST_F(AniMachine, ChangesOnlyAlongTheTable) {
    EXPECT_EQ(fsm->CurStateName(), "Idle");
    EXPECT_FALSE(fsm->ChangeState(N::s_AttackEnd));
    EXPECT_TRUE(fsm->ChangeState(N::s_AttackPrev));
    EXPECT_FALSE(fsm->ChangeState(N::s_Hitted));
    // An unknown name is refused like a forbidden change, without a throw.
    EXPECT_FALSE(fsm->ChangeState("Nothing"));
    EXPECT_TRUE(fsm->ChangeState(N::s_Dead));
    EXPECT_FALSE(fsm->ChangeState(N::s_Idle));
    // Dead refuses a change to Idle, but going back to history does not ask the table.
    fsm->ResumeHistory();
    EXPECT_EQ(fsm->CurStateName(), "Idle");
}

TEST_F(AniMachine, AnAttackWindsUpFollowsThroughAndReturnsToHistory) {
    fsm->SetHistoryState(N::s_Run);
    ASSERT_TRUE(fsm->ChangeState(N::s_AttackPrev));
    // The wind-up is timed from its first frame, so it ends after 16 frames, not 15.
    RunFrames(16);
    EXPECT_EQ(fsm->CurStateName(), "AttackPrev");
    RunFrames(1);
    EXPECT_EQ(fsm->CurStateName(), "AttackEnd");
    RunFrames(16);
    EXPECT_EQ(fsm->CurStateName(), "Run");
}

TEST_F(AniMachine, ASkillWithoutItsEndClipWarnsAndGoesBack) {
    ASSERT_TRUE(fsm->ChangeState(N::s_Skill));
    // The 60 frames of the clip and one more, since timing begins with the first frame.
    RunFrames(61);
    EXPECT_EQ(fsm->CurStateName(), "Idle");
}

TEST_F(AniMachine, OneShotClipsReportTheirProgressEndAndAbort) {
    float reached = -1;
    // -1 means that the callback has not come.
    float aborted = -1;
    int ends = 0;
    // The callbacks are bound to this object, and a delegate does not call a freed target, so it
    // must live as long as the test.
    const Ptr<Object> owner = New<Object>();
    fsm->PlayAni("Skill", 2, true, {}, {owner.Get(), [&](float p) { reached = p; }},
                 {owner.Get(), [&] { ++ends; }}, true,
                 {owner.Get(), [&](float p) { aborted = p; }});
    EXPECT_EQ(fsm->CurStateName(), "RAW");
    RunFrames(15);  // half of a 2 s clip at twice the speed
    EXPECT_NEAR(reached, 0.5f, 0.05f);
    // Starting another clip cuts off the running one: its abort callback gets the progress last
    // reported, and its end callback stays silent.
    fsm->PlayAni("AttackEnd", 1, false);
    EXPECT_NEAR(aborted, reached, 1e-6f);
    EXPECT_EQ(ends, 0);
    RunFrames(16);
    EXPECT_EQ(fsm->CurStateName(), "RAW") << "without resume it stays";

    // A clip started from the end of another goes through the other raw state.
    ends = 0;
    aborted = -1;
    fsm->PlayAni("AttackPrev", 1, false, {}, {},
                 {owner.Get(),
                  [&] {
                      ++ends;
                      // Runs inside the end callback of AttackPrev. That clip has ended, so
                      // starting the next one must not count as aborting it, and `aborted` stays
                      // -1. AttackEnd is played with resume, which brings Idle back 16 frames
                      // later.
                      fsm->PlayAni("AttackEnd", 1, true);
                  }},
                 true, {owner.Get(), [&](float p) { aborted = p; }});
    RunFrames(16);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(aborted, -1);
    EXPECT_EQ(fsm->CurStateName(), "RAW");
    RunFrames(16);
    EXPECT_EQ(fsm->CurStateName(), "Idle");
}

TEST_F(AniMachine, WeaponSpeedScalesBothAttackStatesAndCanBeTakenBack) {
    const Ref<AniFSMState_base> prev = fsm->GetState(N::s_AttackPrev);
    fsm->SetSpeedWeapon(0.5f);
    // The value is a time factor: half the time means twice the speed, 1 / 0.5 = 2. The same value
    // negated takes it back, and 0 changes nothing.
    EXPECT_FLOAT_EQ(prev->Speed, 2);
    EXPECT_FLOAT_EQ(fsm->GetState(N::s_AttackEnd)->Speed, 2);
    fsm->SetSpeedWeapon(-0.5f);
    EXPECT_FLOAT_EQ(prev->Speed, 1);
    fsm->SetSpeedWeapon(0);
    EXPECT_FLOAT_EQ(prev->Speed, 1);
    prev->SpeedExtraAddBy(0.2f);
    prev->SpeedExtraAddBy(0.2f);
    // The additions sum up on a base of 1: 1 + 0.2 + 0.2, not 1.2 * 1.2.
    EXPECT_FLOAT_EQ(prev->SpeedExtraAdd(), 1.4f);
}

}  // namespace
