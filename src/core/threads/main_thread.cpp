/*
 * Worker closures collect in a mutex-guarded map, one per boot, until RunPosted takes the whole
 * map and runs it unlocked.
 */
#include "core/threads/main_thread.h"

#include <map>
#include <mutex>

#include "base/boot.h"
#include "base/log.h"

namespace main_thread {
namespace {

using Tasks = std::map<TaskId, std::function<void()>>;

struct Posted {
    std::mutex mutex;
    Tasks tasks;
    TaskId lastId = 0;
};

}  // namespace

void Prepare() {
    PerBoot<Posted>();
}

TaskId Post(std::function<void()> task) {
    Posted& posted = PerBoot<Posted>();
    const std::lock_guard lock(posted.mutex);
    // Ids count up from 1, so the map's key order is also the posting order.
    posted.tasks.emplace(++posted.lastId, std::move(task));
    return posted.lastId;
}

void Cancel(TaskId id) {
    Posted& posted = PerBoot<Posted>();
    Tasks::node_type cancelled;  // outlives the lock: dropping a task may post another
    const std::lock_guard lock(posted.mutex);
    cancelled = posted.tasks.extract(id);
}

void RunPosted() {
    Posted& posted = PerBoot<Posted>();
    Tasks batch;
    {
        const std::lock_guard lock(posted.mutex);
        // Swapping under the lock lets a task call Post without deadlock; what it posts lands in
        // the emptied map and waits for the next call.
        batch.swap(posted.tasks);
    }
    try {
        for (const auto& [id, task] : batch) {
            if (task) task();
        }
    } catch (const std::exception& error) {
        logging::Error("TaskInMainThread ERROR:{}", error.what());
    }
}

}  // namespace main_thread
