/*
 * A mutex-guarded deque whose lock covers each change to the list but not the run of a task.
 */
#include "core/threads/task_list.h"

#include <algorithm>

namespace RoDurir {

int TaskList::count() const {
    const std::lock_guard lock(mutex);
    return static_cast<int>(tasks.size());
}

void TaskList::add(std::shared_ptr<ITask> task) {
    const std::lock_guard lock(mutex);
    if (task) tasks.push_back(std::move(task));
}

void TaskList::remove(const std::shared_ptr<ITask>& task) {
    const std::lock_guard lock(mutex);
    const auto found = std::find(tasks.begin(), tasks.end(), task);
    if (found != tasks.end()) tasks.erase(found);
}

void TaskList::clear() {
    const std::lock_guard lock(mutex);
    tasks.clear();
}

bool TaskList::execute() {
    std::shared_ptr<ITask> first;
    {
        const std::lock_guard lock(mutex);
        if (tasks.empty()) return false;
        // The copied pointer keeps the task alive if another thread clears the list during the
        // run.
        first = tasks.front();
    }
    first->run();
    // Searches by pointer instead of popping the front, which may be another task by now.
    remove(first);
    return true;
}

}  // namespace RoDurir
