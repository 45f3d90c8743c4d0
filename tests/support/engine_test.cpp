/*
 * Drives an engine frame by frame for tests, for a number of frames, a span of game time or until
 * a condition holds. The constructor boots the first engine, and a restart replaces it while the
 * clock, secrets and data folder stay. Frames all go through RunFrames, so BeforeFrame precedes
 * each one.
 */
#include "support/engine_test.h"

#include <chrono>
#include <thread>

#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/loop/time.h"
#include "support/recordings.h"
#include "support/test_language.h"

namespace {

int FramesIn(float seconds) {
    return static_cast<int>(std::lround(seconds * Time::kFramesPerSecond));
}

}  // namespace

EngineTest::EngineTest() : secrets(std::make_shared<RecordingSecrets>()) {
    RestartEngine();
}

void EngineTest::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        BeforeFrame();
        engine->RunFrame();
    }
}

void EngineTest::RunSeconds(float seconds) {
    RunFrames(FramesIn(seconds));
}

bool EngineTest::RunUntil(const std::function<bool()>& done, float seconds) {
    for (int frame = 0; !done(); ++frame) {
        // The condition is asked before each frame and once more after the last: with zero seconds
        // it is asked once and no frame runs.
        if (frame == FramesIn(seconds)) return false;
        RunFrames(1);
    }
    return true;
}

bool EngineTest::RunPacedUntil(const std::function<bool()>& done, float seconds) {
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::microseconds kFrame{1'000'000 / Time::kFramesPerSecond};
    const auto deadline = Clock::now() + std::chrono::duration<float>(seconds);
    // Frames that fall behind run at once, so the game's time keeps up with the real clock's.
    auto due = Clock::now();
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_until(due += kFrame);
        RunFrames(1);
    }
    return true;
}

void EngineTest::RestartEngine() {
    // emplace destroys the engine already held, if there is one, before it builds the next, so the
    // fixture's two boots never overlap.
    engine.emplace(EngineOptions{.clock = clock, .seed = 1});
    SecretStore::Use(secrets);
    folders::Choose(dataFolder.Path());
    // A player on a phone in that language, who has not chosen another.
    if (const int number = DeviceLanguageNumber(TestLanguage()))
        Device::Instance().language = number;
}
