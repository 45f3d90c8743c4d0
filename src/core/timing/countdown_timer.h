#pragma once

#include "engine/scene/component.h"

namespace RoDurir {

/// A countdown on any scene object. A paused game does not stop it. It fires at most once a frame
/// and measures the next interval from that frame; once inactive, it removes itself.
class Timer final : public Component {
public:
    /// Adds a timer to `target`. It sums unscaled frame time, or with `isRealTime` reads the real
    /// clock, in which case the time spent in `PauseTimer` counts too.
    static Ref<Timer> StartTimer(const Ref<SceneObject>& target, const Delegate<>& handler,
                                 float interval, bool repeat, bool isRealTime = false);

    /// Resumes, or revives a timer that was stopped in this frame.
    void StartTimer() { active = running = true; }
    void PauseTimer() { running = false; }
    void StopTimer() { active = false; }
    void ResetTimer() { summedTime = 0; }

    /// Leaves the handler subscribed once, at the end.
    void AddEvent(const Delegate<>& handler);
    void RemoveEvent(const Delegate<>& handler) { EventRaise -= handler; }

    /// The interval, not the time that remains.
    float GetCurrentTime() const { return interval; }
    std::string GetCurrentTimeString() const;
    bool IsTimerActive() const { return active; }
    bool IsTimerRunning() const { return running; }

    void OnFrame() override;
    void OnDestroyed() override { pin = {}; }

    Event<> EventRaise{this};

private:
    /// Counts this frame, and tells whether the interval is over.
    bool Advance();

    Pin pin;  // of the handler that it was started with
    float interval = 0;
    float summedTime = 0;
    float lastRealTime = 0;
    bool repeat = false;
    bool isRealTime = false;
    bool active = false;
    bool running = false;
};

}  // namespace RoDurir
