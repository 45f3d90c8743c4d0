#include "core/threads/proxy_thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <list>
#include <utility>

#include "base/boot.h"
#include "base/log.h"
#include "core/env/settings.h"
#include "core/threads/main_thread.h"
#include "engine/loop/time.h"

namespace RoDurir {
namespace {

constexpr int kNicenessPerPriority = 5;

/// The threads of this boot.
class Workers {
public:
    Workers() {
        // State that workers read has to be made here, on the main thread.
        main_thread::Prepare();
        Settings::Instance();
        Time::RealClock();
        boot::AtShutdown(boot::Stage::JoinThreads, [this] { JoinAll(); });
    }

    int NextId() { return ++lastId; }

    void Launch(const std::shared_ptr<ProxyThread>& proxy, std::function<void()> body) {
        const std::lock_guard lock(mutex);
        running.remove_if([](const Worker& worker) {
            return worker.thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        // The body is dropped on its own thread, so a finished worker holds nothing alive.
        running.push_back(
            {proxy, std::async(std::launch::async, [body = std::move(body)]() mutable {
                 std::exchange(body, nullptr)();
             })});
    }

private:
    struct Worker {
        std::weak_ptr<ProxyThread> proxy;
        std::future<void> thread;  // its destructor joins
    };

    void JoinAll() {
        // A worker may start another while it ends.
        for (std::list<Worker> ending = Take(); !ending.empty(); ending = Take()) {
            for (const Worker& worker : ending) {
                if (const auto proxy = worker.proxy.lock()) {
                    proxy->getTaskList().clear();
                    proxy->abort();
                }
            }
            ending.clear();
        }
    }

    std::list<Worker> Take() {
        const std::lock_guard lock(mutex);
        return std::exchange(running, {});
    }

    std::mutex mutex;
    std::list<Worker> running;
    std::atomic<int> lastId = 1;  // 1 is the main thread
};

}  // namespace

void ProxyThread::start() {
    const std::shared_ptr<ProxyThread> self = shared_from_this();
    if (active.exchange(true)) return;
    Workers& workers = PerBoot<Workers>();
    const int id = threadId = workers.NextId();
    workers.Launch(self, [self, id] { self->ThreadProc(id); });
}

void ProxyThread::abort() {
    stop();
    notify();
}

void ProxyThread::setPriority(int priority) {
    threadPriority = priority;
    ApplyPriority();
}

void ProxyThread::wait() {
    std::unique_lock lock(signalMutex);
    signalEvent.wait(lock, [this] { return signalled; });
    signalled = false;
}

void ProxyThread::wait(int millisecondsTimeout) {
    std::unique_lock lock(signalMutex);
    signalEvent.wait_for(lock, std::chrono::milliseconds(millisecondsTimeout),
                         [this] { return signalled; });
    signalled = false;
}

void ProxyThread::notify() {
    const std::lock_guard lock(signalMutex);
    signalled = true;
    signalEvent.notify_one();
}

void ProxyThread::ThreadProc(int id) {
    systemThreadId = gettid();
    ApplyPriority();
    // What the work lets escape is logged here: escaping the thread it would end the whole game,
    // and the proxy would stay active with nobody left to run it.
    try {
        run();
        if (runAction) runAction();
        while (taskList.execute()) {
        }
    } catch (const std::exception& error) {
        logging::Error("ProxyThread {}: {}", TagName, error.what());
    }
    // After a stop and a new start, the proxy belongs to the newer thread.
    if (threadId == id) {
        systemThreadId = 0;
        stop();
    }
}

void ProxyThread::ApplyPriority() const {
    if (const int thread = systemThreadId; thread != 0 && threadPriority >= kLowest) {
        setpriority(PRIO_PROCESS, thread, (kNormal - threadPriority) * kNicenessPerPriority);
    }
}

}  // namespace RoDurir
