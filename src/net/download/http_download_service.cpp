/*
 * Runs one resumable download from start request to finished file. A start request stores the
 * parameters, then the main thread creates the progress timer and a starter thread; that thread
 * resumes or cuts the fragments and launches the workers. Each worker reports its end here, and
 * the one that finds the download whole runs the end step, which checks the CRC and moves the data
 * file into place. A failure closes the fragment manager and queues a retry dialog, whose button
 * starts a new attempt with the stored parameters. SyncLock guards the handover of the manager and
 * keeps the timer's record writes apart from the end step.
 */
#include "net/download/http_download_service.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "base/log.h"
#include "base/text.h"
#include "core/env/settings.h"
#include "core/framework/system_manager.h"
#include "core/log/diagnostic.h"
#include "core/storage/file_utils.h"
#include "core/threads/proxy_thread.h"
#include "core/timing/countdown_timer.h"
#include "net/download/download_links.h"
#include "net/download/download_task.h"
#include "net/download/flagment_manager.h"
#include "net/download/http_downloader.h"

namespace RoDurir {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
// Caps a requested count only; the count that WorkerCount derives from the fragments is not held
// to it.
constexpr int kMaxWorkers = 8;
constexpr int64_t kMiB = 1024 * 1024;
constexpr int64_t kHeadBytes = 1024;  // hashed again after a mismatch, for the error report

const char* const kNoListText = "网络响应异常,请检查网络后重试。";
const char* const kCrcText = "很遗憾下载出现了异常，验证CRC失败，请重新尝试！";
const char* const kNotInPlaceText = "下载的文件无法保存，请检查存储空间后重试！";

// Wall-clock time in units of 100 ns. Differences divided by kTicksPerSecond give whole seconds,
// so 25,000,000 ticks count as 2 s.
int64_t NowTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The data file could not be given its size: the disk has no room for it.
struct NoRoom : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Makes the folders above `path`, walking its "/" separators, or its backslashes once there are
/// no more of those. A separator at the very start ends the walk.
void CreateAncestors(const std::string& path) {
    // For "a/b/c.bin" the first pass makes "a" and the second "a/b"; the third finds no separator
    // and returns, so the file name itself never becomes a folder.
    size_t at = 0;
    for (;;) {
        size_t separator = path.find('/', at);
        if (separator == std::string::npos) separator = path.find('\\', at);
        if (separator == std::string::npos || separator == 0) return;
        const std::string folder = path.substr(0, separator);
        if (!FileUtils::IsExistsDirectory(folder)) FileUtils::CreateDirectory(folder);
        at = separator + 1;
    }
}

/// Creates the data file at its full size. Space is reserved at once, so that a disk without room
/// for the file says so now rather than at some fragment's write.
void CreateDataFile(const std::string& path, int32_t size) {
    // O_EXCL makes this fail when the file exists, so partial data of an earlier attempt is never
    // given a new size here.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0) throw std::runtime_error(path + ": " + std::strerror(errno));
    // posix_fallocate returns its error number and does not set errno, which is why the checks
    // below look at `reserved`.
    const int reserved = ::posix_fallocate(file, 0, size);
    // A file system that cannot reserve space gets the plain size instead; there a full disk shows
    // up only when a fragment is written.
    const bool sized = reserved == 0 || (reserved == EOPNOTSUPP && ::ftruncate(file, size) == 0);
    ::close(file);
    if (sized) return;
    // The file must go when it has no proper size: createFlagmentManager skips creation once it
    // exists, so the next attempt would take the leftover for a full-sized data file.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    // These three errors end the preparation at once with a request for space, while others are
    // tried again by the loop in Prepare.
    if (reserved == ENOSPC || reserved == EFBIG || reserved == EDQUOT)
        throw NoRoom(path + ": " + std::strerror(reserved));
    throw std::runtime_error(path + ": " + std::strerror(reserved));
}

std::string Hex(uint32_t crc) {
    return fmt::format("{:08X}", crc);
}

}  // namespace

std::vector<std::string> HttpDownloadService::ProxyList() {
    std::vector<std::string> hosts;
    // A setting of "m1, ,m2" yields "m1" and "m2". Blank entries are dropped, since ProxyUrls
    // would otherwise build an address with no host.
    for (const std::string& host : text::Split(Settings::Instance().downloadMirrors, ',')) {
        if (!text::IsBlank(host)) hosts.push_back(text::Trim(host));
    }
    return hosts;
}

/// What lives on the main thread: the timer's carrier and the timer. Freed there too, whichever
/// thread lets go of the service last.
struct HttpDownloadService::MainThreadSide {
    Ref<SceneObject> gameObject;
    Ref<Timer> progressTimer;

    // Call on the main thread. The null left behind is also what OnProgress tests, so a tick that
    // still arrives after the stop does nothing.
    void StopTimer() {
        if (progressTimer) progressTimer->StopTimer();
        progressTimer = nullptr;
    }
};

// The deleter first takes the raw pointer into an owner of its own. On the main thread that owner
// frees it on return; elsewhere the owner moves into an empty posted task, and the object dies
// with that task.
HttpDownloadService::HttpDownloadService()
    : mainSide(new MainThreadSide, [](MainThreadSide* side) {
          // Carried to the main thread, or freed with the queue if it ends first.
          std::shared_ptr<MainThreadSide> owned(side);
          if (!IsMainThread()) main_thread::Post([carried = std::move(owned)] {});
      }) {}

HttpDownloadService::~HttpDownloadService() = default;

void HttpDownloadService::startDownloadService(
    const std::string& url, const std::string& dest, int32_t size, int32_t threadCount,
    const DownloadListenerWrapper::TextNotice& start,
    const DownloadListenerWrapper::ProgressNotice& progress,
    const DownloadListenerWrapper::TextNotice& end, float period, const Ref<SceneObject>& target,
    uint32_t crc) {
    // Packs the three callbacks into one listener, marked for the main thread, and goes on with
    // the other overload. Note that `target` and `period` change places between the two.
    auto wrapper = std::make_shared<DownloadListenerWrapper>();
    wrapper->RunInMainThread = true;
    wrapper->setDownloadListenerAction(start, progress, end);
    startDownloadService(url, dest, size, threadCount, std::move(wrapper), target, period, crc);
}

void HttpDownloadService::startDownloadService(const std::string& url, const std::string& dest,
                                               int32_t size, int32_t threadCount,
                                               std::shared_ptr<DownloadListener> listener,
                                               const Ref<SceneObject>& target, float period,
                                               uint32_t crc) {
    {
        const std::lock_guard lock(SyncLock);
        fileURL = url;
        destPath = dest;
        // Zero and negative sizes become -1, the unknown size. createFlagmentManager later writes
        // the learned size back into this field.
        totalSize = size < 1 ? -1 : size;
        MAX_THREAD_COUNT = threadCount;
        downloadListener = std::move(listener);
        freCallback = period;
        verifyCRC = crc;
        // Set here rather than on the starter thread, since the main thread reads them.
        _proxyUrlList = ProxyUrls(fileURL, ProxyList());
        cfgPath = destPath + cfg_dotName;
        tempPath = destPath + tempFile_dotName;
        // Hashed from the file's own URL and not from the mirror in use, so a record written
        // through one mirror still resumes through another.
        ID_HASH = FlagmentManager::UrlHash(fileURL);
        IDFlag_NotifyRetryDialog =
            "NotifyRetryDialog@HttpDownloadService ID_HASH:" + std::to_string(ID_HASH);
    }
    // Timer and scene object belong to the main thread. The queued start holds a strong reference,
    // so the service lives at least until it has run.
    if (IsMainThread()) {
        mainSide->gameObject = target;
        Start();
    } else {
        // A scene object cannot be carried across threads: the framework root's serves.
        main_thread::Post([self = shared_from_this()] { self->Start(); });
    }
}

void HttpDownloadService::Start() {
    if (!mainSide->gameObject) {
        if (const Ref<SystemManager> root = SystemManager::getInstance())
            mainSide->gameObject = root->Node();
    }
    // The starter thread owns the service while it prepares, which keeps the blocking size request
    // and the disk work off the main thread.
    auto starter = std::make_shared<ProxyThread>();
    starter->runAction = [self = shared_from_this()] { self->Prepare(); };
    starter->start();
    // The repeating timer holds the service weakly; a strong reference would keep it alive for as
    // long as the timer runs.
    const std::weak_ptr<HttpDownloadService> weak = weak_from_this();
    // A restart comes through here again, and the earlier timer has to stop first or two would
    // report progress side by side.
    mainSide->StopTimer();
    mainSide->progressTimer = Timer::StartTimer(mainSide->gameObject, Delegate<>::Unowned([weak] {
                                                    if (const auto self = weak.lock())
                                                        self->OnProgress();
                                                }),
                                                freCallback, /*repeat=*/true);
}

void HttpDownloadService::Prepare() {
    logging::Info("startDownloadService url:{}\ndestPath:{}\n totalSize:{}   MAX_THREAD_COUNT:{}",
                  fileURL, destPath, totalSize, MAX_THREAD_COUNT);
    {
        const std::lock_guard lock(SyncLock);
        // Cleared for the new attempt; left true from an earlier one, it would make notifyTaskEnd
        // return before the end step.
        finished = false;
    }
    CreateAncestors(destPath);
    const std::string url = currentUrl();
    logging::Info("startDownloadService ProxyUrl = {}", url);
    downloadStartTime = NowTicks();

    std::shared_ptr<FlagmentManager> manager;
    // Up to Retry_Times attempts, ending at the first manager. Lack of disk space and a size at
    // the limit leave early, since both need the player to act.
    for (int attempt = 0; attempt < Retry_Times && !manager; ++attempt) {
        try {
            // `totalSize` goes in by reference, so a size learned in a failed attempt is not asked
            // for again in the next one.
            manager = createFlagmentManager(fileURL, destPath, totalSize, kSizeLimit);
        } catch (const NoRoom& error) {
            logging::Error("[ERROR]createFlagmentManager at:{}", error.what());
            // Asks for what is missing: a 300 MiB file with 100 MiB free gives 200 MiB, which
            // NoRoomText shows as 201M.
            notifyMemoryFull(0, 0, NoRoomText(totalSize - UsableSpace(destPath)),
                             UsableSpace(destPath));
            return;
        } catch (const std::exception& error) {
            logging::Error("[ERROR]createFlagmentManager at:{}", error.what());
        }
        if (!manager && totalSize >= kSizeLimit) {
            notifyMemoryFull(0, 0, NoRoomText(int64_t{totalSize} - kSizeLimit), kSizeLimit);
            return;
        }
    }
    if (!manager) {
        logging::Error("[ERROR]FlagmentManager is NULL");
        askRetryDownload(kNoListText, /*switchProxy=*/false);
        return;
    }
    {
        // Published before the first worker starts, because notifyTaskEnd compares a worker's
        // manager with this one and ignores workers whose manager differs.
        const std::lock_guard lock(SyncLock);
        flagMgr = manager;
        totalSizeAllFlagment = manager->getTotalSize();
    }
    // After a resume the count is already above zero here, so the caller's progress can begin
    // where the earlier attempt stopped.
    if (downloadListener)
        downloadListener->notifyDownloadStart(manager->getDownloadedCount(), totalSize, "开始下载");

    const int32_t workers = WorkerCount(MAX_THREAD_COUNT, manager->getFlagmentCount());
    // The workers share one manager and one URL, so a change of mirror takes effect only with the
    // next attempt.
    for (int32_t i = 0; i < workers; ++i)
        DownloadTask::Start(std::make_shared<DownloadTask>(url, tempPath, manager,
                                                           shared_from_this(), shared_from_this()));
}

std::shared_ptr<FlagmentManager> HttpDownloadService::createFlagmentManager(
    const std::string& url, const std::string& destPath, int32_t& totalSize, int32_t limit) {
    // Tries to resume first, then learns the size if need be, makes the data file if it is absent,
    // and cuts new fragments. Null means that the size is unknown or too large; file errors come
    // out as exceptions.
    const std::string cfgPath = destPath + cfg_dotName;
    const std::string tempPath = destPath + tempFile_dotName;
    // Both files are needed: a record without its data file would claim bytes that are not there,
    // and a data file without its record does not tell which bytes are done.
    if (FileUtils::Exists(tempPath) && FileUtils::Exists(cfgPath)) {
        try {
            // The record must cut the file that the server names, or else the data file that
            // was made at the size it named.
            const int64_t named = totalSize > 0
                                      ? totalSize
                                      : static_cast<int64_t>(std::filesystem::file_size(tempPath));
            auto resumed = std::make_shared<FlagmentManager>();
            // The range check comes before the cast, so an oversized data file cannot wrap round
            // to a plausible 32-bit size. A rejected record falls through to a fresh cut.
            if (named <= INT32_MAX &&
                resumed->DeserializeFromFile(cfgPath, FlagmentManager::UrlHash(url),
                                             static_cast<int32_t>(named)))
                return resumed;
        } catch (const std::exception& error) {
            logging::Error("[ERROR]createFlagmentManager at:{}", error.what());
        }
    }
    if (totalSize < 1) {
        // No listener is passed, so a failed size request closes nothing and opens no dialog; the
        // null return leaves the decision to the loop in Prepare.
        totalSize = HttpDownloader().getTotalSizeInNetStream(url, nullptr);
        if (totalSize < 1) {
            logging::Error("HttpDownloadService: GetFileSize Error");
            return nullptr;
        }
    }
    // An existing data file is kept, but the new fragments start at zero, so its contents are
    // fetched again and overwritten.
    if (!FileUtils::Exists(tempPath)) {
        if (totalSize >= limit) return nullptr;
        CreateDataFile(tempPath, totalSize);
    }
    const int32_t flagmentSize = FlagmentManager::FlagmentSizeFor(totalSize);
    auto manager = std::make_shared<FlagmentManager>(totalSize, flagmentSize);
    logging::Info("totalSize:{}  FLAGMENT_SIZE:{}", totalSize, flagmentSize);
    logging::Info("FlagmentManager:{}", manager->getFlagmentCount());
    return manager;
}

std::vector<std::string> HttpDownloadService::ProxyUrls(const std::string& url,
                                                        const std::vector<std::string>& hosts) {
    std::vector<std::string> urls{url};
    const std::string lower = text::ToLower(url.substr(0, 8));
    std::string scheme = "http://";
    std::string rest = url;
    for (const char* known : {"http://", "https://"}) {
        if (lower.rfind(known, 0) == 0) {
            scheme = known;
            rest = url.substr(scheme.size());
        }
    }
    // The original host stays as the first part of the path: file a.bin on host h through mirror m
    // is asked for as m/h/a.bin, under the original scheme.
    for (const std::string& host : hosts) urls.push_back(scheme + host + "/" + rest);
    return urls;
}

int32_t HttpDownloadService::WorkerCount(int32_t requested, int32_t flagments) {
    // A request for 20 workers on 5 fragments gives 8, then 5. With no request, 10 fragments give
    // 3 and 2 give 1. The last step allows no more workers than fragments, so an empty list gets
    // none.
    const int32_t workers =
        requested > 0 ? std::min(requested, kMaxWorkers) : (flagments > 2 ? flagments / 3 : 1);
    return std::min(workers, flagments);
}

std::string HttpDownloadService::NoRoomText(int64_t neededBytes) {
    // Whole MiB plus one, so the figure never falls short of the need: exactly 5 MiB reads 6M, and
    // zero or a negative need reads 1M.
    return "存储空间不足,请清理" + std::to_string(std::max<int64_t>(neededBytes, 0) / kMiB + 1) +
           "M以上，然后重试！";
}

int64_t HttpDownloadService::UsableSpace(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path and is written to the working directory.
    if (folder.empty()) folder = ".";
    struct statvfs info {};
    // A failed query counts as no free space.
    if (::statvfs(folder.c_str(), &info) != 0) return 0;
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize. Both are
    // widened first, so the product does not overflow where they are 32 bits wide.
    return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
}

std::string HttpDownloadService::currentUrl() const {
    if (_proxyUrlList.empty()) return fileURL;
    // The index only grows and the remainder wraps it: with three URLs, index 4 picks the second,
    // and index 3 returns to the file's own URL.
    return _proxyUrlList[static_cast<size_t>(_proxyIndex) % _proxyUrlList.size()];
}

std::shared_ptr<FlagmentManager> HttpDownloadService::Manager() const {
    // Returns a copy made under the lock, so the caller's manager stays alive even if a new
    // attempt replaces flagMgr meanwhile.
    const std::lock_guard lock(SyncLock);
    return flagMgr;
}

void HttpDownloadService::OnProgress() {
    if (!mainSide->progressTimer) return;
    // Under the lock, so that no record is written after the end step has deleted it.
    const std::unique_lock lock(SyncLock);
    const std::shared_ptr<FlagmentManager> manager = flagMgr;
    // No manager exists until Prepare has published one, and a closed one must not have its record
    // written again.
    if (!manager || manager->isClosed()) return;
    // The result is not looked at: after a failed save the download goes on, and the next tick
    // writes the record again.
    manager->SerializeToFile(cfgPath, ID_HASH);
    const int32_t speed = manager->getNetworkSpeed();
    logging::Info("networkSpeed:{}k/s", speed);
    const int32_t downloaded = manager->getDownloadedCount();
    const int32_t total = totalSizeAllFlagment;
    if (downloadListener) downloadListener->notifyDownloadProgress(downloaded, total, speed);
}

void HttpDownloadService::close() {
    // The workers notice the closed flag by themselves; nothing here waits for them, so some may
    // still be ending when this returns.
    if (const std::shared_ptr<FlagmentManager> manager = Manager()) manager->close();
    if (IsMainThread()) {
        mainSide->StopTimer();
    } else {
        main_thread::Post([self = shared_from_this()] { self->mainSide->StopTimer(); });
    }
}

void HttpDownloadService::restartDownloadService(bool switchProxy) {
    // The first two retries keep the URL and the third moves on, as 3 is above 2. A finished
    // fragment resets the count, so slow progress does not cost the current source its place.
    ++_retryTimes;
    if (_retryTimes > 2 || switchProxy) {
        _retryTimes = 0;
        ++_proxyIndex;
    }
    closeRetryDownload();
    // The old manager must be closed before the new start, or its workers would go on writing to
    // the same data file.
    close();
    // Hands the stored values back in. The size may have been learned since, which spares the new
    // attempt the question to the server.
    startDownloadService(fileURL, destPath, totalSize, MAX_THREAD_COUNT, downloadListener,
                         mainSide->gameObject, freCallback, verifyCRC);
}

void HttpDownloadService::notifyTaskStart(ITask&) {}

void HttpDownloadService::notifyFlagmentStart(DownFlagment&) {}

void HttpDownloadService::notifyFlagmentEnd(DownFlagment&) {
    _retryTimes = 0;
}

void HttpDownloadService::notifyTaskEnd(ITask& task) {
    const std::shared_ptr<FlagmentManager> manager = Manager();
    // A worker of an attempt closed since, ending late, does not speak for the current one.
    const auto* ended = dynamic_cast<DownloadTask*>(&task);
    // Bytes missing or fragments still held mean that another worker is at work or a retry is due,
    // so this worker leaves the end step alone.
    if (!manager || (ended && ended->manager() != manager) ||
        manager->getDownloadedCount() < totalSizeAllFlagment ||
        manager->getDownloadingFlagmentCount() > 0)
        return;
    // Two workers ending together can both pass the test above; the flag, checked under the lock,
    // lets just one run the end step.
    const std::lock_guard lock(SyncLock);
    if (finished) return;
    finished = true;
    End();
}

void HttpDownloadService::End() {
    // Runs on a worker's thread with SyncLock held by notifyTaskEnd. The mutex is not recursive,
    // so this method uses flagMgr directly; calling Manager() or close() here would deadlock.
    closeRetryDownload();
    flagMgr->close();
    main_thread::Post([self = shared_from_this()] { self->mainSide->StopTimer(); });
    // Taken before the CRC pass, so that download time and verification time are logged apart.
    downloadEndTime = NowTicks();
    const int32_t downloaded = flagMgr->getDownloadedCount();

    try {
        // Once the record is gone there is nothing to resume from: a retry after one of the
        // failures below fetches the whole file again.
        FileUtils::Delete(cfgPath);
    } catch (const std::exception& error) {
        logging::Error("[ERROR]Delete:{} at:{}", cfgPath, error.what());
    }

    if (verifyCRC != 0) {
        const uint32_t crc = FileUtils::getCRC(tempPath);
        logging::Info("verifyCRC:{}, FileCRC:{}", Hex(verifyCRC), Hex(crc));
        if (crc != verifyCRC) {
            logging::Error("验证CRC失败 verifyCRC:{}, crc:{} tempPath:{}", Hex(verifyCRC), Hex(crc),
                           tempPath);
            // Tells the error report what the file begins with, which helps to distinguish a wrong
            // file from damage further in.
            uint32_t headCrc = 0;
            const int64_t hashed = FileUtils::TryGetCRC(tempPath, headCrc, 0, kHeadBytes);
            logging::Info("下载文件的前{}字节 CRC = {}", hashed, Hex(headCrc));
            Diagnostic::ReportError("crc_mismatch",
                                    fmt::format("[right]={},[wrong]={},[{}]={}", Hex(verifyCRC),
                                                Hex(crc), hashed, Hex(headCrc)));
            try {
                FileUtils::Delete(tempPath);
            } catch (const std::exception& error) {
                logging::Error("[ERROR]Delete:{} at:{}", tempPath, error.what());
            }
            // Moves to the next URL at once, without waiting for the third retry, because this one
            // delivered wrong content.
            askRetryDownload(kCrcText, /*switchProxy=*/true);
            return;
        }
    } else {
        logging::Info("No need to verify CRC!");
    }

    if (tempPath != destPath) {
        try {
            // The old file goes first, so that the move finds its path free. Errors in either step
            // are just logged; the check below decides the outcome.
            FileUtils::Delete(destPath);
        } catch (const std::exception& error) {
            logging::Error("[ERROR]Delete:{} at:{}", destPath, error.what());
        }
        try {
            if (FileUtils::Exists(tempPath)) FileUtils::Move(tempPath, destPath);
        } catch (const std::exception& error) {
            logging::Error("[ERROR]MoveTo:{} at:{}", destPath, error.what());
        }
    }
    // The caller goes on with the file at the destination: without it in place, a stale or missing
    // file would be taken as the new one.
    if (!FileUtils::Exists(destPath) || FileUtils::Exists(tempPath)) {
        logging::Error("download not in place:{}", destPath);
        askRetryDownload(kNotInPlaceText, /*switchProxy=*/false);
        return;
    }
    const int64_t spent = (downloadEndTime - downloadStartTime) / kTicksPerSecond;
    const int64_t verifying = (NowTicks() - downloadEndTime) / kTicksPerSecond;
    logging::Info("下载完成:{}字节，耗费：{}s verifyTime:{}s", totalSizeAllFlagment, spent,
                  verifying);
    if (downloadListener)
        downloadListener->notifyDownloadEnd(downloaded, totalSizeAllFlagment, "下载完成");
}

void HttpDownloadService::askRetryDownload(const std::string& text, bool switchProxy) {
    // Failures may arrive from several workers. The test for an open dialog and its opening run in
    // one main-thread task, so one dialog serves them all. Weak references let the service go
    // while the dialog waits.
    main_thread::Post([weak = weak_from_this(), text, switchProxy] {
        const auto self = weak.lock();
        if (!self || download_links::IsRetryDialogOpen(self->IDFlag_NotifyRetryDialog)) return;
        download_links::ShowRetryDialog(self->IDFlag_NotifyRetryDialog, text,
                                        Delegate<>::Unowned([weak, switchProxy] {
                                            if (const auto service = weak.lock())
                                                service->restartDownloadService(switchProxy);
                                        }));
    });
}

void HttpDownloadService::closeRetryDownload() {
    const auto dispose = [weak = weak_from_this()] {
        if (const auto self = weak.lock())
            download_links::CloseRetryDialog(self->IDFlag_NotifyRetryDialog);
    };
    // On the main thread the dialog closes at once, so restartDownloadService has it gone before
    // the new attempt begins.
    if (IsMainThread()) {
        dispose();
    } else {
        main_thread::Post(dispose);
    }
}

void HttpDownloadService::notifyMemoryFull(int32_t, int32_t, const std::string& message,
                                           int64_t usableSpace) {
    logging::Info("notifyMemoryFull:{} space_usable:{}", message, usableSpace);
    // As in the two notices below, closing comes first, so the other workers stop while the player
    // decides. The record and the data file stay, and the retry resumes from them.
    close();
    askRetryDownload(message, /*switchProxy=*/false);
}

void HttpDownloadService::notifyWebAuth(const std::string& message) {
    logging::Info("notifyWebAuth:{}", message);
    close();
    askRetryDownload(message, /*switchProxy=*/false);
}

void HttpDownloadService::notifyDownloadError(int32_t downloaded, int32_t total,
                                              const std::string& message) {
    logging::Info("notifyDownloadError:{} downloadedCount:{} totalSize:{}", message, downloaded,
                  total);
    close();
    askRetryDownload(message, /*switchProxy=*/false);
}

}  // namespace RoDurir
