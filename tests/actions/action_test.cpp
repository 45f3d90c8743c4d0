/*
 * Checks the action system mostly by the log its actions write: probes and callbacks append words
 * to one string, and a pass steps the manager, then takes the string out for comparison with an
 * expected trace. The traces pin the order of starts, updates and stops, the clocks of copies and
 * changes to the list made during a pass. The last tests look instead at what sprites, scene
 * objects and renderers hold afterwards. An interval action's first step runs at time 0 whatever
 * its dt, so a trace needs one pass more than the duration suggests.
 */
#include "actions/action_manager.h"
#include "actions/kinds/composites.h"
#include "actions/kinds/eases.h"
#include "actions/kinds/instants.h"
#include "actions/kinds/sprite_alpha.h"
#include "actions/math/math_helper.h"
#include "actions/node.h"
#include "actions/zi_dadiva_behaviour.h"
#include "base/text.h"
#include "engine/loop/time.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "support/engine_test.h"

namespace ZiDadiva {
namespace {

/// Writes "[a" at its start, "a0.5" at an update and "a]" at its stop. Its reverse is "A".
class Probe final : public Copyable<Probe, CCActionInterval> {
public:
    Probe(std::string* log, std::string name, float seconds)
        : Copyable(seconds), log(log), name(std::move(name)) {}

    void StartWithTarget(const Ref<CCNode>& node) override {
        CCActionInterval::StartWithTarget(node);
        *log += Format("[{0} ", name);
    }
    void Update(float time) override { *log += Format("{0}{1:0.###} ", name, time); }
    void Stop() override { *log += Format("{0}] ", name); }
    // The upper-case name tells a reversed part from a forward one played backwards: a reversed
    // sequence logs "A", while CCReverseTime logs "a" with falling times.
    FiniteAction Reverse() const override { return New<Probe>(log, text::ToUpper(name), Duration); }

private:
    std::string* log;
    std::string name;
};

class Actions : public EngineTest {
protected:
    IntervalAction Timed(std::string name, float seconds) {
        return New<Probe>(&log, name, seconds);
    }
    FiniteAction Call(std::function<void()> call) {
        return New<CCCallFunc>(Delegate<>::Unowned(std::move(call)));
    }
    FiniteAction Note(std::string word) {
        return Call([this, word] { log += word + " "; });
    }
    // Steps the manager `count` times and hands over the trace since the last call. When an action
    // throws, the exchange is skipped and the words logged so far wait for the next call.
    std::string Pass(float dt, int count = 1) {
        while (count-- > 0) node->ActionManager()->Update(dt);
        return text::Trim(std::exchange(log, ""));
    }

    std::string log;
    Ptr<CCNode> node = New<CCNode>();
};

TEST_F(Actions, DriveTheirPartsInOrder) {
    const auto a = [&](float seconds) { return Timed("a", seconds); };
    const auto b = [&](float seconds) { return Timed("b", seconds); };
    const auto c = [&](float seconds) { return Timed("c", seconds); };
    const auto square = [](float t) { return t * t; };
    // In the sequence of 1 s and 3 s, the second step stands at 2 of 4 s, so `a` gets its 1 and
    // its stop before `b` starts at (0.5 - 0.25) / 0.75 = 0.333. The repeat of 2 s at 1.5 s a step
    // reaches 3 s on its third step, which ends round one and puts round two at 0.5; the repeat's
    // own stop reaches the part once more, hence the second "a]".
    const struct {
        Ptr<CCAction> action;
        float dt;
        const char* expected;
    } cases[] = {
        {a(2), 1, "[a a0 a0.5 a1 a]"},
        {a(0), 1, "[a a0 a1 a]"},
        {New<CCEaseCubicIn>(a(2)), 1, "[a a0 a0.125 a1 a]"},
        {New<CCEaseCubicIn>(a(2))->Reverse(), 1, "[A A0 A0.875 A1 A]"},
        {New<CCEaseIn>(a(2), 2)->Reverse(), 1, "[A A0 A0.707 A1 A]"},
        {New<CCEaseInOut>(a(4), 2), 1, "[a a0 a0.125 a0.5 a0.875 a1 a]"},
        {New<CCEaseElasticIn>(a(2), 2)->Reverse(), 1, "[A A0 A1 A1 A]"},
        {New<CCEaseCustom>(a(2), square)->Reverse(), 1, "[a a1 a0.25 a0 a]"},
        {New<CCSequence>(a(1), b(3)), 2, "[a a0 a1 a] [b b0.333 b1 b]"},
        {New<CCSequence>(a(1), b(1))->Reverse(), 2, "[B B0 B1 B] [A A1 A]"},
        {New<CCSequence>(Note("x"), a(2), Note("y")), 1, "x [a a0 a0.5 a1 a] y"},
        {New<CCReverseTime>(New<CCSequence>(a(1), b(1))), 2, "[a a1 a] [b b1 b0 b] [a a0 a]"},
        {New<CCSpawn>(a(1), b(2)), 1, "[b [a a0 b0 a1 a] b0.5 b1 b]"},
        {New<CCSpawn>(std::vector<FiniteAction>{a(1), b(2), c(3)}), 1,
         "[c [b [a a0 b0 c0 a1 a] b0.5 c0.333 b1 b] c0.667 c1 c]"},
        {New<CCSpawn>(std::vector<FiniteAction>{a(2)}), 1, "[a a0 a0.5 a1 a]"},
        {New<CCRepeat>(a(2), 2), 1.5f, "[a a0 a0.75 a1 a] [a a0.5 a1 a] a]"},
        {New<CCRepeat>(Note("x"), 3), 1, "x x x"},
        {New<CCRepeat>(Note("x"), 0), 1, ""},
        {New<CCSequence>(New<CCRepeat>(a(1), 2), Note("x")), 2, "[a a0 a1 a] [a a1 a] a] x"},
        {New<CCSpeed>(a(4), 2), 1, "[a a0 a0.5 a1 a]"},
    };
    for (const auto& [action, dt, expected] : cases) {
        // The copy is made before the first run; running the same action twice shows that a start
        // resets what the run before left.
        for (const Ptr<CCAction>& run : {action, action, action->Copy()}) {
            node->RunAction(run);
            EXPECT_EQ(Pass(dt, 8), expected);
            EXPECT_EQ(node->NumberOfRunningActions(), 0) << expected;
        }
    }
}

TEST_F(Actions, RepeatExactlyAsOftenAsAsked) {
    for (uint32_t times = 0; times < 30; ++times) {
        uint32_t calls = 0;
        node->RunAction(
            New<CCRepeat>(New<CCSequence>(Timed("a", 0.1f), Call([&] { ++calls; })), times));
        // Steps of 0.07 s do not divide the 0.1 s rounds, so round ends fall inside steps; 60
        // passes move the clock 4.13 s, enough for the 2.9 s of 29 rounds.
        Pass(0.07f, 60);
        EXPECT_EQ(calls, times);
        EXPECT_EQ(node->NumberOfRunningActions(), 0);
    }
}

TEST_F(Actions, AnEndlessPartCarriesItsOvershootAndNeverEnds) {
    node->RunAction(New<CCSequence>(New<CCDelayTime>(0.4f), New<CCRepeatForever>(Timed("a", 1))));
    // The delay uses up two passes. From the third on the part's clock stands at 0, 0.4, 0.8 and
    // 1.2 s, and the last gives a1, a new start and the 0.2 left over, with no "a]" between.
    EXPECT_EQ(Pass(0.4f, 6), "[a a0 a0.4 a0.8 a1 [a a0 a0.2");
    EXPECT_EQ(node->NumberOfRunningActions(), 1);
}

TEST_F(Actions, ACopyHasItsOwnPartsAndClock) {
    const auto ease = New<CCEaseSineIn>(Timed("a", 5));
    ease->Tag = 7;
    node->RunAction(ease);
    Pass(1, 2);
    const auto zone = New<CCEaseSineIn>(Timed("b", 1));
    // Copying into an existing action overwrites its tag, duration and inner action and returns
    // that same object.
    EXPECT_EQ(ease->Copy(zone.Get()), zone);
    for (const auto& copy : {zone, ease->Copy().As<CCEaseSineIn>()}) {
        EXPECT_EQ(copy->Tag, 7);
        EXPECT_EQ(copy->Duration, 5);
        EXPECT_EQ(copy->Elapsed(), 0);
        EXPECT_FALSE(copy->InnerAction() == ease->InnerAction());
    }
}

TEST_F(Actions, ACopyOfANoLengthActionTakesTwoSteps) {
    const IntervalAction timed = Timed("a", 1);
    // Set past the constructor, so that a bare 0 reaches the copy, which must replace it with the
    // epsilon.
    timed->Duration = 0;
    const auto zone = New<Probe>(&log, "a", 3);
    for (const auto& copy : {timed->Copy(), timed->Copy(zone.Get())}) {
        EXPECT_EQ(copy.As<CCActionInterval>()->Duration, CCMacros::kFloatEpsilon);
        node->RunAction(copy);
        EXPECT_EQ(Pass(1), "[a a0");
        EXPECT_EQ(Pass(1), "a1 a]");
    }
}

TEST_F(Actions, MayChangeTheListFromInsideAPass) {
    const Ptr<CCNode> other = New<CCNode>();
    node->RunAction(Call([&] {
            // Both actions carry tag 1; the one stopped is this running callback, since "next"
            // still logs. What the node adds to itself joins the pass under way, while the action
            // of a node new to the manager waits for the next pass.
            node->StopActionByTag(1);
            node->RunAction(Note("added"));
            other->RunAction(Note("elsewhere"));
        }))
        ->Tag = 1;
    node->RunAction(Note("next"))->Tag = 1;
    EXPECT_EQ(Pass(1), "next added");
    EXPECT_EQ(Pass(1), "elsewhere");

    node->RunAction(Call([&] {
        node->ActionManager()->RemoveAllActions();
        node->RunAction(Note("afresh"));
    }));
    node->RunAction(Note("dropped"));
    other->RunAction(Note("dropped"));
    EXPECT_EQ(Pass(1, 2), "afresh");
}

TEST_F(Actions, WaitWhilePausedAndRecoverFromAThrow) {
    node->RunAction(Note("x"));
    const auto paused = node->ActionManager()->PauseAllRunningActions();
    node->RunAction(Call([] { throw std::runtime_error("broken"); }));
    EXPECT_EQ(Pass(1), "");
    node->ActionManager()->ResumeTargets(paused);
    EXPECT_THROW(Pass(1), std::runtime_error);
    node->Cleanup();
    // This "x" was logged before the throw and left in the string; a second run of the note would
    // give "x x".
    EXPECT_EQ(Pass(1), "x");
}

TEST_F(Actions, WriteThroughToTheBoundObject) {
    const Ref<SceneObject> object = SceneObject::Create("bound");
    const Ref<Graphic> graphic = object->AddComponent<Graphic>();
    object->SetLocalPosition({1, 2, 5});
    const auto sprite = New<CCSprite>();
    sprite->CombineGameObject(object);

    // No pass follows: these instants act as they start, unlike CCCallFunc, which waits for a
    // step. The place keeps the object's z of 5 and leaves the node's own position as it was on
    // binding.
    sprite->RunAction(New<CCPlace>(CCPoint(3, 4)));
    sprite->RunAction(New<CCShow>()->Reverse());
    sprite->RunAction(New<CCFlipX>(true));
    sprite->SetOpacity(51);
    sprite->SetColor(CCColor3B::Red());
    EXPECT_EQ(object->LocalPosition(), Vec3(3, 4, 5));
    EXPECT_EQ(sprite->Position3D(), Vec3(1, 2, 5));
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(sprite->FlipX);
    EXPECT_EQ(object->GetComponent<CanvasGroup>()->Alpha(), 0.2f);
    EXPECT_EQ(graphic->tint, Color::Hex(0xFF0000));
    EXPECT_THROW(node->RunAction(New<CCFlipY>(true)), std::logic_error);

    object->DestroyNow();
    sprite->SetScale(2);
    EXPECT_EQ(sprite->ScaleY(), 2);
}

TEST_F(Actions, TheDriverFadesASpriteWhileTheGameIsFrozen) {
    const Ref<SceneObject> object = SceneObject::Create("spinner");
    object->AddComponent<ZiDadivaBehaviour>();
    const Ref<SpriteRenderer> renderer = object->AddComponent<SpriteRenderer>();
    Time::SetScale(0);
    New<CCNode>()->RunAction(New<CCEaseCubicIn>(New<CCActionSpriteAlpha>(1, 0, 1, renderer)));
    RunFrames(16);
    // Half of the second has passed despite the time scale of 0, and 0.5 cubed is 0.125. The
    // renderer then goes away in mid-fade, and the remaining frames must run without it.
    EXPECT_NEAR(renderer->color.a, 0.125f, 1e-4);
    renderer->DestroyNow();
    RunFrames(20);
}

TEST_F(Actions, ASpriteFadeWritesOnlyTheClampedAlphaAndOnlyWhileItRuns) {
    const Ref<SpriteRenderer> renderer =
        SceneObject::Create("sprite")->AddComponent<SpriteRenderer>();
    renderer->color = {0.2f, 0.4f, 0.6f, 0.9f};
    const auto fade = New<CCActionSpriteAlpha>(0, 0, 1, renderer);
    fade->Update(0.5f);
    EXPECT_EQ(renderer->color.a, 0.9f) << "not started";

    node->RunAction(fade);
    Pass(0.1f);
    EXPECT_EQ(renderer->color.a, 0) << "the first step of no duration";
    for (const auto& [time, alpha] : {std::pair(0.5f, 0.5f), {-0.2f, 0.f}, {1.3f, 1.f}}) {
        fade->Update(time);
        EXPECT_EQ(renderer->color, Color(0.2f, 0.4f, 0.6f, alpha)) << time;
    }
    // Puts alpha back to 0, so that the 1 below must come from the pass.
    fade->Update(0);
    Pass(0.1f);
    EXPECT_EQ(renderer->color.a, 1) << "the next step ends it";
    fade->Update(0.5f);
    EXPECT_EQ(renderer->color.a, 1) << "stopped";
}

}  // namespace
}  // namespace ZiDadiva
