/*
 * Checks the frame loop's reports to components, its clocks, the quit request, the time zone and
 * the random floats. The fixture's clock is moved by hand or by running frames, so the expected
 * times are exact sums.
 */
#include <gmock/gmock.h>

#include <ctime>

#include "engine/loop/random.h"
#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;
using Heard = std::vector<std::string>;

/// Keeps what it hears outside the boot, so that it can be read after the engine has gone.
struct Listener : Component {
    void OnAppFocus(bool focused) override { heard->push_back(focused ? "focus" : "blur"); }
    void OnAppPause(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
    void OnAppQuit() override { heard->push_back("quit"); }
    void OnPhysicsStep() override { ++steps; }

    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    int steps = 0;
};

class Loop : public EngineTest {
protected:
    const Ref<Listener> listener = SceneObject::Create("app")->AddComponent<Listener>();
};

TEST_F(Loop, TheAppsStateIsReportedOnceAtStartUpThenAsItChanges) {
    RunFrames(3);
    EXPECT_THAT(*listener->heard, ElementsAre("resume", "focus"));
    Engine::ReportPause(true);
    Engine::ReportFocus(false);
    // The listener goes with the engine, so a share of its list is held to read "quit" after the
    // reset.
    const std::shared_ptr<Heard> heard = listener->heard;
    engine.reset();
    EXPECT_THAT(*heard, ElementsAre("resume", "focus", "pause", "blur", "quit"));
    RestartEngine();
}

TEST_F(Loop, AQuitIsAskedForUntilTheBootEnds) {
    EXPECT_FALSE(Engine::QuitRequested());
    Engine::Quit();
    RunFrames();
    EXPECT_TRUE(Engine::QuitRequested());
    RestartEngine();
    EXPECT_FALSE(Engine::QuitRequested());
}

TEST_F(Loop, ScaledUnscaledAndRealClocksGoTheirOwnWays) {
    Time::SetScale(0.5f);
    RunFrames(30);
    // Moves real time without a frame, so only RealNow sees it: 1 s of frames + 2 = 3. At half
    // scale those 30 frames are 0.5 s of game time and give 15 physics steps; 30 more at full
    // scale give 30, hence 45.
    clock->Advance(2);
    EXPECT_EQ(Time::FrameCount(), 30);
    EXPECT_FLOAT_EQ(Time::Now(), 0.5f);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.5f / 30);
    EXPECT_FLOAT_EQ(Time::UnscaledNow(), 1);
    EXPECT_FLOAT_EQ(Time::RealNow(), 3);
    EXPECT_EQ(listener->steps, 15);
    Time::SetScale(1);
    RunFrames(30);
    EXPECT_EQ(listener->steps, 45);
}

TEST_F(Loop, TheLocalClockIsTheGamesZoneWhateverTheMachineSays) {
    const std::string before = getenv("TZ") ? getenv("TZ") : "";
    for (const char* machine : {"UTC0", "EST5EDT", "JST-9", "NZST-12"}) {
        setenv("TZ", machine, 1);
        // Makes the C library take up the new TZ. The zone stays at 8 hours ahead of UTC for each
        // of them.
        tzset();
        RestartEngine();
        EXPECT_EQ(Time::ZoneOffset(), 8 * 3600) << machine;
        EXPECT_EQ(Time::UnixSeconds(), clock->UnixSeconds()) << machine;
    }
    // An unset variable was noted as empty and is removed again, so later tests find the zone as
    // it was.
    before.empty() ? unsetenv("TZ") : setenv("TZ", before.c_str(), 1);
    tzset();
}

TEST_F(Loop, RandomFloatsIncludeBothBoundsInEitherOrder) {
    // The second pair is the wrong way round and must still give values from -2 to 2; the third
    // has a single possible value.
    const struct { float min, max; } cases[] = {{0, 1}, {2, -2}, {3, 3}};
    for (const auto& [min, max] : cases) {
        const auto [low, high] = std::minmax(min, max);
        for (int draw = 0; draw < 200; ++draw) {
            const float value = Random::Float(min, max);
            ASSERT_TRUE(value >= low && value <= high) << value;
        }
    }
    EXPECT_EQ(Random::Float(3, 3), 3);
}

}  // namespace
