#pragma once

#include <array>
#include <exception>
#include <list>
#include <vector>

#include "actions/timer.h"
#include "base/ordered_map.h"

namespace ZiDadiva {

constexpr int kCCPrioritySystem = std::numeric_limits<int>::min();
constexpr int kCCPriorityNonSystemMin = kCCPrioritySystem + 1;

/// Once a frame, updates targets in the order of their priority and then runs their timers. It
/// keeps a target alive while that has either. Callbacks may schedule and unschedule anything.
class CCScheduler : public Object {
public:
    using Target = ICCSelectorProtocol;

    /// Returns the selector. If the target already has it, only sets that timer's interval and
    /// returns none. `paused` counts only for a target that has no timers yet.
    Selector ScheduleSelector(const Selector& selector, Target* target, float interval,
                              uint32_t repeat, float delay, bool paused);
    /// A target that is already scheduled keeps its priority and whether it is paused.
    void ScheduleUpdateForTarget(Target* target, int priority, bool paused);

    void UnscheduleSelector(const Selector& selector, const Target* target);
    void UnscheduleUpdateForTarget(const Target* target);
    void UnscheduleAllForTarget(const Target* target);
    void UnscheduleAll() { UnscheduleAllWithMinPriority(kCCPrioritySystem); }
    /// A target with timers goes whatever its priority.
    void UnscheduleAllWithMinPriority(int minPriority);

    void PauseTarget(const Target* target) { SetPaused(target, true); }
    void ResumeTarget(const Target* target) { SetPaused(target, false); }
    bool IsTargetPaused(const Target* target) const;
    std::vector<Ref<Target>> PauseAllTargets();
    /// Pauses all timers too. A target with both timers and an update is listed twice.
    std::vector<Ref<Target>> PauseAllTargetsWithMinPriority(int minPriority);
    void ResumeTargets(const std::vector<Ref<Target>>& targets);

    void Update(float dt);

    float TimeScale = 1;
    /// While it has no handler, what a target's update throws ends the pass.
    Event<const std::exception&> OnUnhandledException;

private:
    struct ListEntry {
        Ptr<ICCSelectorProtocol> Target;
        int Priority = 0;
        bool Paused = false;
        bool MarkedForDeletion = false;
    };
    using UpdateList = std::list<ListEntry>;

    struct HashTimeEntry {
        Ptr<ICCSelectorProtocol> Target;
        bool Paused = false;
        std::vector<Ptr<CCTimer>> Timers;
        int TimerIndex = 0;  // of the timer being run
    };

    UpdateList& ListFor(int priority) { return updateLists[1 + (priority > 0) - (priority < 0)]; }
    void SetPaused(const Target* target, bool paused);
    void RunUpdates(UpdateList& list, float dt);
    void RunTimers(HashTimeEntry& entry, float dt);
    void RemoveTimer(const Ptr<CCTimer>& timer, HashTimeEntry& entry);
    /// The entry whose timers are running stays until they are through.
    void DropIfEmpty(HashTimeEntry& entry);
    void RemoveUpdate(UpdateList::iterator entry);
    void SweepUpdates();

    std::array<UpdateList, 3> updateLists;  // of negative, zero and positive priority
    OrderedMap<const Target*, UpdateList::iterator> m_pHashForUpdates;
    OrderedMap<const Target*, HashTimeEntry> m_pHashForTimers;
    bool m_bUpdateHashLocked = false;
    HashTimeEntry* m_pCurrentTarget = nullptr;
    std::vector<const Target*> snapshot;  // kept so that a pass allocates nothing
};

}  // namespace ZiDadiva
