/*
 * Runs delayed and repeating callbacks from one queue ordered by due time. Registration turns a
 * delay into an absolute time on the game clock, and a frame takes out and fires what has come
 * due. Registrations, successful unregistrations and firings end in Changed, which keeps the
 * component enabled only while something is queued.
 */
#include "core/timing/timer_service.h"

#include <cmath>
#include <limits>

#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"

namespace Ko::Util {

void TimerService::OnFrame() {
    if (InGameUpdate() && !CGameMgr::IsInGame()) return;
    const double now = CGameUpdater::TimeAlive();
    // `now` stays fixed for the whole loop. At 2.25, a timer due at 1.0 with interval 0.5 fires
    // for 1.0, 1.5 and 2.0, and then waits for 2.5.
    while (queue.Count() > 0) {
        int64_t id = 0;
        double due = 0;
        queue.Peek(id, due);
        if (due > now) break;
        Fire(id, due, now, queue.Dequeue());
    }
}

void TimerService::OnDestroyed() {
    queue.Clear();
}

int64_t TimerService::IdOf(const std::string& key) {
    // The first key gets -1, the second -2; a known key keeps its id.
    return keyIds.try_emplace(key, -std::ssize(keyIds) - 1).first->second;
}

void TimerService::RegisterInternal(int64_t id, float delay, TimerData timer) {
    if (TimerData replaced; queue.TryGetItem(id, replaced)) {
        queue.RemoveFromQueue(id);
        logging::Guarded("Timer", replaced.onCanceled);
        queue.RemoveFromQueue(id);  // in case that call registered the key again
    }
    timer.pins = {timer.onTimer.plain.PinTarget(), timer.onTimer.withLateness.PinTarget(),
                  timer.onCanceled.PinTarget()};
    queue.Enqueue(id, std::move(timer), CGameUpdater::TimeAlive() + delay);
    Changed();
}

bool TimerService::UnregisterInternal(int64_t id) {
    if (!queue.RemoveFromQueue(id)) return false;
    Changed();
    return true;
}

void TimerService::JoinTheScene() {
    if (InGameUpdate()) Node()->SetParent(CGameMgr::ObjNode().m_Battle());
}

void TimerService::OnRemove() {
    queue.Clear();
    Node()->Destroy();
}

void TimerService::Fire(int64_t id, double due, double now, const TimerData& timer) {
    // The next firing is queued first, so that a callback can cancel its own timer.
    if (timer.times != 1) {
        TimerData next = timer;
        double nextDue = due + timer.interval;
        if (timer.times > 0) {
            --next.times;
        } else if (!(nextDue > due)) {
            // With interval 0 the next due time would equal this one, and the loop in OnFrame
            // would never end. The smallest step past `now` defers it to a later frame.
            nextDue = std::nextafter(now, std::numeric_limits<double>::infinity());
        }
        queue.Enqueue(id, std::move(next), nextDue);
    }
    logging::Guarded("Timer", [&] { timer.onTimer.withLateness(static_cast<float>(now - due)); });
    logging::Guarded("Timer", timer.onTimer.plain);
    Changed();
}

void TimerService::Changed() {
    SetEnabled(queue.Count() > 0);
    onTimerChanged();
}

}  // namespace Ko::Util
