/*
 * Checks the reading of command-line options and the pacing of frames. Options are parsed from
 * argument lists built in the test, and the pacer reads a simulated clock, so no real time passes.
 */
#include "app/frame_pacer.h"
#include "app/options.h"
#include "base/clock.h"

namespace {

std::optional<app::Options> Parse(std::vector<const char*> arguments) {
    // The parser expects the program name in front, as main receives it.
    arguments.insert(arguments.begin(), "brightmoor");
    return app::ParseOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(Options, ReadsTheServerAndTheNumbers) {
    const auto options = Parse(
        {"--server", "example.org:6666", "--seed", "7", "--frames", "90", "--window", "720x960"});
    EXPECT_EQ(options->serverHost, "example.org");
    EXPECT_EQ(options->serverPort, 6666);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->frames, 90);
    EXPECT_EQ(options->window->width, 720);
    EXPECT_EQ(options->window->height, 960);
    EXPECT_FALSE(Parse({})->window);
}

TEST(Options, RefusesAWrongOneInOneLine) {
    // These cover an unknown option, missing halves, and numbers out of range, such as a port
    // above 65535 or a width of 0.
    const std::vector<const char*> cases[] = {{"--fast"},
                                              {"--server", "host"},
                                              {"--server", ":80"},
                                              {"--server", "h:70000"},
                                              {"--frames", "0"},
                                              {"--seed", "x"},
                                              {"--window", "720"},
                                              {"--window", "720x"},
                                              {"--window", "x960"},
                                              {"--window", "0x960"},
                                              {"--window", "720x99999"}};
    for (const auto& arguments : cases) {
        // Any standard exception will do, as long as its message stays on one line.
        EXPECT_THAT([&] { Parse(arguments); },
                    testing::ThrowsMessage<std::exception>(testing::Not(testing::HasSubstr("\n"))))
            << arguments.back();
    }
}

TEST(FramePacer, CatchesUpWhenLateButForgivesAStall) {
    SimulatedClock clock;
    app::FramePacer pacer(clock);
    // One frame is due at once, before the clock has moved.
    EXPECT_EQ(pacer.TakeDueFrames(), 1);
    clock.Advance(0.11);
    // A short delay is made up in full, with three frames due after 0.11 s.
    EXPECT_EQ(pacer.TakeDueFrames(), 3);
    clock.Advance(60);
    // After a minute the count is capped and the remaining backlog dropped, so the next frame lies
    // in the future again.
    EXPECT_EQ(pacer.TakeDueFrames(), app::FramePacer::kMostFramesAtOnce);
    EXPECT_GT(pacer.SecondsToNextFrame(), 0);
}

}  // namespace
