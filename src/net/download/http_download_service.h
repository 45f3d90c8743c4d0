#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "net/download/download_listeners.h"

class SceneObject;

namespace RoDurir {

class FlagmentManager;

/// One resumable download of one file from one URL to one path, by several worker threads. Its
/// caller hears start, progress and end on the main thread; a failure never reaches the caller but
/// stops the attempt and asks the player, in a dialog with one button, to try again, which resumes
/// from the resume record beside the file and, after repeated failures, goes through a mirror.
///
/// Make it with std::make_shared, one for each file, and keep it until its end notice.
class HttpDownloadService final : public TaskListener,
                                  public ExceptionListener,
                                  public std::enable_shared_from_this<HttpDownloadService> {
public:
    /// The hosts of the mirrors, tried in turn after the file's own URL, from the settings.
    static std::vector<std::string> ProxyList();
    static constexpr const char* cfg_dotName = ".ccfg";
    static constexpr const char* tempFile_dotName = ".ctmp";
    /// Sizes from here on do not fit the resume record's counts.
    static constexpr int32_t kSizeLimit = 2'147'432'447;

    HttpDownloadService();
    ~HttpDownloadService() override;

    /// `totalSize` below 1 asks the server; `threadCount` below 1 chooses by the fragments; a CRC
    /// of 0 is not checked. Any thread: away from the main thread the start is queued there.
    void startDownloadService(const std::string& url, const std::string& dest, int32_t totalSize,
                              int32_t threadCount, const DownloadListenerWrapper::TextNotice& start,
                              const DownloadListenerWrapper::ProgressNotice& progress,
                              const DownloadListenerWrapper::TextNotice& end, float period,
                              const Ref<SceneObject>& target, uint32_t crc);
    void startDownloadService(const std::string& url, const std::string& dest, int32_t totalSize,
                              int32_t threadCount, std::shared_ptr<DownloadListener> listener,
                              const Ref<SceneObject>& target, float period, uint32_t crc);

    /// Stops the current attempt: its workers end at their next read, its progress stops.
    void close();
    /// The retry dialog's button: a new attempt, through the next URL when `switchProxy` or after
    /// three retries in which no fragment ended.
    void restartDownloadService(bool switchProxy);

    /// The URL that the current attempt fetches.
    std::string currentUrl() const;
    int32_t urlHash() const { return ID_HASH; }

    void notifyTaskStart(ITask& task) override;
    void notifyFlagmentStart(DownFlagment& flagment) override;
    void notifyFlagmentEnd(DownFlagment& flagment) override;
    void notifyTaskEnd(ITask& task) override;
    void notifyMemoryFull(int32_t downloaded, int32_t total, const std::string& message,
                          int64_t usableSpace) override;
    void notifyWebAuth(const std::string& message) override;
    void notifyDownloadError(int32_t downloaded, int32_t total,
                             const std::string& message) override;

    /// The create-or-resume step: the fragments from the resume record, or cut afresh; null when
    /// the size cannot be learned or reaches `limit`. `totalSize` below 1 is asked of the server.
    static std::shared_ptr<FlagmentManager> createFlagmentManager(const std::string& url,
                                                                  const std::string& destPath,
                                                                  int32_t& totalSize,
                                                                  int32_t limit);

    /// The workers for a requested count and a number of fragments.
    static int32_t WorkerCount(int32_t requested, int32_t flagments);
    /// The file URL, then its form through each mirror host.
    static std::vector<std::string> ProxyUrls(const std::string& url,
                                              const std::vector<std::string>& hosts);

    /// The text that asks for room for `neededBytes` more.
    static std::string NoRoomText(int64_t neededBytes);
    /// Free bytes where `path` would be written.
    static int64_t UsableSpace(const std::string& path);

private:
    struct MainThreadSide;

    void Start();
    void Prepare();
    void OnProgress();
    void End();
    void askRetryDownload(const std::string& text, bool switchProxy);
    void closeRetryDownload();
    std::shared_ptr<FlagmentManager> Manager() const;

    int32_t ID_HASH = 0;
    std::string fileURL;
    std::string destPath;
    int32_t totalSize = -1;
    int32_t MAX_THREAD_COUNT = 4;
    std::shared_ptr<DownloadListener> downloadListener;
    float freCallback = 1.0f;
    uint32_t verifyCRC = 0;
    int32_t Retry_Times = 3;
    int32_t totalSizeAllFlagment = 0;
    int64_t downloadStartTime = 0;
    int64_t downloadEndTime = 0;
    std::string cfgPath;
    std::string tempPath;
    std::string IDFlag_NotifyRetryDialog;
    bool finished = false;
    std::atomic<int32_t> _retryTimes = 0;  // cleared by the workers
    int32_t _proxyIndex = 0;
    std::vector<std::string> _proxyUrlList;

    mutable std::mutex SyncLock;  // the end step, and the manager's handle between threads
    std::shared_ptr<FlagmentManager> flagMgr;
    std::shared_ptr<MainThreadSide>
        mainSide;  // the scene object and timer; freed on the main thread
};

}  // namespace RoDurir
