/*
 * Runs tweens through frames of a thirtieth of a second and checks where they leave their targets
 * and in what order they make their calls. Each callback made by Note adds a letter to a shared
 * string, so a whole run of events is compared as one word. Slide moves the shared object evenly
 * along x, which lets the expected positions be worked out from the frame count. Creating a tween
 * runs nothing by itself; RunFrames moves it on.
 */
#include "engine/tween/tween.h"

#include "engine/loop/time.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/ui_rect.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"

namespace {

constexpr float kTolerance = 1e-3f;

class Tweens : public EngineTest {
protected:
    Delegate<> Note(char letter) {
        return Do([this, letter] { notes += letter; });
    }
    template <class Call>
    static Delegate<> Do(Call call) {
        // The delegate is tied to no owner, so whatever the call captures by reference has to
        // outlive its last run.
        return Delegate<>::Unowned(call);
    }
    Tween Slide(float to, float seconds) {
        // The default ease is OutQuad, so a linear one is asked for to keep distance in proportion
        // to time.
        return tween::MoveX(object, to, seconds).Eased(Ease::Linear);
    }
    float X() const { return object->Position().x; }

    // GoogleTest builds a new fixture for each test, so each starts with this object at the origin
    // and with empty notes.
    Ref<SceneObject> object = SceneObject::Create("object");
    std::string notes;
};

TEST(Eases, AllRunFromZeroToOneWithoutAJump) {
    // The loop relies on InOutBounce being the last ease; one added after it would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto at = [&](float t) { return ease::Apply(static_cast<Ease>(i), t); };
        EXPECT_EQ(at(0), 0);
        EXPECT_EQ(at(1), 1);
        for (int n = 0; n < 1000; ++n) ASSERT_NEAR(at(n / 1e3f), at((n + 1) / 1e3f), 0.05f) << i;
    }
    // The first half of the curve is 4 * t^3, and 4 * 0.015625 = 0.0625.
    EXPECT_FLOAT_EQ(ease::Apply(Ease::InOutCubic, 0.25f), 0.0625f);
    EXPECT_GT(ease::Apply(Ease::OutBack, 0.7f), 1);
    EXPECT_EQ(ease::Find("InOutExpo"), Ease::InOutExpo);
    EXPECT_EQ(ease::Find("Expo"), std::nullopt);
}

TEST_F(Tweens, RunOutQuadFromTheValueFoundAtTheirTurn) {
    const Tween move = tween::Move(object, {10, 0, 0}, 1).Delayed(1).OnComplete(Note('c'));
    RunFrames(15);
    // This falls within the delay, at 0.5 s, so the move has to start from 2. At 1.5 s it is
    // halfway, where OutQuad gives 0.75, so x is 2 + 8 * 0.75 = 8.
    object->SetPosition({2, 0, 0});
    RunFrames(30);
    EXPECT_NEAR(X(), 2 + 8 * 0.75f, kTolerance);
    RunFrames(15);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(notes, "c");
    EXPECT_FALSE(move);
}

TEST_F(Tweens, ChangeOnlyWhatTheyName) {
    const auto parent = SceneObject::Create("parent");
    parent->SetPosition({100, 0, 0});
    // Keeping the local pose puts the object at world x 100, so halfway through the local move to
    // 4 it stands at 102.
    object->SetParent(parent, Keep::LocalPose);
    object->SetLocalEulerAngles({0, 350, 0});
    float value = 0;
    tween::LocalMoveX(object, 4, 1).Eased(Ease::Linear);
    tween::MoveY(object, 2, 1).Eased(Ease::Linear);
    tween::ScaleZ(object, 3, 1).Eased(Ease::Linear);
    // The turn from 350 to 30 takes the short way of 40 degrees, so halfway it stands at 370, that
    // is 10. Spin below keeps its full 540 degrees instead.
    tween::LocalRotate(object, {0, 30, 0}, 1).Eased(Ease::Linear);
    // With no ease named this follows OutQuad: 4 + 4 * 0.75 = 7 at half time.
    tween::Value(4, 8, 1, Delegate<void(float)>::Unowned([&](float v) { value = v; }));
    const auto spun = SceneObject::Create("spun");
    tween::Spin(spun, {0, 540, 0}, 1).Eased(Ease::Linear);
    RunFrames(15);
    EXPECT_NEAR(spun->EulerAngles().y, 270, 0.01f);
    EXPECT_LT(Distance(object->Position(), {102, 1, 0}), kTolerance);
    EXPECT_LT(Distance(object->LocalScale(), {1, 1, 2}), kTolerance);
    EXPECT_NEAR(object->EulerAngles().y, 10, 0.01f);
    EXPECT_NEAR(value, 7, kTolerance);
}

TEST_F(Tweens, OnlyUnscaledOnesRunInAPause) {
    Time::SetScale(0);
    // Even a delay of zero waits while scaled time stands still.
    tween::Delay(0, Note('s'));
    tween::Delay(0.1f, Note('u')).Unscaled();
    RunFrames(10);
    EXPECT_EQ(notes, "u");
    Time::SetScale(1);
    RunFrames();
    EXPECT_EQ(notes, "us");
}

TEST_F(Tweens, LoopFromTheStartOrBackAndForth) {
    Slide(3, 1).Loops(2).OnStep(Note('s')).OnComplete(Note('c'));
    RunFrames(40);
    // After 40 frames the second pass is a third done; it began again from 0, so x is 1.
    EXPECT_NEAR(X(), 1, kTolerance);
    RunFrames(20);
    EXPECT_EQ(notes, "ssc");

    tween::Sequence().Append(Slide(6, 0.5f)).Append(Slide(9, 0.5f)).Yoyo(3);
    // The slides cover 6 units a second, or 2 in ten frames. The second pass runs both steps
    // backwards from 9 to 3, the third goes forward again, and the last reading shows that it
    // stays at 9.
    for (float expected : {5.f, 7.f, 9.f, 7.f, 5.f, 3.f, 5.f, 7.f, 9.f, 9.f}) {
        RunFrames(10);
        EXPECT_NEAR(X(), expected, kTolerance);
    }
}

TEST_F(Tweens, AnEndlessTimerKeepsItsBeat) {
    tween::Every(0.1f, Note('.'));
    RunFrames(3000);
    // 3000 frames make 100 s. Neither 0.1 nor a thirtieth is exact in binary, so a timer that let
    // its rounding errors add up could miss this count.
    EXPECT_EQ(notes.size(), 1000u);

    tween::KillAll();
    tween::Every(0, Note('.'));
    RunFrames(2);
    EXPECT_EQ(notes.size(), 1002u);
}

TEST_F(Tweens, SequencesStartAtTheNextUpdateInCreationOrder) {
    tween::Delay(0.02f, Note('a'));
    tween::Delay(0, Do([&] { tween::Delay(0, Note('c')); }));
    tween::Delay(0.01f, Note('b'));
    EXPECT_EQ(notes, "");
    RunFrames();
    // Both delays end within the first frame, and the one created first calls first although it is
    // due later.
    EXPECT_EQ(notes, "ab");
    RunFrames();
    EXPECT_EQ(notes, "abc");
}

TEST_F(Tweens, ALongFrameMakesEveryCallInOrderOfTime) {
    // One pass of the outer sequence calls a at 0.2 s, b at 0.5, c at 1, d at 1.1 and 1.2, and e
    // at 1.3. Two passes take 2.6 s, less than the 3.3 s of the single frame below.
    const Tween inner = tween::Sequence().Interval(0.1f).Call(Note('d')).Loops(2);
    tween::Sequence()
        .Append(Slide(1, 1).OnComplete(Note('c')))
        .Join(tween::Scale(object, 2, 0.2f).OnComplete(Note('a')))
        .CallAt(0.5f, Note('b'))
        .Append(inner)
        .Insert(1.3f, tween::MoveY(object, 1, 0).OnComplete(Note('e')))
        .Loops(2)
        .OnComplete(Note('!'));
    Time::SetScale(100);
    RunFrames();
    EXPECT_EQ(notes, "abcddeabcdde!");
    EXPECT_EQ(object->Position(), Vec3(1, 1, 0));
}

TEST_F(Tweens, AStepStartsFromWhatTheCallbackBeforeItLeft) {
    const Tween sequence = tween::Sequence().Interval(0.5f);
    RunFrames(5);
    // These steps join a sequence that is already running. The slide begins at 0.5 s from the 10
    // that the call has just set, so at 1 s it is halfway to 20.
    sequence.Call(Do([&] { object->SetPosition({10, 0, 0}); })).Append(Slide(20, 1));
    RunFrames(25);
    EXPECT_NEAR(X(), 15, kTolerance);
    EXPECT_EQ(sequence.Duration(), 1.5f);
}

TEST_F(Tweens, ASequenceCanExtendOrKillItselfFromItsOwnCallback) {
    const Tween growing = tween::Sequence();
    growing.Call(Do([&] { growing.Interval(0.1f).Call(Note('g')); }));
    const Tween dying = tween::Sequence().Loops().OnStep(Note('x'));
    // The kill takes effect at once: neither the call after it nor the step callback runs.
    dying.Call(Note('k')).Call(Do([&] { dying.Kill(); })).Call(Note('x'));
    RunFrames(5);
    EXPECT_EQ(notes, "kg");
}

TEST_F(Tweens, AreKilledOrCompletedByTargetOrId) {
    const auto other = SceneObject::Create("other");
    Slide(5, 1).OnComplete(Note('x'));
    tween::MoveY(other, 100, 1).OnComplete(Note('c'));
    tween::Delay(0.5f, Note('x')).Id("drop");
    tween::Delay(0.5f, Note('k')).Id("kept");
    // Killing leaves the target where it is and skips OnComplete, while Complete below jumps to
    // the end value and calls it without waiting for a frame.
    tween::Kill(object);
    tween::KillId("drop");
    tween::Complete(other);
    EXPECT_EQ(other->Position().y, 100);
    EXPECT_FALSE(tween::IsTweening(other));
    RunFrames(40);
    EXPECT_EQ(notes, "ck");
    EXPECT_EQ(X(), 0);
}

TEST_F(Tweens, DeadTargetsAndHandlesAreHarmless) {
    const Tween alone = Slide(5, 1).Yoyo();
    tween::Sequence().Append(Slide(5, 1)).Append(Slide(1, 1)).Call(Note('s'));
    tween::Move(nullptr, {}, 1).OnComplete(Note('x'));
    RunFrames(5);
    object->DestroyNow();
    Collector::RequestSweep();
    // The sequence outlives its target: its two slides still take their 2 s, and then its call is
    // made.
    RunFrames(60);
    EXPECT_FALSE(alone);
    EXPECT_EQ(notes, "s");
    alone.Append(Tween()).Unscaled().Kill();
    Tween().Call(Note('x')).Complete();
}

TEST_F(Tweens, ACallbackKeepsItsOwnerOnlyWhileItIsPending) {
    struct Owner : Object {};
    Ptr<Owner> owner = New<Owner>();
    const Ref<Owner> watched = owner;
    const Tween handle = tween::Delay(0.1f, {owner, [&] { notes += 'o'; }});
    // From here the pending callback alone keeps the owner alive, as a Ref does not. Once it has
    // run the owner goes, although the tween's handle is still in scope.
    owner = nullptr;
    RunFrames(4);
    EXPECT_EQ(notes, "o");
    EXPECT_EQ(watched.Get(), nullptr);
}

TEST_F(Tweens, AFailingCallbackDoesNotStopItsSequence) {
    tween::Sequence().Call([] { throw std::runtime_error("slipped"); }).Call(Note('n'));
    RunFrames();
    EXPECT_EQ(notes, "n");
    ExpectLoggedError("slipped");
}

TEST_F(Tweens, ThoseThatTheSceneStartsAsItGoesAreClearedAtShutdown) {
    /// Hands its glow back as it goes, which sets the pool's endless trimming going again.
    struct GivesBackItsGlow : Component {
        void OnDisabled() override {
            // The callback is owned by the component itself, so a timer left over from shutdown
            // would keep it alive and the check on glow would fail.
            tween::Every(1, {this, [] {}});
        }
    };
    const Ref<UiRect> panel = UiRect::Create("panel", object);
    tween::AnchoredMoveX(panel, 10, 1).Loops();
    const Ref<GivesBackItsGlow> glow = panel->Node()->AddComponent<GivesBackItsGlow>();
    RunFrames();
    engine.reset();
    EXPECT_EQ(glow.Get(), nullptr);
    RestartEngine();
}

TEST_F(Tweens, ARoutineWaitsForTheEndOrTheKill) {
    struct Waiter : Component {
        // The tweens are taken by value because the coroutine outlives the call that starts it,
        // and references to temporaries would dangle.
        Routine Await(Tween first, Tween second) {
            co_await first;
            ++passed;
            co_await second;
            co_await Tween();
            ++passed;
        }
        int passed = 0;
    };
    const Tween endless = Slide(1, 1).Loops();
    const auto waiter = object->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Await(tween::Scale(object, 2, 0.5f), endless));
    RunFrames(14);
    EXPECT_EQ(waiter->passed, 0);
    RunFrames(30);
    EXPECT_EQ(waiter->passed, 1);
    // A kill ends the wait just as completion does, and waiting for an empty handle holds nothing
    // up, so one frame reaches the end.
    endless.Kill();
    RunFrames();
    EXPECT_EQ(waiter->passed, 2);
}

}  // namespace
