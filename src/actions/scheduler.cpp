/*
 * Keeps two registries keyed by target, one for per-frame updates and one for timers, and walks
 * both in `Update`. Updates sit in three priority lists, with a map from target to list position;
 * timers sit in a vector per target. During a pass an unscheduled update is only marked, and the
 * closing sweep erases it. A timer is taken out at once, with the running index moved back to
 * match.
 */
#include "actions/scheduler.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/scope_exit.h"

namespace ZiDadiva {
namespace {

Ptr<CCTimer> FindTimer(const std::vector<Ptr<CCTimer>>& timers, const Selector& selector) {
    for (const Ptr<CCTimer>& timer : timers) {
        if (timer->GetSelector() == selector) return timer;
    }
    return nullptr;
}

}  // namespace

Selector CCScheduler::ScheduleSelector(const Selector& selector, Target* target, float interval,
                                       uint32_t repeat, float delay, bool paused) {
    if (!target) ThrowEmptyAccess();
    m_pHashForTimers.TryAdd(target, {target, paused});
    std::vector<Ptr<CCTimer>>& timers = m_pHashForTimers.At(target).Timers;
    if (const Ptr<CCTimer> timer = FindTimer(timers, selector)) {
        timer->SetInterval(interval);
        return nullptr;
    }
    timers.push_back(New<CCTimer>(selector, interval, repeat, delay, target));
    return selector;
}

void CCScheduler::ScheduleUpdateForTarget(Target* target, int priority, bool paused) {
    if (!target) ThrowEmptyAccess();
    // An update unscheduled earlier in this pass is still in its list, only marked. Clearing the
    // mark revives it where it stands, at its old priority.
    if (const auto* entry = m_pHashForUpdates.Find(target)) {
        (*entry)->MarkedForDeletion = false;
        return;
    }
    UpdateList& list = ListFor(priority);
    // Stops at the first higher priority, so equals keep the order they were scheduled in: a 2
    // added to 1, 2, 5 lands just before the 5.
    const auto later = std::find_if(list.begin(), list.end(), [&](const ListEntry& entry) {
        return entry.Priority > priority;
    });
    // List iterators stay valid while other entries come and go, which lets the map hold them.
    m_pHashForUpdates.Add(target, list.insert(later, {target, priority, paused}));
}

void CCScheduler::UnscheduleSelector(const Selector& selector, const Target* target) {
    HashTimeEntry* entry = m_pHashForTimers.Find(target);
    if (entry && selector) RemoveTimer(FindTimer(entry->Timers, selector), *entry);
}

void CCScheduler::UnscheduleUpdateForTarget(const Target* target) {
    const auto* entry = m_pHashForUpdates.Find(target);
    if (!entry) return;
    if (m_bUpdateHashLocked) {
        (*entry)->MarkedForDeletion = true;
    } else {
        RemoveUpdate(*entry);
    }
}

void CCScheduler::UnscheduleAllForTarget(const Target* target) {
    if (HashTimeEntry* entry = m_pHashForTimers.Find(target)) {
        entry->Timers.clear();
        DropIfEmpty(*entry);
    }
    UnscheduleUpdateForTarget(target);
}

void CCScheduler::UnscheduleAllWithMinPriority(int minPriority) {
    for (const Target* target : m_pHashForTimers.Keys()) UnscheduleAllForTarget(target);
    for (const auto entry : m_pHashForUpdates.Values()) {
        if (entry->Priority >= minPriority) UnscheduleUpdateForTarget(entry->Target.Get());
    }
}

bool CCScheduler::IsTargetPaused(const Target* target) const {
    // For a target with both timers and an update, the flag of the timers answers.
    if (const HashTimeEntry* entry = m_pHashForTimers.Find(target)) return entry->Paused;
    const auto* entry = m_pHashForUpdates.Find(target);
    return entry && (*entry)->Paused;
}

std::vector<Ref<CCScheduler::Target>> CCScheduler::PauseAllTargets() {
    return PauseAllTargetsWithMinPriority(kCCPrioritySystem);
}

std::vector<Ref<CCScheduler::Target>> CCScheduler::PauseAllTargetsWithMinPriority(int minPriority) {
    std::vector<Ref<Target>> paused;
    const auto pause = [&](auto& entry) {
        entry.Paused = true;
        paused.emplace_back(entry.Target);
    };
    for (auto& [target, entry] : m_pHashForTimers) pause(entry);
    for (UpdateList& list : updateLists) {
        for (ListEntry& entry : list) {
            if (entry.Priority >= minPriority) pause(entry);
        }
    }
    return paused;
}

void CCScheduler::ResumeTargets(const std::vector<Ref<Target>>& targets) {
    for (const Ref<Target>& target : targets) ResumeTarget(target.Get());
}

void CCScheduler::Update(float dt) {
    dt *= TimeScale;
    m_bUpdateHashLocked = true;
    const ScopeExit pass([this] {
        m_bUpdateHashLocked = false;
        m_pCurrentTarget = nullptr;
    });
    for (UpdateList& list : updateLists) RunUpdates(list, dt);

    snapshot.clear();
    // Timers may add or drop targets, so the loop walks a copy of the keys and looks each one up
    // again. A target that gets its first timer inside the loop waits for the next frame; one that
    // got it from an update above is included.
    for (const auto& [target, entry] : m_pHashForTimers) snapshot.push_back(target);
    for (const Target* target : snapshot) {
        HashTimeEntry* entry = m_pHashForTimers.Find(target);
        // The flag is read once per target: a timer that pauses its own target does not hold back
        // that target's later timers in this frame.
        if (entry && !entry->Paused) RunTimers(*entry, dt);
    }
    SweepUpdates();
}

void CCScheduler::SetPaused(const Target* target, bool paused) {
    if (HashTimeEntry* entry = m_pHashForTimers.Find(target)) entry->Paused = paused;
    if (const auto* entry = m_pHashForUpdates.Find(target)) (*entry)->Paused = paused;
}

void CCScheduler::RunUpdates(UpdateList& list, float dt) {
    for (auto next = list.begin(); next != list.end();) {
        // Steps on before the call, so an entry inserted right behind the current one is not
        // reached in this pass. As unscheduling only marks while the lock is on, neither `entry`
        // nor `next` is erased under the loop.
        const ListEntry& entry = *next++;
        if (entry.Paused || entry.MarkedForDeletion) continue;
        try {
            entry.Target->Update(dt);
        } catch (const std::exception& error) {
            if (OnUnhandledException.Empty()) throw;
            OnUnhandledException(error);
        }
    }
}

void CCScheduler::RunTimers(HashTimeEntry& entry, float dt) {
    m_pCurrentTarget = &entry;
    for (entry.TimerIndex = 0; entry.TimerIndex < CountOf(entry.Timers); ++entry.TimerIndex) {
        // The copy keeps the timer alive if its selector unschedules it.
        const Ptr<CCTimer> timer = entry.Timers[entry.TimerIndex];
        timer->Update(dt);
        // By identity: the selector may have scheduled itself afresh.
        if (timer->IsSpent()) RemoveTimer(timer, entry);
    }
    // Cleared first, or `DropIfEmpty` would take the entry for a running one and keep it without
    // timers.
    m_pCurrentTarget = nullptr;
    DropIfEmpty(entry);
}

void CCScheduler::RemoveTimer(const Ptr<CCTimer>& timer, HashTimeEntry& entry) {
    const auto found = std::find(entry.Timers.begin(), entry.Timers.end(), timer);
    if (found == entry.Timers.end()) return;
    // Removing timer 1 while `TimerIndex` is 1 makes it 0, and the loop's increment brings it back
    // to 1, where the next timer now is. Without the step back that timer would miss its turn.
    if (found - entry.Timers.begin() <= entry.TimerIndex) --entry.TimerIndex;
    entry.Timers.erase(found);
    DropIfEmpty(entry);
}

void CCScheduler::DropIfEmpty(HashTimeEntry& entry) {
    // Removal destroys the entry, so a caller must not touch it afterwards.
    if (entry.Timers.empty() && &entry != m_pCurrentTarget)
        m_pHashForTimers.Remove(entry.Target.Get());
}

void CCScheduler::RemoveUpdate(UpdateList::iterator entry) {
    // The map goes first, since its key is read from the list entry that `erase` destroys.
    m_pHashForUpdates.Remove(entry->Target.Get());
    ListFor(entry->Priority).erase(entry);
}

void CCScheduler::SweepUpdates() {
    for (UpdateList& list : updateLists) {
        for (auto next = list.begin(); next != list.end();) {
            const auto entry = next++;
            if (entry->MarkedForDeletion) RemoveUpdate(entry);
        }
    }
}

}  // namespace ZiDadiva
