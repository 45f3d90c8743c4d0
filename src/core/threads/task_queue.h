#pragma once

#include <map>

#include "base/delegate.h"

namespace RoDurir {

/// Expensive main-thread work, put off until the end of a frame. The smallest priority value runs
/// first, and equals run in the order posted.
class TaskQueue {
public:
    static constexpr int PRIORITY_HIGHEST = 0;
    static constexpr int PRIORITY_NORMAL = 100;
    static constexpr int PRIORITY_LOW = 200;

    /// The job is dropped if `lifeCircleTarget` is missing or destroyed when its turn comes.
    void PostTask(Ref<Object> lifeCircleTarget, const Delegate<>& job,
                  int priority = PRIORITY_NORMAL);
    void ExecuteOneTask();
    /// Runs as many tasks as were queued when it began, so one that posts itself again waits.
    void ExecuteTasks();

private:
    struct Task {
        Ref<Object> engineObj;
        Delegate<> action;
    };

    std::multimap<int, Task> taskList;
};

}  // namespace RoDurir
