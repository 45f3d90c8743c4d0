#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

/// Times the frames of one benchmark run by hand, so that the run can report a percentile of
/// them and not only their mean.
class FrameTimer {
public:
    template <class Work>
    void Time(benchmark::State& state, Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(taken.count());
        seconds.push_back(taken.count());
    }

    size_t Count() const { return seconds.size(); }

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
    std::vector<double> seconds;
};
