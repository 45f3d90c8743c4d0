#pragma once

class Clock;

namespace app {

/// Keeps whole frames in step with a clock.
class FramePacer {
public:
    /// More lateness than this is forgiven, so that a stall does not fast-forward the game.
    static constexpr int kMostFramesAtOnce = 4;

    explicit FramePacer(const Clock& clock);

    double SecondsToNextFrame() const;
    /// How many frames to run before the next drawing: one, or more when late.
    int TakeDueFrames();

private:
    const Clock& clock;
    double nextFrame;
};

}  // namespace app
