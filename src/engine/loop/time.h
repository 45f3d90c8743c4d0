#pragma once

#include <cstdint>
#include <memory>

class Clock;

/// The frame's clocks, in seconds. The game advances in whole frames, since many rules count them.
class Time {
public:
    static constexpr int kFramesPerSecond = 30;
    static constexpr float kFrameSeconds = 1.f / kFramesPerSecond;

    static int FrameCount();
    /// This frame's scaled length. Inside a physics step, the step's length.
    static float Delta();
    static float UnscaledDelta() { return kFrameSeconds; }
    static float Now();
    static float UnscaledNow();
    /// Since the engine started, by the real clock.
    static float RealNow();

    static float Scale();
    /// Takes effect at the next frame. Frame calls go on at 0; physics steps do not.
    static void SetScale(float scale);

    static int64_t UnixMilliseconds();
    static int64_t UnixSeconds();
    /// Seconds from UTC to the game's local time, whatever the machine's zone.
    static int ZoneOffset();
    /// The real clock, for other threads and the local server.
    static std::shared_ptr<Clock> RealClock();

private:
    friend class Engine;

    static void Begin(std::shared_ptr<Clock> clock, int zoneOffset);
    /// Moves on one frame, and returns how many physics steps are due in it.
    static int Advance();
    static void SetInPhysicsStep(bool inStep);
};
