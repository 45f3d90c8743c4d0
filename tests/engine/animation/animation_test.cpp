#include <sstream>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/curve.h"
#include "engine/assets/asset_context.h"
#include "engine/assets/source/yaml.h"
#include "engine/loop/time.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "support/engine_test.h"

namespace {

constexpr float kTolerance = 1e-3f;

class Animation : public EngineTest {
protected:
    Animation() { leg->SetLocalPosition({0, 5, 0}); }

    static DataNode Parse(const std::string& text) {
        std::istringstream stream(text);
        return yaml::Parse(stream, std::make_shared<const std::string>("test.yaml"));
    }

    /// Adds a component to the model as a template would, and switches the model on.
    template <class T>
    Ref<T> Add(const std::string& text) {
        model->SetActive(false);
        const Ref<T> component = model->AddComponent<T>();
        Fields fields;
        component->Describe(fields);
        AssetContext context;
        fields.Read(Parse(text), context);
        model->SetActive(true);
        return component;
    }

    float Lift() const { return leg->LocalPosition().y - 5; }

    Ref<SceneObject> model = SceneObject::Create("model");
    Ref<SceneObject> body = SceneObject::Create("body", model);
    Ref<SceneObject> leg = SceneObject::Create("leg", body);
};

constexpr const char* kClips = R"(
clips:
  Rise: {length: 1, tracks: {leg: {y: [0, 3]}}}
  Lean: {length: 1, wrap: loop, tracks: {body: {x: 2}}}
)";

TEST_F(Animation, TracksAreOffsetsFromTheRestPose) {
    body->SetLocalScale({2, 2, 2});
    leg->SetLocalEulerAngles({0, 90, 0});
    Add<ClipPlayer>(R"(
play: Move
clips:
  Move:
    length: 2
    tracks:
      body/leg: {x: [0, 4], y: {0.25: 0, 0.75: 2}, yaw: [0, 400], active: {0: true, 0.9: false}}
      body: {scale: [1, [2, 1, 0]], ease: InQuad}
      .: {z: 7}
      wing: {roll: [0, 90]}
)");
    RunFrames(30);
    EXPECT_LT(Distance(leg->LocalPosition(), {2, 6, 0}), kTolerance);
    EXPECT_NEAR(leg->LocalEulerAngles().y, 290, 0.01f);
    EXPECT_LT(Distance(body->LocalScale(), {2.5f, 2, 1.5f}), kTolerance);
    EXPECT_EQ(model->Position().z, 7);
    EXPECT_TRUE(leg->ActiveSelf());
    RunFrames(30);
    EXPECT_FALSE(leg->ActiveSelf());
}

TEST_F(Animation, WrapAndSpeedDecideWhereAClipIs) {
    const auto player = Add<ClipPlayer>(kClips);
    const struct {
        Wrap wrap;
        float speed, start;
        int frames;
        float lift;
        bool playing;
    } cases[] = {
        {Wrap::Once, 1, 0, 29, 2.9f, true}, {Wrap::Once, 1, 0, 30, 3, false},
        {Wrap::Once, 2, 0, 40, 3, false},   {Wrap::Once, -1, 1, 10, 2, true},
        {Wrap::Once, -2, 1, 15, 0, false},  {Wrap::Loop, 1, 0, 40, 1, true},
        {Wrap::Loop, -1, 0, 10, 2, true},   {Wrap::PingPong, 1, 0, 40, 2, true},
        {Wrap::Clamp, 1, 0, 40, 3, true},   {Wrap::Once, 0, 0.5f, 9, 1.5f, true},
    };
    for (const auto& c : cases) {
        ClipState& state = player->State("Rise");
        state.wrap = c.wrap;
        state.speed = c.speed;
        state.time = c.start;
        player->Play("Rise");
        RunFrames(c.frames);
        EXPECT_NEAR(Lift(), c.lift, kTolerance) << &c - cases;
        EXPECT_EQ(player->IsPlaying("Rise"), c.playing) << &c - cases;
    }
    EXPECT_EQ(player->Length("Rise"), 1);
    EXPECT_EQ(player->Length("Fly"), 0);
    EXPECT_FALSE(player->Play("Fly"));
}

TEST_F(Animation, ACrossFadeBlendsFromAHeldPoseBackToRest) {
    const auto player = Add<ClipPlayer>(kClips);
    player->Play("Rise");
    RunFrames(40);
    player->CrossFade("Lean");
    RunFrames(3);
    EXPECT_NEAR(Lift(), 2, kTolerance);
    EXPECT_NEAR(body->LocalPosition().x, 2 / 3.f, kTolerance);
    RunFrames(6);
    EXPECT_EQ(Lift(), 0);
    EXPECT_EQ(body->LocalPosition().x, 2);
}

TEST_F(Animation, CodeMayMoveANodeBetweenClipsAndRestNeverDrifts) {
    const auto player = Add<ClipPlayer>(kClips);
    for (int round = 0; round < 5; ++round) {
        player->Play("Rise");
        RunFrames(7);
        player->CrossFade("Lean");
        RunFrames(4);
        model->SetActive(false);
        model->SetActive(true);
    }
    RunFrames();
    EXPECT_EQ(Lift(), 0);
    EXPECT_FALSE(player->IsPlaying());

    leg->SetLocalPosition({0, 15, 0});
    player->Play("Rise");
    RunFrames(10);
    EXPECT_NEAR(Lift(), 11, kTolerance);
}

TEST_F(Animation, ClipsAndTweensReachTheInterface) {
    const auto image = leg->AddComponent<Image>();
    const auto group = body->AddComponent<CanvasGroup>();
    const auto rect = leg->GetComponent<UiRect>();
    rect->SetAnchoredPosition({10, 20});
    Add<ClipPlayer>(R"(
play: In
clips:
  In: {tracks: {body: {alpha: [0, 1]}, leg: {color: [black, white], anchoredX: [-100, 0]}}}
)");
    RunFrames(15);
    EXPECT_NEAR(group->Alpha(), 0.5f, kTolerance);
    EXPECT_NEAR(image->GetColor().g, 0.5f, kTolerance);
    EXPECT_LT(Distance(rect->AnchoredPosition(), Vec2(-40, 20)), kTolerance);
    RunFrames(15);

    tween::Fade(image, 0.25f, 0.1f);
    tween::Fade(group, 0.75f, 0.1f);
    tween::AnchoredMoveY(rect, 50, 0.1f);
    tween::Resize(rect, {7, 8}, 9);
    RunFrames(3);
    tween::Complete(leg);
    EXPECT_EQ(image->GetColor(), Color::White().WithAlpha(0.25f));
    EXPECT_EQ(group->Alpha(), 0.75f);
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(10, 50));
    EXPECT_EQ(rect->SizeDelta(), Vec2(7, 8));

    tween::Tint(image, {1, 0, 0, 0.5f}, 0.2f).Eased(Ease::Linear);
    tween::Fill(image, 0.5f, 0.2f).Eased(Ease::Linear);
    tween::AnchoredMove(rect, {30, 70}, 0.2f).Eased(Ease::Linear);
    RunFrames(3);
    EXPECT_NEAR(image->GetColor().g, 0.5f, kTolerance);
    EXPECT_NEAR(image->GetColor().a, 0.375f, kTolerance);
    EXPECT_NEAR(image->FillAmount(), 0.75f, kTolerance);
    EXPECT_LT(Distance(rect->AnchoredPosition(), Vec2(20, 60)), kTolerance);
}

constexpr const char* kGraph = R"(
graph:
  states:
    Normal: null
    Hop: {length: 1, tracks: {leg: {y: [0, 3]}}}
  next: {Hop: Normal}
)";

TEST_F(Animation, AnAnimatorGoesThroughItsStatesAndReportsThem) {
    const auto animator = Add<Animator>(kGraph);
    std::string heard;
    using Handler = Delegate<void(const std::string&)>;
    animator->stateEntered += Handler::Unowned([&](const std::string& s) { heard += "+" + s; });
    animator->stateExited += Handler::Unowned([&](const std::string& s) { heard += "-" + s; });

    animator->Play("Hop");
    RunFrames(10);
    animator->Play("Hop");
    RunFrames(10);
    EXPECT_NEAR(Lift(), 2, kTolerance);
    RunFrames(10);
    EXPECT_EQ(heard, "-Normal+Hop-Hop+Normal");
    EXPECT_EQ(Lift(), 0);

    animator->Play("Hop");
    RunFrames(10);
    model->SetActive(false);
    model->SetActive(true);
    RunFrames();
    EXPECT_EQ(animator->CurrentState(), "Normal");
    EXPECT_EQ(Lift(), 0);
}

TEST_F(Animation, AnAnimatorCanBeScrubbedOverriddenAndUnscaled) {
    const auto animator = Add<Animator>(kGraph);
    animator->SetSpeed(0);
    animator->Play("Hop", 0.5f);
    RunFrames(5);
    EXPECT_NEAR(Lift(), 1.5f, kTolerance);

    animator->OverrideClip("Hop", assets::Read<Ptr<Clip>>(Parse("tracks: {leg: {y: [0, 6]}}")));
    animator->SetSpeed(1);
    Time::SetScale(0);
    RunFrames(5);
    EXPECT_NEAR(Lift(), 3, kTolerance);
    animator->SetUnscaled(true);
    RunFrames(5);
    EXPECT_NEAR(Lift(), 4, kTolerance);
}

TEST_F(Animation, ABadSourceNamesItsLineAndReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"clips: {A: {tracks: {leg: {hight: 1}}}}", "\"hight\" is not a channel"},
        {"clips: {A: {tracks: {leg: {y: {0.5: 1, 0.2: 0}}}}}", "rising"},
        {"clips: {A: {length: 0}}", "length"},
        {"clips: {A: {ease: Swift}}", "\"Swift\" is not an ease"},
        {"play: B", "no such clip"},
    };
    for (const auto& [text, reason] : cases) {
        try {
            Add<ClipPlayer>(std::string("\n") + text);
            ADD_FAILURE() << text;
        } catch (const ContentError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("test.yaml:2")) << error.what();
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
}

TEST_F(Animation, ACurveFollowsItsTangentsAndIsLevelBeyondItsEnds) {
    Curve arch({{2, 0, -4, 0}, {0, 0, 0, 4}});
    EXPECT_FLOAT_EQ(arch.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(arch.Evaluate(0.5f), 1.5f);
    arch.MoveKey(0, {3, 9});
    EXPECT_EQ(arch.Evaluate(-5), 0);
    EXPECT_EQ(arch.Evaluate(50), 9);
    EXPECT_EQ(Curve().Evaluate(1), 0);

    EXPECT_FLOAT_EQ(assets::Read<Curve>(Parse("[[0, 0], [4, 2]]")).Evaluate(1), 0.5f);
    const auto plateau = assets::Read<Curve>(Parse("[[0, 0], [0.1, 0.9], [1, 1], [2, 0]]"));
    for (float time = 0; time < 2; time += 0.01f) ASSERT_LE(plateau.Evaluate(time), 1) << time;
}

}  // namespace
