/*
 * Checks the behaviour tree nodes by the answer they give on each tick. Scripted leaves give fixed
 * answers and count their calls, so a test sees both the result of a tree and how often each leaf
 * was started, ticked and terminated. Ticks() runs a tree by hand at a quarter of a second per
 * tick and writes one letter for each answer.
 */
#include <gtest/gtest.h>

#include "battle/ai/nodes/node_builders.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"

namespace {

/// Answers with the letters of its script in turn (Running, Success, Fail), then with the last.
class Scripted final : public AIBehavior_base {
public:
    explicit Scripted(std::string script) : script(std::move(script)) {}

    size_t ticks = 0;
    int starts = 0;
    int terminations = 0;
    int runsEnded = 0;

private:
    void Initialize() override { ++starts; }
    void Terminate() override { ++terminations; }
    void EndRun() override { ++runsEnded; }
    EAIBehaviorState Update(float) override {
        // The position is not reset when a leaf starts again, so a script runs on across restarts:
        // "FS" fails once and succeeds from then on. `ticks` counts past the end while the index
        // stays on the last letter. A script needs at least one letter, as size() - 1 would wrap
        // for an empty one.
        const char letter = script[std::min(ticks++, script.size() - 1)];
        return letter == 'R' ? RUNNING : letter == 'S' ? SUCCESS : FAIL;
    }

    std::string script;
};

class BehaviorNodes : public EngineTest, public AINodeBuilders {
protected:
    static Ptr<Scripted> Leaf(const char* script) { return New<Scripted>(script); }

    // The letters stand in the order of the state's enumerators, which index the string directly;
    // a change to that order must be made here too. At 0.25 s a tick, a wait of 500 ms reads "RS".
    static std::string Ticks(const AINode& node, size_t count) {
        std::string results;
        while (results.size() < count) results += "IRSFA"[static_cast<int>(node->Tick(0.25f))];
        return results;
    }
};

TEST_F(BehaviorNodes, BranchesAnswerTickByTick) {
    const auto yes = [] { return true; };
    const auto no = [] { return false; };
    // Many results are longer than one run, to show what a restart does. In "RFRS" the sequence
    // fails on its second child and begins again at the first. In "a monitor holds its child" the
    // wait gets time only on ticks 1 and 4, when the condition succeeds, and so ends on the
    // fourth. A split vote satisfies neither ALL, so that node keeps running.
    const struct {
        const char* what;
        AINode tree;
        std::string results;
    } cases[] = {
        {"a selector goes on within the tick", Selector(Leaf("F"), Leaf("S")), "S"},
        {"a selector resumes without retesting", Selector(Leaf("FS"), Leaf("RRF")), "RRFS"},
        {"an empty selector", Selector(), "F"},
        {"an empty sequence", Sequence(), "F"},
        {"an empty guarded sequence", Guarded({}), "F"},
        {"a child a tick", Sequence(Leaf("S"), Leaf("S"), Leaf("S")), "RRSRRS"},
        {"a failure restarts a sequence", Sequence(Leaf("S"), Leaf("FS")), "RFRS"},
        {"a condition a tick", Guarded({If(yes), If({})}, Leaf("S")), "RRS"},
        {"a false condition", Guarded({If(yes), If(no)}, Leaf("S")), "RF"},
        {"conditions are tested once a pass", Guarded({Leaf("SF")}, Leaf("RRS")), "RRRSF"},
        {"the first to end", Parallel({ONE, ONE}, Leaf("R"), Leaf("RS")), "RS"},
        {"failure comes first", Parallel({ONE, ONE}, Leaf("S"), Leaf("F")), "F"},
        {"the finished stay counted", Parallel({ALL, ALL}, Leaf("SF"), Leaf("RRS")), "RRS"},
        {"a split vote", Parallel({ALL, ALL}, Leaf("S"), Leaf("F")), "RRRR"},
        {"a repeat", Repeat(3, Leaf("S")), "RRSRRS"},
        {"a repeat runs at least once", Repeat(0, Leaf("RS")), "RS"},
        {"a failure ends a repeat", Repeat(3, Leaf("SF")), "RF"},
        {"a monitor holds its child", Monitor(ALL, {Leaf("SFFS")}, {ONE, ONE}, Wait(500ms)),
         "RRRS"},
        {"any condition", Monitor(ONE, {If(no), If(yes)}, {ONE, ONE}, Leaf("F")), "F"},
        {"every condition", Monitor(ALL, {If(no), If(yes)}, {ONE, ONE}, Leaf("F")), "RRR"},
        {"the first tick counts", Wait(500ms), "RSRS"},
        {"no time", Wait(0ms), "S"},
        {"no action", Do({}), "S"},
    };
    for (const auto& c : cases) EXPECT_EQ(Ticks(c.tree, c.results.size()), c.results) << c.what;
}

TEST_F(BehaviorNodes, AnActiveSelectorAbortsThePreemptedChild) {
    const auto urgent = Leaf("FFR");
    const auto routine = Leaf("R");
    // The urgent child fails twice, which lets the routine one run for two ticks. On the third it
    // runs and the routine child is aborted without a tick.
    EXPECT_EQ(Ticks(ActiveSelector(urgent, routine), 3), "RRR");
    EXPECT_EQ(routine->ticks, 2u);
    EXPECT_EQ(routine->State(), EAIBehaviorState::ABORT);
    EXPECT_EQ(routine->terminations, 1);
}

TEST_F(BehaviorNodes, AnAbortTerminatesEveryLeafButEndsEachRunOnce) {
    const auto done = Leaf("S");
    const auto running = Leaf("R");
    const auto waiting = Leaf("S");
    const AINode tree = Sequence(done, Repeat(2, running), waiting);
    // The first tick completes `done` and the second starts `running`; `waiting` is never reached.
    Ticks(tree, 2);
    tree->Abort();

    // Abort calls Terminate on leaves that have finished or never started as well, so Terminate
    // must bear a second call and one without Initialize. EndRun comes once for each run that
    // began: not again for `done`, and not at all for `waiting`.
    EXPECT_EQ(std::pair(done->terminations, done->runsEnded), std::pair(2, 1));
    EXPECT_EQ(std::pair(running->terminations, running->runsEnded), std::pair(1, 1));
    EXPECT_EQ(std::pair(waiting->terminations, waiting->runsEnded), std::pair(1, 0));
    EXPECT_FALSE(done->IsTerminate());

    Ticks(tree, 2);
    // After an abort the tree begins again at its first child instead of resuming at the second.
    EXPECT_EQ(std::pair(done->starts, running->starts), std::pair(2, 2));
}

TEST_F(BehaviorNodes, AWaitDrawsItsTimeOnceAndOnlyWithAMaximum) {
    // A maximum of 0.0005 counts as none, so the wait is exactly its minimum.
    EXPECT_EQ(WaitSeconds(1.5f, 0.0005f)->TimeWait(), 1.5f);
    EXPECT_EQ(Wait(500ms)->TimeWait(), 0.5f);

    const auto wait = Wait(500ms, 800ms);
    const float drawn = wait->TimeWait();
    EXPECT_GE(drawn, 0.5f);
    EXPECT_LE(drawn, 0.8f);
    // Twelve ticks are 3 s, at least three whole runs of a wait of 0.8 s or less, so the time is
    // seen to survive restarts.
    Ticks(wait, 12);
    EXPECT_EQ(wait->TimeWait(), drawn);
    EXPECT_NE(Wait(500ms, 800ms)->TimeWait(), drawn);
}

TEST_F(BehaviorNodes, AThrowingActionFailsItsLeafAndTheTreeGoesOn) {
    const auto trip = [] { throw std::runtime_error("tripped"); };
    // The exception becomes a failure of the leaf, and the selector moves on to its next child
    // within the same tick.
    EXPECT_EQ(Ticks(Selector(Do(trip), Leaf("R")), 1), "R");
    ExpectLoggedError("tripped");
}

}  // namespace
