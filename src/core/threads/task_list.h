#pragma once

#include <deque>
#include <memory>
#include <mutex>

namespace RoDurir {

/// A piece of work for a worker thread.
class ITask {
public:
    virtual ~ITask() = default;
    virtual void run() = 0;
};

/// A worker's tasks, in order. Any thread may change it; tasks run outside its lock.
class TaskList {
public:
    int count() const;
    void add(std::shared_ptr<ITask> task);
    void remove(const std::shared_ptr<ITask>& task);
    void clear();

    /// Runs the first task, which stays listed until it returns. False when there is none.
    bool execute();

private:
    mutable std::mutex mutex;
    std::deque<std::shared_ptr<ITask>> tasks;
};

}  // namespace RoDurir
