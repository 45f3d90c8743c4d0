/*
 * Starting a timer adds the component to a scene object, stores its settings and subscribes the
 * handler. Each frame then measures the time in one of two ways, and a finished interval raises
 * the event. A one-shot goes inactive in that same step, and an inactive timer destroys itself at
 * the end of it.
 */
#include "core/timing/countdown_timer.h"

#include "base/format.h"
#include "base/log.h"
#include "core/timing/game_updater.h"
#include "engine/scene/scene_object.h"

namespace RoDurir {

Ref<Timer> Timer::StartTimer(const Ref<SceneObject>& target, const Delegate<>& handler,
                             float interval, bool repeat, bool isRealTime) {
    if (!target) {
        logging::Error("timer target cannot be null!!!!!!!!!!!!!!!!!");
        return nullptr;
    }
    Ref<Timer> timer = target->AddComponent<Timer>();
    timer->interval = interval;
    timer->repeat = repeat;
    timer->isRealTime = isRealTime;
    timer->lastRealTime = Time::RealNow();
    timer->pin = handler.PinTarget();
    timer->EventRaise += handler;
    timer->StartTimer();
    return timer;
}

void Timer::AddEvent(const Delegate<>& handler) {
    // Removing first keeps a handler that is already subscribed from being called twice.
    EventRaise -= handler;
    EventRaise += handler;
}

std::string Timer::GetCurrentTimeString() const {
    return ToText(interval, "00.00");
}

void Timer::OnFrame() {
    if (active && running && Advance()) {
        EventRaise();
        summedTime = 0;
        if (!repeat) active = false;
    }
    if (!active) Destroy();
}

bool Timer::Advance() {
    if (!isRealTime) {
        summedTime += Time::UnscaledDelta();
        return CGameUpdater::IsDue(interval, summedTime);
    }
    const float now = Time::RealNow();
    // An interval of 2 is not yet over at exactly 2 seconds, only past them.
    if (now - lastRealTime <= interval) return false;
    lastRealTime = now;
    return true;
}

}  // namespace RoDurir
