#pragma once

#include <cstdint>
#include <memory>

class Clock;

struct EngineOptions {
    static constexpr int kDefaultZoneOffset = 8 * 3600;

    std::shared_ptr<Clock> clock;  // the system's when empty
    uint64_t seed = 0;
    int zoneOffset = kDefaultZoneOffset;
};

/// One boot, from its first frame to its shutdown. It advances the scene; it does not draw.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Runs the quit hooks, joins the threads, clears the runners, destroys the scene, drops the
    /// singletons and frees what is left.
    ~Engine();

    void RunFrame();

    /// Tell every component of a change in the application's state.
    static void ReportFocus(bool focused);
    static void ReportPause(bool paused);

    /// Asks whoever runs the frames to stop after this one.
    static void Quit();
    static bool QuitRequested();

    /// The destructor's steps after the quit hooks, for a test that had no `Engine`.
    static void EndBoot();
};
