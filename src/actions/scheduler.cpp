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
    timerEntries.TryAdd(target, {target, paused});
    std::vector<Ptr<CCTimer>>& timers = timerEntries.At(target).timers;
    if (const Ptr<CCTimer> timer = FindTimer(timers, selector)) {
        timer->SetInterval(interval);
        return nullptr;
    }
    timers.push_back(New<CCTimer>(selector, interval, repeat, delay, target));
    return selector;
}

void CCScheduler::ScheduleUpdateForTarget(Target* target, int priority, bool paused) {
    if (!target) ThrowEmptyAccess();
    if (const auto* entry = updates.Find(target)) {
        (*entry)->markedForDeletion = false;
        return;
    }
    UpdateList& list = ListFor(priority);
    const auto later = std::find_if(list.begin(), list.end(), [&](const ListEntry& entry) {
        return entry.priority > priority;
    });
    updates.Add(target, list.insert(later, {target, priority, paused}));
}

void CCScheduler::UnscheduleSelector(const Selector& selector, const Target* target) {
    HashTimeEntry* entry = timerEntries.Find(target);
    if (entry && selector) RemoveTimer(FindTimer(entry->timers, selector), *entry);
}

void CCScheduler::UnscheduleUpdateForTarget(const Target* target) {
    const auto* entry = updates.Find(target);
    if (!entry) return;
    if (inPass) {
        (*entry)->markedForDeletion = true;
    } else {
        RemoveUpdate(*entry);
    }
}

void CCScheduler::UnscheduleAllForTarget(const Target* target) {
    if (HashTimeEntry* entry = timerEntries.Find(target)) {
        entry->timers.clear();
        DropIfEmpty(*entry);
    }
    UnscheduleUpdateForTarget(target);
}

void CCScheduler::UnscheduleAllWithMinPriority(int minPriority) {
    for (const Target* target : timerEntries.Keys()) UnscheduleAllForTarget(target);
    for (const auto entry : updates.Values()) {
        if (entry->priority >= minPriority) UnscheduleUpdateForTarget(entry->target.Get());
    }
}

bool CCScheduler::IsTargetPaused(const Target* target) const {
    if (const HashTimeEntry* entry = timerEntries.Find(target)) return entry->paused;
    const auto* entry = updates.Find(target);
    return entry && (*entry)->paused;
}

std::vector<Ref<CCScheduler::Target>> CCScheduler::PauseAllTargets() {
    return PauseAllTargetsWithMinPriority(kCCPrioritySystem);
}

std::vector<Ref<CCScheduler::Target>> CCScheduler::PauseAllTargetsWithMinPriority(int minPriority) {
    std::vector<Ref<Target>> paused;
    const auto pause = [&](auto& entry) {
        entry.paused = true;
        paused.emplace_back(entry.target);
    };
    for (auto& [target, entry] : timerEntries) pause(entry);
    for (UpdateList& list : updateLists) {
        for (ListEntry& entry : list) {
            if (entry.priority >= minPriority) pause(entry);
        }
    }
    return paused;
}

void CCScheduler::ResumeTargets(const std::vector<Ref<Target>>& targets) {
    for (const Ref<Target>& target : targets) ResumeTarget(target.Get());
}

void CCScheduler::Update(float dt) {
    dt *= TimeScale;
    inPass = true;
    const ScopeExit pass([this] {
        inPass = false;
        running = nullptr;
    });
    for (UpdateList& list : updateLists) RunUpdates(list, dt);

    snapshot.clear();
    for (const auto& [target, entry] : timerEntries) snapshot.push_back(target);
    for (const Target* target : snapshot) {
        HashTimeEntry* entry = timerEntries.Find(target);
        if (entry && !entry->paused) RunTimers(*entry, dt);
    }
    SweepUpdates();
}

void CCScheduler::SetPaused(const Target* target, bool paused) {
    if (HashTimeEntry* entry = timerEntries.Find(target)) entry->paused = paused;
    if (const auto* entry = updates.Find(target)) (*entry)->paused = paused;
}

void CCScheduler::RunUpdates(UpdateList& list, float dt) {
    for (auto next = list.begin(); next != list.end();) {
        const ListEntry& entry = *next++;
        if (entry.paused || entry.markedForDeletion) continue;
        try {
            entry.target->Update(dt);
        } catch (const std::exception& error) {
            if (OnUnhandledException.Empty()) throw;
            OnUnhandledException(error);
        }
    }
}

void CCScheduler::RunTimers(HashTimeEntry& entry, float dt) {
    running = &entry;
    for (entry.index = 0; entry.index < CountOf(entry.timers); ++entry.index) {
        const Ptr<CCTimer> timer = entry.timers[entry.index];
        timer->Update(dt);
        // By identity: the selector may have scheduled itself afresh.
        if (timer->IsSpent()) RemoveTimer(timer, entry);
    }
    running = nullptr;
    DropIfEmpty(entry);
}

void CCScheduler::RemoveTimer(const Ptr<CCTimer>& timer, HashTimeEntry& entry) {
    const auto found = std::find(entry.timers.begin(), entry.timers.end(), timer);
    if (found == entry.timers.end()) return;
    if (found - entry.timers.begin() <= entry.index) --entry.index;
    entry.timers.erase(found);
    DropIfEmpty(entry);
}

void CCScheduler::DropIfEmpty(HashTimeEntry& entry) {
    if (entry.timers.empty() && &entry != running) timerEntries.Remove(entry.target.Get());
}

void CCScheduler::RemoveUpdate(UpdateList::iterator entry) {
    updates.Remove(entry->target.Get());
    ListFor(entry->priority).erase(entry);
}

void CCScheduler::SweepUpdates() {
    for (UpdateList& list : updateLists) {
        for (auto next = list.begin(); next != list.end();) {
            const auto entry = next++;
            if (entry->markedForDeletion) RemoveUpdate(entry);
        }
    }
}

}  // namespace ZiDadiva
