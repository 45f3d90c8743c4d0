#pragma once

#include <string>
#include <unordered_map>

#include "base/boot.h"
#include "core/timing/keyed_priority_queue.h"
#include "engine/scene/scene_object.h"

namespace Ko::Util {

/// What a timer calls: a delegate that takes either nothing or its lateness in seconds.
struct TimerCallback {
    TimerCallback() = default;
    TimerCallback(const Delegate<>& call) : plain(call) {}
    TimerCallback(const Delegate<void(float)>& call) : withLateness(call) {}
    template <class T, class Callable>
    TimerCallback(T* target, Callable callable) {
        if constexpr (std::invocable<Callable, float> || std::invocable<Callable, T*, float>) {
            withLateness = {target, std::move(callable)};
        } else {
            plain = {target, std::move(callable)};
        }
    }

    Delegate<void(float)> withLateness;
    Delegate<> plain;
};

/// Any number of timers on game time, in one heap. A queued timer keeps its target alive. A late
/// repeating timer fires as often as it was due, and what a callback throws is logged.
class TimerService : public Component {
public:
    /// As `times`: without end. With no interval, such a timer fires once a frame.
    static constexpr int kForever = 0;

    int GetTimers() const { return queue.Count(); }

    void OnFrame() override;
    void OnDestroyed() override;

    /// After every registration, unregistration and firing.
    Event<> onTimerChanged{this};

protected:
    struct TimerData {
        float interval = 0;
        TimerCallback onTimer;
        int times = 1;  // firings to come
        Delegate<> onCanceled;
        std::vector<Pin> pins;
    };

    /// Whether it fires only while a battle is running.
    virtual bool InGameUpdate() const = 0;

    /// Keyed ids are negative and generated ids positive. Each key has an id of its own, handed
    /// out in the order the keys first come: an id made from a hash of the key would let two keys
    /// of one hash share it, and one's registration would cancel and drop the other's timer.
    int64_t IdOf(const std::string& key);
    int64_t NewId() { return ++idGen; }
    void RegisterInternal(int64_t id, float delay, TimerData timer);
    bool UnregisterInternal(int64_t id);
    void JoinTheScene();
    void OnRemove();

private:
    void Fire(int64_t id, double due, double now, const TimerData& timer);
    void Changed();

    Collections::KeyedPriorityQueue<int64_t, TimerData, double> queue;
    std::unordered_map<std::string, int64_t> keyIds;
    int64_t idGen = 0;
};

/// The static face of the one service of class `T`.
template <class T>
class TimerBase : public TimerService {
public:
    /// Fires after `delay` and then every `interval`, `times` times in all. Returns its id.
    static uint64_t Register(float delay, float interval, const TimerCallback& onTimer,
                             int times = 1) {
        const int64_t id = GetInstance()->NewId();
        GetInstance()->RegisterInternal(id, delay, {interval, onTimer, times});
        return id;
    }
    static uint64_t Register(float timeout, const TimerCallback& onTimer, int times = 1) {
        return Register(timeout, timeout, onTimer, times);
    }

    /// Replaces the timer of the same key. That, and only that, calls its `onCanceled`.
    static void Register(const std::string& key, float delay, float interval,
                         const TimerCallback& onTimer, int times = 1,
                         const Delegate<>& onCanceled = {}) {
        const int64_t id = GetInstance()->IdOf(key);
        GetInstance()->RegisterInternal(id, delay, {interval, onTimer, times, onCanceled});
    }
    static void Register(const std::string& key, float timeout, const TimerCallback& onTimer,
                         int times = 1, const Delegate<>& onCanceled = {}) {
        Register(key, timeout, timeout, onTimer, times, onCanceled);
    }

    /// False when no such timer is queued.
    static bool Unregister(uint64_t id) {
        return GetInstance()->UnregisterInternal(static_cast<int64_t>(id));
    }
    static bool Unregister(const std::string& key) {
        return GetInstance()->UnregisterInternal(GetInstance()->IdOf(key));
    }
    /// Removes the whole service, calling nothing. The next use makes an empty one.
    static void Unregister() {
        if (const Ref<T> service = std::exchange(PerBoot<Ref<T>>(), nullptr)) service->OnRemove();
    }

    static Ref<T> GetInstance() {
        Ref<T>& service = PerBoot<Ref<T>>();
        if (!service) {
            service = SceneObject::Create(T::kName)->template AddComponent<T>();
            service->JoinTheScene();
        }
        return service;
    }
};

/// The battle's timers. They live under the battle root and go when it is released.
class Timer final : public TimerBase<Timer> {
public:
    static constexpr const char* kName = "Timer";

private:
    bool InGameUpdate() const override { return true; }
};

/// The interface's timers, which also fire outside battles.
class TimerUI final : public TimerBase<TimerUI> {
public:
    static constexpr const char* kName = "TimerUI";

private:
    bool InGameUpdate() const override { return false; }
};

}  // namespace Ko::Util
