/*
 * Checks how a window maps onto a fixed screen, how the choice between smooth and hard edges
 * follows recorded frame times, and how opening a window fails with no display.
 */
#include "engine/platform/window.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/platform/edge_budget.h"
#include "engine/platform/letterbox.h"

namespace {

TEST(Letterbox, MapsTheWindowOntoTheScreenBetweenItsBars) {
    const Vec2 screen(720, 1280);
    // The height decides the scale: 640 / 1280 = 0.5 gives a width of 360, and the 640 left over
    // make two bars of 320. The window's y runs down and the screen's runs up.
    const Letterbox wide({1000, 640}, screen);
    EXPECT_EQ(wide.Size(), Vec2(360, 640));
    EXPECT_EQ(wide.ToScreen({320, 640}), Vec2(0, 0));
    EXPECT_EQ(wide.ToScreen({680, 0}), screen);

    // Here the width decides: the picture is 640 tall, with bars of (1000 - 640) / 2 = 180.
    const Letterbox tall({360, 1000}, screen);
    EXPECT_EQ(tall.ToScreen({0, 180}), Vec2(0, 1280));
}

TEST(EdgeBudget, GivesUpSmoothEdgesOnlyWhileTheyWouldMakeFramesLate) {
    EdgeBudget budget;
    // Smooth edges cost this machine four times as much.
    const auto switchesAt = [&](float hardMilliseconds) {
        int switches = 0;
        for (int frame = 0; frame < 300; ++frame) {
            const Edges before = budget.Choice();
            budget.Record(
                EdgeBudget::Milliseconds(hardMilliseconds * (before == Edges::Smooth ? 4 : 1)));
            switches += budget.Choice() != before;
        }
        return switches;
    };
    budget.Record(std::chrono::seconds(2));  // one hitch means nothing
    // One budget goes through these runs in turn, so their order matters. Smooth frames of 20 ms
    // are kept, those of 28 ms are given up once, and at 12 ms they return once.
    EXPECT_EQ(switchesAt(5), 0);
    EXPECT_EQ(switchesAt(7), 1);
    EXPECT_EQ(switchesAt(3), 1);
    EXPECT_EQ(budget.Choice(), Edges::Smooth);
}

TEST(EdgeBudget, BeginningWithHardEdgesTakesUpSmoothOnesWhenThereIsRoom) {
    for (const auto& [hardMilliseconds, expected] :
         {std::pair(5, Edges::Smooth), {20, Edges::Hard}}) {
        EdgeBudget budget(Edges::Hard);
        for (int frame = 0; frame < 20; ++frame) {
            budget.Record(EdgeBudget::Milliseconds(hardMilliseconds));
        }
        EXPECT_EQ(budget.Choice(), expected) << hardMilliseconds;
    }
}

TEST(EdgeBudget, BeginningWithHardEdgesTriesSmoothOnesOnlyWhereTheyFitAtTwiceTheCost) {
    // Smooth edges cost this machine three times as much.
    const auto drawn = [](float hardMilliseconds) {
        EdgeBudget budget(Edges::Hard);
        int smoothFrames = 0;
        for (int frame = 0; frame < 100; ++frame) {
            const bool smooth = budget.Choice() == Edges::Smooth;
            smoothFrames += smooth;
            budget.Record(EdgeBudget::Milliseconds(hardMilliseconds * (smooth ? 3 : 1)));
        }
        return std::pair(smoothFrames, budget.Choice());
    };
    // A crowded battle: hard edges would leave room only for smooth ones that cost nothing.
    EXPECT_EQ(drawn(15), std::pair(0, Edges::Hard));
    // Tried, found too slow at 27 ms, and given up for good.
    EXPECT_EQ(drawn(9), std::pair(20, Edges::Hard));
    // Hard edges for 20 frames, then smooth ones at 18 ms for the other 80.
    EXPECT_EQ(drawn(6), std::pair(80, Edges::Smooth));
}

void OpenWithNoDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    try {
        const Window window("Test");
    } catch (const std::runtime_error& error) {
        // The message goes to stderr, where the death test matches it, and _Exit ends the child
        // without running destructors or exit handlers.
        std::fputs(error.what(), stderr);
        std::_Exit(1);
    }
}

TEST(WindowDeathTest, RefusesToRunUnseenWithNoDisplay) {
    // This style runs the test afresh in a new process, so the child inherits no threads from
    // earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenWithNoDisplay(), testing::ExitedWithCode(1), "^There is no display[^\n]*$");
}

}  // namespace
