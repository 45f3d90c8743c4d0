/*
 * Jobs wait in a multimap keyed by priority, and each leaves it before running.
 */
#include "core/threads/task_queue.h"

namespace RoDurir {

void TaskQueue::PostTask(Ref<Object> lifeCircleTarget, const Delegate<>& job, int priority) {
    taskList.emplace(priority, Task{std::move(lifeCircleTarget), job});
}

void TaskQueue::ExecuteOneTask() {
    if (taskList.empty()) return;
    // Owning the extracted task lets its job post more work meanwhile.
    const Task task = taskList.extract(taskList.begin()).mapped();
    if (task.engineObj) task.action();
}

void TaskQueue::ExecuteTasks() {
    for (size_t left = taskList.size(); left > 0; --left) ExecuteOneTask();
}

}  // namespace RoDurir
