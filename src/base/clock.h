#pragma once

#include <atomic>
#include <cstdint>

/// Where real time comes from. Any thread may read it.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since an arbitrary start. Never goes back.
    virtual double Monotonic() const = 0;
    virtual int64_t UnixMilliseconds() const = 0;
    int64_t UnixSeconds() const { return UnixMilliseconds() / 1000; }

    /// The engine calls this once a frame.
    virtual void FramePassed(double /*seconds*/) {}
};

class SystemClock final : public Clock {
public:
    double Monotonic() const override;
    int64_t UnixMilliseconds() const override;
};

/// Moves only with the frames, or when told, so that a run repeats exactly.
class SimulatedClock final : public Clock {
public:
    static constexpr int64_t kDefaultStart = 1'750'000'000;  // 2025-06-15 15:06:40 UTC

    explicit SimulatedClock(int64_t unixSeconds = kDefaultStart) : start(unixSeconds) {}

    double Monotonic() const override { return elapsed; }
    int64_t UnixMilliseconds() const override;
    void FramePassed(double seconds) override { Advance(seconds); }
    void Advance(double seconds) { elapsed += seconds; }

private:
    const int64_t start;
    std::atomic<double> elapsed = 0;
};
