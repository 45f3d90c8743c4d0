/*
 * Checks when timers and per-frame updates fire, in which order, and what happens when one throws
 * or changes the schedule during a pass. Each callback appends its mark to a shared log and Passes
 * adds a dot after each scheduler step, so a string like "..x.." shows both pass and order. Passes
 * also empties the log, which lets one test compare several stretches in turn.
 */
#include "actions/scheduler.h"

#include "actions/node.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"

namespace ZiDadiva {
namespace {

class Updated final : public CCNode {
public:
    explicit Updated(std::function<void()> call) : call(std::move(call)) {}
    void Update(float) override { call(); }

private:
    std::function<void()> call;
};

class Scheduling : public EngineTest {
protected:
    Selector Note(char mark) {
        return Selector::Unowned([this, mark](float) { log += mark; });
    }
    Ptr<CCNode> Noting(char mark, int priority) {
        const auto made = New<Updated>([this, mark] { log += mark; });
        made->ScheduleUpdateWithPriority(priority);
        return made;
    }
    /// What was noted, with a dot after each pass.
    std::string Passes(std::initializer_list<float> steps) {
        for (const float dt : steps) {
            scheduler.Update(dt);
            log += '.';
        }
        return std::exchange(log, "");
    }

    std::string log;
    Ptr<CCNode> node = New<CCNode>();
    CCScheduler& scheduler = *node->Scheduler();
};

TEST_F(Scheduling, TimersKeepTheirPace) {
    // A new timer's first pass only starts it, so the 9 is not counted and the mark comes after 1
    // + 1.
    node->ScheduleOnce(Note('x'), 2);
    EXPECT_EQ(Passes({9, 1, 1, 9}), "..x..");
    // Interval 1, two repeats, delay 2: it fires three times, and the 0.5 left over from 2.5
    // counts toward the next interval.
    node->Schedule(Note('x'), 1, 2, 2);
    EXPECT_EQ(Passes({0, 2.5f, 0.5f, 0.5f, 0.5f, 9}), ".x.x..x..");
    // With a repeat count, a long step fires once and carries the rest: 3 leaves 2, then 2.1 and
    // 1.2 fire on the following passes. Without a count, as below, the rest is dropped.
    node->Schedule(Note('x'), 1, 9);
    EXPECT_EQ(Passes({0, 3, 0.1f, 0.1f, 0.1f}), ".x.x.x..");
    node->UnscheduleAllSelectors();
    node->Schedule(Note('x'), 1);
    EXPECT_EQ(Passes({0, 3, 0.1f, 0.1f, 0.9f}), ".x...x.");
}

TEST_F(Scheduling, TheSameSelectorIsNotScheduledTwice) {
    const Selector selector = Note('x');
    EXPECT_TRUE(node->ScheduleOnce(selector, 2));
    // The refused call must not change the running delay of 2, which takes two passes of 2 at half
    // speed.
    EXPECT_FALSE(node->ScheduleOnce(selector, 9));
    scheduler.TimeScale = 0.5f;
    EXPECT_EQ(Passes({0, 2, 2, 99}), "..x..");
}

TEST_F(Scheduling, ATimerMayThrowOrReplaceItself) {
    Selector retry;
    retry = Selector::Unowned([&](float) {
        log += 'r';
        // Rescheduling puts the timer behind x, hence "rx" and then "xr". The exception is logged,
        // and x still runs in that pass.
        node->Unschedule(retry);
        node->ScheduleOnce(retry, 1);
        throw std::runtime_error("no answer");
    });
    node->ScheduleOnce(retry, 1);
    node->Schedule(Note('x'));
    EXPECT_EQ(Passes({0, 1, 1}), ".rx.xr.");
    ExpectLoggedError("ExecuteSelector error:no answer");
}

TEST_F(Scheduling, UpdatesRunByPriorityAndPauseFromAMinimum) {
    // Lower priorities run first, equal ones in the order they were added, and timers after the
    // updates.
    for (const auto& [mark, priority] :
         {std::pair{'d', 3}, {'c', 0}, {'b', -1}, {'e', 3}, {'a', -5}}) {
        Noting(mark, priority);
    }
    node->Schedule(Note('t'));
    EXPECT_EQ(Passes({1, 1}), "abcde.abcdet.");
    // A minimum of 1 pauses d and e and also the timer, which has no priority of its own.
    const auto paused = scheduler.PauseAllTargetsWithMinPriority(1);
    EXPECT_EQ(Passes({1}), "abc.");
    scheduler.ResumeTargets(paused);
    EXPECT_EQ(Passes({1}), "abcdet.");
    scheduler.UnscheduleAllWithMinPriority(-1);
    EXPECT_EQ(Passes({1}), "a.");
}

TEST_F(Scheduling, UpdatesMayUnscheduleOthersAndThrow) {
    const Ptr<CCNode> removed = Noting('a', 1), revived = Noting('b', 2);
    Noting('c', 3);
    New<Updated>([&] {
        removed->UnscheduleUpdate();
        revived->UnscheduleUpdate();
        // Scheduling again within the same pass revives the old entry in its old place, so b still
        // comes before c despite the 9.
        revived->ScheduleUpdateWithPriority(9);
        throw std::runtime_error("broken");
    })->ScheduleUpdate();
    EXPECT_THROW(Passes({1}), std::runtime_error);
    // With a handler attached the exception goes there and the pass carries on; without one it
    // left the pass before b or c could run.
    scheduler.OnUnhandledException += [](const std::exception&) {};
    EXPECT_EQ(Passes({1, 1}), "bc.bc.");
}

}  // namespace
}  // namespace ZiDadiva
