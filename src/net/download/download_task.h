#pragma once

#include <memory>
#include <string>

#include "core/threads/task_list.h"

namespace RoDurir {

class ExceptionListener;
class FlagmentManager;
class ProxyThread;
class TaskListener;

/// The loop of one download worker: it takes fragments from the manager and fetches them until
/// none is left or the download is closed. A fragment that fails is retried after a pause; many
/// failures in a row stop the download.
class DownloadTask final : public ITask {
public:
    static constexpr int kFailuresToGiveUp = 16;
    static constexpr int kPauseMs = 1000;

    DownloadTask(std::string fileURL, std::string savePath,
                 std::shared_ptr<FlagmentManager> flagmentManager,
                 std::shared_ptr<TaskListener> taskListener,
                 std::shared_ptr<ExceptionListener> exceptionListener);

    /// Starts the loop on a worker thread of its own, which shutdown ends.
    static void Start(std::shared_ptr<DownloadTask> task);

    void run() override;

    const std::shared_ptr<FlagmentManager>& manager() const { return flagmentManager; }

private:
    const std::string fileURL;
    const std::string savePath;
    const std::shared_ptr<FlagmentManager> flagmentManager;
    const std::shared_ptr<TaskListener> taskListener;
    const std::shared_ptr<ExceptionListener> exceptionListener;
    ProxyThread* thread = nullptr;  // the one that runs the loop, for its pauses
};

}  // namespace RoDurir
