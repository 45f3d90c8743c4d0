#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/threads/task_list.h"

namespace RoDurir {

/// A worker thread: it does `run`, then `runAction`, then its task list, and ends.
/// Make it with std::make_shared; the running thread keeps it alive. Shutdown aborts and joins
/// every worker, so a long loop must look at `isActive`.
class ProxyThread : public std::enable_shared_from_this<ProxyThread> {
public:
    enum Priority { kPlatformDefault = -1, kLowest, kBelowNormal, kNormal, kAboveNormal, kHighest };

    virtual ~ProxyThread() = default;

    /// Does nothing while it is active. Only the main thread and other proxies may call it.
    void start();
    /// Asks the worker to end, without waking it or waiting for it.
    void stop() { active = false; }
    /// Stops and wakes the worker. A subclass that blocks on anything else unblocks it here too.
    virtual void abort();
    /// Best effort: raising a priority takes a privilege that players seldom have.
    void setPriority(int priority);

    /// Sleeps until `notify`. One signal sent while nobody waits is kept for the next wait.
    void wait();
    void wait(int millisecondsTimeout);
    void notify();

    bool isActive() const { return active; }
    int ThreadID() const { return threadId; }
    TaskList& getTaskList() { return taskList; }

    // Set these before `start`. The tags are the owner's, for its log lines.
    std::function<void()> runAction;
    int TagID = 0;
    std::string TagName;

protected:
    virtual void run() {}

private:
    void ThreadProc(int id);
    void ApplyPriority() const;

    std::atomic<bool> active = false;
    std::atomic<int> threadId = 0;
    std::atomic<int> systemThreadId = 0;
    std::atomic<int> threadPriority = kPlatformDefault;
    TaskList taskList;

    std::mutex signalMutex;
    std::condition_variable signalEvent;
    bool signalled = false;
};

}  // namespace RoDurir
