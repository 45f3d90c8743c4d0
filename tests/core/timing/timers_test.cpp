/*
 * Drives the timer services, countdowns and routines frame by frame and compares the frame numbers
 * at which their callbacks ran. A frame lasts a thirtieth of a second, so 0.5 s falls on frame 15
 * and 1 s on frame 30. Callbacks made by Note() append to one shared list, so the order between
 * several timers shows as well. Frame 0 in a list means that the call came before the first
 * RunFrames.
 */
#include "core/game/game_mgr.h"
#include "core/timing/coroutine.h"
#include "core/timing/countdown_timer.h"
#include "core/timing/game_updater.h"
#include "core/timing/time_clock.h"
#include "core/timing/timer_service.h"
#include "engine/loop/random.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"

namespace {

using namespace Ko::Util;
using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;

class Timers : public EngineTest {
protected:
    /// Notes the frame of each call.
    Delegate<> Note() {
        // The callback holds the bare fixture pointer, so it may only run while the fixture lives.
        return Delegate<>::Unowned([this] { frames.push_back(Time::FrameCount()); });
    }

    std::vector<int> frames;
};

TEST(KeyedPriorityQueue, StaysOrderedThroughRemovalsByKey) {
    Ko::Collections::KeyedPriorityQueue<int, int, double> queue;
    std::multiset<int> expected;
    for (int key = 0; key < 200; ++key) {
        const int priority = Random::Int(0, 50);
        queue.Enqueue(key, priority, priority);
        expected.insert(priority);
        // Keys are removed from the middle of the queue while it grows; extract() then drops just
        // one of several equal priorities, to match.
        if (int value = 0; key % 3 == 0 && queue.TryGetItem(key / 2, value)) {
            EXPECT_TRUE(queue.RemoveFromQueue(key / 2));
            expected.extract(value);
        }
    }
    // Removals reach key 99 at most, so key 199 is still queued and counts as a duplicate.
    EXPECT_THROW(queue.Enqueue(199, 0, 0), std::invalid_argument);
    for (const int priority : expected) EXPECT_EQ(queue.Dequeue(), priority);
    EXPECT_THROW(queue.Peek(), std::logic_error);
}

TEST(KeyedPriorityQueue, ReportsANewHeadButNotAnEqualNewcomer) {
    using Queue = Ko::Collections::KeyedPriorityQueue<int, std::string, double>;
    Queue queue;
    std::vector<std::string> changes;
    queue.onHeadChanged += Delegate<void(Queue&, const std::string&, const std::string&)>::Unowned(
        [&](Queue&, const auto& from, const auto& to) { changes.push_back(from + ">" + to); });
    queue.Enqueue(1, "a", 5);
    // "b" ties with "a" and stays behind it, so no change is reported. The Dequeue of "c" is
    // silent too, yet it puts "a" back in front, as the final "a>b" shows.
    queue.Enqueue(2, "b", 5);
    queue.Enqueue(3, "c", 4);
    queue.Dequeue();
    queue.RemoveFromQueue(1);
    EXPECT_THAT(changes, ElementsAre(">a", "a>c", "a>b"));
}

TEST_F(Timers, TheBattlesTimersWaitForABattleAndThenCatchUpWithTheirLateness) {
    struct Target : Object {};
    std::vector<float> lateness;
    const Ref<Target> target = New<Target>();
    // The calls fall due at seconds 1, 2 and 3 but wait for the battle. It starts at frame 105, or
    // 3.5 s, which makes them 2.5, 1.5 and 0.5 s late, all delivered in one frame. After the third
    // call the timer lets go of its target.
    Timer::Register(1, 1, {target.Get(), [&](float late) { lateness.push_back(late); }}, 3);
    RunFrames(104);
    EXPECT_THAT(lateness, IsEmpty());

    CGameMgr::SetInGame(true);
    RunFrames();
    EXPECT_THAT(lateness,
                ElementsAre(FloatNear(2.5, 1e-3), FloatNear(1.5, 1e-3), FloatNear(0.5, 1e-3)));
    EXPECT_FALSE(Timer::GetInstance()->Enabled());
    EXPECT_FALSE(target);
}

TEST_F(Timers, AKeyReplacesItsTimerAndOnlyThatCancels) {
    const Delegate<> never = [] { ADD_FAILURE(); };
    TimerUI::Register("key", 1, never, 1, Note());
    // Taking over the key runs the first timer's last callback at once, which notes frame 0. The
    // later Unregister must not run this timer's own, or `never` would fail the test.
    TimerUI::Register("key", 0.5f, Note(), TimerUI::kForever, never);
    RunFrames(31);
    EXPECT_TRUE(TimerUI::Unregister("key"));
    EXPECT_FALSE(TimerUI::Unregister("key"));
    RunFrames(30);
    EXPECT_THAT(frames, ElementsAre(0, 15, 30));
}

TEST_F(Timers, NeitherAThrowNorAnEndlessTimerWithoutIntervalHoldsUpTheOthers) {
    TimerUI::Register(0, Delegate<>([] { throw std::runtime_error("tripped"); }));
    // With no interval the timer is due again immediately; it has to give way after one call per
    // frame, or the frame would never end.
    TimerUI::Register(0, Note(), TimerUI::kForever);
    RunFrames(3);
    EXPECT_THAT(frames, ElementsAre(1, 2, 3));
    ExpectLoggedError("tripped");
}

TEST_F(Timers, AClockKeepsItsRemainderAndClearingRestartsTheIds) {
    // An interval of one and a half frames falls due at 1.5, 3, 4.5 and 6, hence frames 2, 3, 5
    // and 6. Dropping the remainder would give 2, 4 and 6.
    TimeClock::Register(1.5f * Time::kFrameSeconds, Note());
    RunFrames(6);
    TimeClock::Clear();
    RunFrames(6);
    EXPECT_THAT(frames, ElementsAre(2, 3, 5, 6));
    EXPECT_EQ(TimeClock::Register(1, Note()), 1);
}

TEST_F(Timers, ARepeatBeginsAfterItsDelay) {
    // With false the first call comes one interval after the delay, at 3.5 s or frame 105; with
    // true it comes as the delay ends, at frame 60. Unregistering at frame 106 keeps a call at 135
    // out of the list.
    const int waiting = TimeRegister::Register(1, Note(), false, 2.5f);
    TimeRegister::Register(1, Note(), true, 2);
    RunFrames(106);
    TimeRegister::UnRegister(waiting);
    RunFrames(30);
    EXPECT_THAT(frames, ElementsAre(60, 90, 105, 120));
}

TEST_F(Timers, ACountdownRunsThroughAGamePauseButNotItsOwn) {
    const Ref<SceneObject> host = SceneObject::Create("host");
    CGameMgr::SetPause(true);
    const auto once = RoDurir::Timer::StartTimer(host, Note(), 0.1f, false);
    const auto repeating = RoDurir::Timer::StartTimer(host, Note(), 1, true);
    RunFrames(40);
    // Ten frames of the second round have passed here. The pause adds none, so the remaining
    // twenty end at frame 70 instead of 60.
    repeating->PauseTimer();
    RunFrames(10);
    repeating->StartTimer();
    RunFrames(20);
    repeating->StopTimer();
    RunFrames();
    EXPECT_THAT(frames, ElementsAre(3, 30, 70));
    EXPECT_FALSE(once || repeating);

    EXPECT_FALSE(RoDurir::Timer::StartTimer(nullptr, Note(), 1, false));
    ExpectLoggedError("timer target cannot be null");
}

TEST_F(Timers, ARealTimeCountdownCountsItsOwnPause) {
    const auto timer =
        RoDurir::Timer::StartTimer(SceneObject::Create("host"), Note(), 2, true, true);
    timer->PauseTimer();
    // 150 frames are 5 s, more than two rounds of 2 s, yet resuming gives a single call in the
    // next frame; missed rounds are not made up.
    RunFrames(150);
    timer->StartTimer();
    RunFrames(10);
    EXPECT_THAT(frames, ElementsAre(151));
}

Routine Steps(std::string* page) {
    *page += 'a';
    co_await Seconds(100);
    *page += 'b';
    co_await RoDurir::Coroutine::WaitForNumberOfFrames(2);
    *page += 'c';
}

TEST_F(Timers, AHandSteppedRoutineStopsAtFramesAndPassesOtherWaits) {
    std::string page;
    const auto routine = RoDurir::Coroutine::StartCoroutine(Steps(&page));
    routine->IsSuspended = true;
    // A suspended routine ignores Run(), so nothing stands before the first bar. The next Run()
    // passes the 100 seconds and writes "ab", then the two-frame wait takes two more before "c".
    routine->Run();
    routine->IsSuspended = false;
    while (!routine->IsFinished()) {
        page += '|';
        routine->Run();
    }
    EXPECT_EQ(page, "|ab||c");
}

TEST_F(Timers, DeferredTasksRunOnTheirComponent) {
    struct Host : Component {};
    const Ref<Host> host = SceneObject::Create("host")->AddComponent<Host>();
    RoDurir::EngineCoroutine::ProcessNextFrame(host, Note(), 0);
    RoDurir::EngineCoroutine::ProcessNextFrame(host, Note(), 2);
    // Without a component the task is dropped: frame 1 is missing from the list.
    RoDurir::EngineCoroutine::ProcessNextFrame(nullptr, Note(), 1);
    RoDurir::EngineCoroutine::ProcessDelay(host, 0.5f, Note());
    RunFrames(20);
    EXPECT_THAT(frames, ElementsAre(0, 2, 15));
}

}  // namespace
