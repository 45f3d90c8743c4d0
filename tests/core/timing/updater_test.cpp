/*
 * Tests the update hub, the action runners built on it and the components that rest in a pause.
 * Scribes append their letters to the fixture's page, and Frames() closes each frame with a bar,
 * so one string shows who was called, in which order and in which frame. Subscriptions and queued
 * actions own their scribes; a Ref that has turned false therefore proves that the hub or runner
 * let go. Two bars in a row stand for a frame in which nothing was written.
 */
#include "core/game/game_mgr.h"
#include "core/timing/action_condition.h"
#include "core/timing/c_action.h"
#include "core/timing/game_obj_pause.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"

namespace {

/// Writes its letter each time it is called.
struct Scribe : Object {
    Scribe(std::string& page, char letter) : page(page), letter(letter) {}
    void Write() { page += letter; }
    void Tick(float) { Write(); }

    // A reference to the fixture's page, so a scribe must not write once the fixture is gone.
    std::string& page;
    char letter;
    CAction action{this};
};

class Updater : public EngineTest {
protected:
    Ptr<Scribe> Writing(char letter) { return New<Scribe>(page, letter); }

    Ptr<CActionBase> Call(char letter) {
        // The delegate takes over the new scribe, which otherwise has no owner.
        return New<CActionDelegate>(Delegate<>(Writing(letter), &Scribe::Write));
    }

    /// What is written in the next frames, with a bar after each.
    std::string Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            RunFrames();
            page += '|';
        }
        // Hands the page over and leaves it empty, so the next call starts afresh.
        return std::exchange(page, {});
    }

    std::string page;
};

TEST_F(Updater, RunsItsListsInOrderAndOnlyTheUnscaledOneInAPause) {
    CGameUpdater::AddLateUpdate({Writing('l'), &Scribe::Write});
    CGameUpdater::AddUpdateUI({Writing('i'), &Scribe::Tick});
    CGameUpdater::AddToUpdater({Writing('s'), &Scribe::Tick});
    CGameUpdater::AddToUpdater({Writing('u'), &Scribe::Tick}, true);
    CGameUpdater::AddFixedUpdate({Writing('p'), &Scribe::Write});
    // The order follows the lists, not the order of adding: fixed, unscaled, scaled, UI, late.
    EXPECT_EQ(Frames(1), "pusil|");

    CGameMgr::SetPause(true);
    CGameMgr::SetPause(true);
    // Pauses are counted: two requests need two releases, so the game still stands after this one.
    CGameMgr::SetPause(false);
    EXPECT_EQ(Frames(2), "u|u|");
    CGameMgr::SetPause(false);
    EXPECT_EQ(Frames(1), "pusil|");
}

TEST_F(Updater, KeepsASubscriberAliveUntilItsLastRemoval) {
    const Ref<Scribe> scribe = Writing('a');
    CGameUpdater::AddToUpdater({scribe, &Scribe::Tick});
    CGameUpdater::AddToUpdater({scribe, &Scribe::Tick});
    // Removing from another list leaves both subscriptions in place. Below, one removal takes away
    // just one of the two equal entries.
    CGameUpdater::RemoveUpdateUI({scribe, &Scribe::Tick});
    EXPECT_EQ(Frames(1), "aa|");
    CGameUpdater::RemoveFromUpdater({scribe, &Scribe::Tick});
    EXPECT_EQ(Frames(2), "a|a|");
    CGameUpdater::RemoveFromUpdater({scribe, &Scribe::Tick});
    EXPECT_EQ(Frames(1), "|");
    EXPECT_FALSE(scribe);
}

TEST_F(Updater, StillCallsWhatAnEarlierCallbackRemovedInThatFrame) {
    const Ptr<Scribe> first = Writing('a');
    const Ref<Scribe> second = Writing('b');
    CGameUpdater::AddToUpdater({first, [=](float) {
                                    // `second` is a Ref, so this callback does not keep it alive;
                                    // by the next frame it is gone and the check skips the
                                    // removal.
                                    if (second) {
                                        CGameUpdater::RemoveFromUpdater({second, &Scribe::Tick});
                                    }
                                }});
    CGameUpdater::AddToUpdater({second, &Scribe::Tick});
    EXPECT_EQ(Frames(2), "b||");
}

TEST_F(Updater, KeepsTheOrderOfWhatStaysWhileMostLeave) {
    std::vector<Ptr<Scribe>> scribes;
    for (char letter = 'a'; letter <= 'l'; ++letter) {
        // The vector keeps the scribes alive after they leave, so that some can be added again
        // below.
        scribes.push_back(Writing(letter));
        CGameUpdater::AddToUpdater({scribes.back(), &Scribe::Tick});
    }
    const auto leave = [&](std::string_view letters) {
        for (const char letter : letters)
            CGameUpdater::RemoveFromUpdater({scribes[letter - 'a'], &Scribe::Tick});
    };
    leave("bcdf");
    EXPECT_EQ(Frames(1), "aeghijkl|");

    // Leaving within a run: what has left is still called in that run, not after.
    const Ptr<Scribe> sweeper = Writing('-');
    // The sweep runs again in the second frame, where removing letters that have already left
    // changes nothing.
    const CGameUpdater::Tick sweep{sweeper, [&](float) { leave("aghk"); }};
    CGameUpdater::AddToUpdater(sweep);
    EXPECT_EQ(Frames(2), "aeghijkl|eijl|");

    // Back at the end, once each, however many have left before.
    CGameUpdater::RemoveFromUpdater(sweep);
    leave("e");
    CGameUpdater::AddToUpdater({scribes[0], &Scribe::Tick});
    CGameUpdater::AddToUpdater({scribes[6], &Scribe::Tick});
    EXPECT_EQ(Frames(1), "ijlag|");
}

TEST_F(Updater, AThrowEndsTheStepForThatFrameOnly) {
    // Kept in a variable because removal needs the same delegate again.
    const CGameUpdater::Tick failing = [](float) { throw std::runtime_error("tripped"); };
    CGameUpdater::AddToUpdater(failing);
    CGameUpdater::AddUpdateUI({Writing('i'), &Scribe::Tick});
    // The scaled list runs before the UI list, so the throw also costs "i" its call in this frame.
    EXPECT_EQ(Frames(1), "|");
    ExpectLoggedError("tripped");
    CGameUpdater::RemoveFromUpdater(failing);
    EXPECT_EQ(Frames(1), "i|");
}

TEST_F(Updater, DisposalFreesEverythingScheduledAndOnlyAnAddMakesANewHub) {
    RunFrames();
    // Counted after a first frame, so that what running a frame sets up is not mistaken for a leak
    // later.
    const size_t before = Collector::LiveObjects();
    const Ref<Scribe> scribe = Writing('a');
    scribe->action.Initialize();
    scribe->action.AddActionWaitDelegate(5, {scribe, &Scribe::Write});
    RunFrames();

    CGameUpdater::UpdaterDispose();
    // Removing after the disposal must not bring up a new hub, which would show in the count of
    // live objects.
    CGameUpdater::RemoveFromUpdater({scribe, &Scribe::Tick});
    Collector::RequestSweep();
    RunFrames(2);
    EXPECT_EQ(Collector::LiveObjects(), before);

    CGameUpdater::AddToUpdater({Writing('b'), &Scribe::Tick});
    EXPECT_EQ(Frames(1), "b|");
}

TEST_F(Updater, APausableComponentRestsInAPauseAndWhileTimeStandsStill) {
    struct Counter : CGameObjPause {
        void OnFrameUpdate() override { ++frames; }
        int frames = 0;
    };
    const Ref<Counter> counter = SceneObject::Create("counter")->AddComponent<Counter>();
    RunFrames();
    Time::SetScale(0);
    RunFrames();
    // Pausing before the scale returns to 1 leaves no running frame in between; in the next frame
    // the pause alone holds the counter back.
    CGameMgr::SetPause(true);
    Time::SetScale(1);
    RunFrames();
    EXPECT_EQ(counter->frames, 1);
}

using Actions = Updater;

TEST_F(Actions, TakeOneTickEachAndOutliveTheirOwnersLastOwner) {
    RunFrames(1000);  // where the clock's float no longer holds thirtieths exactly
    {
        const Ptr<Scribe> scribe = Writing('a');
        scribe->action.Initialize();
        // The bare pointer stays good after the block only because the runner keeps its owner
        // alive while actions are queued.
        scribe->action.AddActionDelegate([self = scribe.Get()] { self->Write(); });
        scribe->action.AddActionWaitDelegate(0.1f, {Writing('b'), &Scribe::Write});
    }
    // "a" takes frame 1. The wait starts in frame 2, is over three frames later in frame 5, and
    // its call takes the next tick, frame 6.
    EXPECT_EQ(Frames(7), "a|||||b||");
}

TEST_F(Actions, OnlyAnUnscaledRunnerAndWaitGoOnInAPause) {
    const Ptr<Scribe> scaled = Writing('s');
    const Ptr<Scribe> zoomed = Writing('z');
    scaled->action.Initialize();
    zoomed->action.Initialize(true);
    for (const Ptr<Scribe>& each : {scaled, zoomed}) {
        each->action.AddActionIgnoreWaitDelegate(0.1f, {each, &Scribe::Write});
    }
    RunFrames();
    const auto condition = ActionConditionTime::GetConditionTime(50);
    CGameMgr::SetPause(true);
    // Both waits began one frame before the pause and are over in its third frame. The unscaled
    // runner calls in the fourth; the scaled one stands still, finds its wait over in the first
    // frame after the pause and calls in the second.
    EXPECT_EQ(Frames(5), "|||z||");
    // Five paused frames do not advance the condition, while two running ones are enough to finish
    // it.
    EXPECT_FALSE(condition.IsFinish());
    CGameMgr::SetPause(false);
    EXPECT_EQ(Frames(2), "|s|");
    EXPECT_TRUE(condition.IsFinish());
}

TEST_F(Actions, GroupsFinishOnTimeAndEmptyOnesDoNotBlock) {
    // A row starts its parts together and ends with the slowest: "ab" in one frame, the wait's end
    // in the next. A sequence gives each part a frame and needs one more to end.
    const Ptr<CActionRow> row = New<CActionRow>();
    row->Add(Call('a'));
    row->Add(New<CActionWaitTime>(Time::kFrameSeconds));
    row->Add(Call('b'));
    const Ptr<CActionSequence> sequence = New<CActionSequence>();
    sequence->AddAction(Call('c'));
    sequence->AddAction(Call('d'));
    const Ptr<CActionBase> twice = Call('e');

    const Ptr<CAction> runner = New<CAction>(nullptr);
    runner->Initialize();
    for (const Ptr<CActionBase>& each : std::initializer_list<Ptr<CActionBase>>{
             row, sequence, New<CActionRow>(), New<CActionSequence>(), twice, twice, row,
             sequence}) {
        runner->AddAction(each);
    }
    // The three blank frames after "d" are the end of the sequence, the empty row and the empty
    // sequence. Adding the same row, sequence and call again shows that a finished action starts
    // over.
    EXPECT_EQ(Frames(14), "ab||c|d||||e|e|ab||c|d||");
    EXPECT_EQ(runner->GetActionArrCount(), 0);
}

TEST_F(Actions, ACallMayDisposeOfItsOwnRunner) {
    const Ref<Scribe> scribe = Writing('a');
    scribe->action.Initialize();
    scribe->action.AddActionDelegate([=] { scribe->action.Dispose(); });
    // Queued behind the disposal, this call must be dropped with the runner; no "a" may appear.
    scribe->action.AddActionDelegate({scribe, &Scribe::Write});
    EXPECT_EQ(Frames(2), "||");
    EXPECT_FALSE(scribe);
}

}  // namespace
