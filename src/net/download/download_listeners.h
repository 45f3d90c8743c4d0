#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/delegate.h"

namespace RoDurir {

class DownFlagment;

/// What the caller of a download hears: a start once per attempt that has its fragments, progress
/// every period, and an end once the file is in place. Byte counts are of the whole file.
class DownloadListener {
public:
    virtual ~DownloadListener() = default;
    virtual void notifyDownloadStart(int32_t downloaded, int32_t total,
                                     const std::string& text) = 0;
    /// `speed` in KiB a second.
    virtual void notifyDownloadProgress(int32_t downloaded, int32_t total, int32_t speed) = 0;
    virtual void notifyDownloadEnd(int32_t downloaded, int32_t total, const std::string& text) = 0;
};

/// What one worker's loop tells its download. Called on the worker's thread.
class ITask;
class TaskListener {
public:
    virtual ~TaskListener() = default;
    virtual void notifyTaskStart(ITask& task) = 0;
    virtual void notifyFlagmentStart(DownFlagment& flagment) = 0;
    virtual void notifyFlagmentEnd(DownFlagment& flagment) = 0;
    virtual void notifyTaskEnd(ITask& task) = 0;
};

/// The failures that stop a download until the player asks for it again. Called on worker threads.
class ExceptionListener {
public:
    virtual ~ExceptionListener() = default;
    /// There is no room for the file.
    virtual void notifyMemoryFull(int32_t downloaded, int32_t total, const std::string& message,
                                  int64_t usableSpace) = 0;
    /// A web page came instead of the file, as a network's login page does.
    virtual void notifyWebAuth(const std::string& message) = 0;
    /// The download cannot go on; the message is for the player.
    virtual void notifyDownloadError(int32_t downloaded, int32_t total,
                                     const std::string& message) = 0;
};

/// Makes a listener of three callbacks, any of which may be empty. With `RunInMainThread` each
/// notice is handed to the main thread with its values; otherwise it runs where it was sent.
class DownloadListenerWrapper final : public DownloadListener {
public:
    using TextNotice = Delegate<void(int32_t, int32_t, const std::string&)>;
    using ProgressNotice = Delegate<void(int32_t, int32_t, int32_t)>;

    /// On the main thread, since it holds delegates; any thread may then send notices to it.
    DownloadListenerWrapper();

    void setDownloadListenerAction(const TextNotice& start, const ProgressNotice& progress,
                                   const TextNotice& end);

    void notifyDownloadStart(int32_t downloaded, int32_t total, const std::string& text) override;
    void notifyDownloadProgress(int32_t downloaded, int32_t total, int32_t speed) override;
    void notifyDownloadEnd(int32_t downloaded, int32_t total, const std::string& text) override;

    bool RunInMainThread = true;

private:
    struct Callbacks;

    std::shared_ptr<Callbacks> callbacks;  // freed on the main thread
};

}  // namespace RoDurir
