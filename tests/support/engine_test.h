#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "base/clock.h"
#include "engine/loop/engine.h"
#include "support/temp_folder.h"

struct RecordingSecrets;

/// A test with a running engine, an empty scene and a simulated clock.
class EngineTest : public testing::Test {
protected:
    EngineTest();

    void RunFrames(int count = 1);
    void RunSeconds(float seconds);
    /// False if `done` did not come true within `seconds` of game time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, float seconds = 10);
    /// For work on other threads, whose time is real: runs frames at the game's own pace until
    /// `done`, and is false after `seconds` of the real clock. A bound in frames would not do,
    /// since an idle frame of the simulated clock costs next to nothing and a busy machine's
    /// worker may need many of them.
    [[nodiscard]] bool RunPacedUntil(const std::function<bool()>& done, float seconds = 30);
    /// Shuts the boot down and begins another, on the same clock and data folder.
    void RestartEngine();

    /// For fixtures that have something to wait for between frames.
    virtual void BeforeFrame() {}

    const std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    /// The desktop's secret service, which does not run unless a test says so, so that no test
    /// reaches the user's own; it outlives the boots (support/recordings.h).
    const std::shared_ptr<RecordingSecrets> secrets;
    const TempFolder dataFolder;
    std::optional<Engine> engine;
};
