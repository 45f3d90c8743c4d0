/*
 * Runs one download worker. Start puts the task on its own thread, where run takes a fragment from
 * the shared manager, has HttpDownloader fetch it, gives it back and tells the listener. Closing
 * the manager, as abort does, is what ends the loop early.
 */
#include "net/download/download_task.h"

#include "base/log.h"
#include "core/threads/proxy_thread.h"
#include "net/download/download_listeners.h"
#include "net/download/flagment_manager.h"
#include "net/download/http_downloader.h"

namespace RoDurir {
namespace {

/// Shutdown aborts every worker: closing the download ends this one's loop and fetch too.
class DownloadThread final : public ProxyThread {
public:
    DownloadThread(std::shared_ptr<DownloadTask> task, std::shared_ptr<FlagmentManager> manager)
        : task(std::move(task)), manager(std::move(manager)) {}

    // The manager is closed before the base class aborts, so a loop that comes round after that
    // finds the download closed and takes no further fragment.
    void abort() override {
        manager->close();
        ProxyThread::abort();
    }

private:
    void run() override { task->run(); }

    const std::shared_ptr<DownloadTask> task;
    const std::shared_ptr<FlagmentManager> manager;
};

}  // namespace

DownloadTask::DownloadTask(std::string fileURL, std::string savePath,
                           std::shared_ptr<FlagmentManager> flagmentManager,
                           std::shared_ptr<TaskListener> taskListener,
                           std::shared_ptr<ExceptionListener> exceptionListener)
    : fileURL(std::move(fileURL)),
      savePath(std::move(savePath)),
      flagmentManager(std::move(flagmentManager)),
      taskListener(std::move(taskListener)),
      exceptionListener(std::move(exceptionListener)) {}

void DownloadTask::Start(std::shared_ptr<DownloadTask> task) {
    auto worker = std::make_shared<DownloadThread>(task, task->flagmentManager);
    // Set before the thread starts, because run reads it for its pauses. It is a plain pointer,
    // since the worker already owns the task and a shared one would make a cycle.
    task->thread = worker.get();
    worker->start();
}

void DownloadTask::run() {
    if (taskListener) taskListener->notifyTaskStart(*this);
    int failures = 0;
    while (!flagmentManager->isClosed()) {
        // Null means that nothing is left to take, though other workers may still hold fragments.
        // If one of them fails, its own worker comes round and can take it again, so this one may
        // leave.
        DownFlagment* flagment = flagmentManager->fetchNextFlagment();
        if (!flagment) {
            logging::Info("task over, ready exit!");
            break;
        }
        if (taskListener) taskListener->notifyFlagmentStart(*flagment);
        logging::Info("start a flagment task");
        bool fetched = false;
        try {
            fetched = HttpDownloader().startDownloadFile(fileURL, savePath, *flagment,
                                                         *flagmentManager, exceptionListener.get());
        } catch (const std::exception& error) {
            logging::Error("[ERROR]startDownloadFile {}", error.what());
        }
        // Given back on success, failure and exception alike; a fragment kept here would never be
        // handed out again.
        flagmentManager->releaseFlagment(flagment);
        if (fetched) {
            failures = 0;
            if (taskListener) taskListener->notifyFlagmentEnd(*flagment);
            continue;
        }
        ++failures;
        // Failures count in a row across fragments, and one success resets them. From the
        // sixteenth on, the listener is told and the pause is skipped; the loop itself goes on
        // until the manager is closed.
        if (failures >= kFailuresToGiveUp && exceptionListener) {
            exceptionListener->notifyDownloadError(0, 0, "网络多次异常，请重试！");
            continue;
        }
        logging::Info("DownloadTask run retryTime:{},sleep time:{}", failures, kPauseMs);
        if (thread) thread->wait(kPauseMs);
    }
    if (taskListener) taskListener->notifyTaskEnd(*this);
}

}  // namespace RoDurir
