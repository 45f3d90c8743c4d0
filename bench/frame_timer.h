#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <vector>

/// Times the frames of one benchmark run by hand, so that the run can report a percentile of
/// them and not only their mean.
class FrameTimer {
public:
    template <class Work>
    void Time(benchmark::State& state, Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        leftOut = {};
        Run(work);
        const std::chrono::duration<double> taken =
            std::chrono::steady_clock::now() - start - leftOut;
        state.SetIterationTime(taken.count());
        seconds.push_back(taken.count());
    }

    /// Called from the work: leaves a part of it out of the frame's time.
    void LeaveOut(std::chrono::duration<double> part) { leftOut += part; }

    size_t Count() const { return seconds.size(); }
    /// The latest frame's time, until `Report` sorts them.
    double LastMs() const { return seconds.empty() ? 0 : 1000 * seconds.back(); }

    /// The 99th percentile, the mean and the longest, in milliseconds.
    void Report(benchmark::State& state) {
        if (seconds.empty()) return;
        std::ranges::sort(seconds);
        const auto at = [&](double share) {
            return 1000 * seconds[std::min(seconds.size() - 1,
                                           static_cast<size_t>(share * seconds.size()))];
        };
        state.counters["p99_ms"] = at(0.99);
        state.counters["mean_ms"] =
            1000 * std::accumulate(seconds.begin(), seconds.end(), 0.0) / seconds.size();
        state.counters["max_ms"] = 1000 * seconds.back();
    }

private:
    /// Apart from its callers, so that a profiler can count a frame's instructions alone:
    /// `valgrind --tool=callgrind --toggle-collect='FrameTimer::Run*'`.
    [[gnu::noinline]] static void Run(const std::function<void()>& work) { work(); }

    std::vector<double> seconds;
    std::chrono::duration<double> leftOut{};
};
