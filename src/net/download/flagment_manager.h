#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>

namespace RoDurir {

/// One byte range of a download, fetched by one worker at a time. Its count grows only by the
/// worker that holds it, after the bytes are written and flushed.
class DownFlagment {
public:
    DownFlagment(int32_t index, int32_t size, int32_t start, int32_t end, int32_t downloaded = 0)
        : mFlagmentIndex(index),
          mFlagmentSizeTotal(size),
          mStartRange(start),
          mEndRange(end),
          mDownloadedCount(downloaded) {}

    int32_t getDownloadCount() const { return mDownloadedCount; }
    void addDownloadCount(int32_t count) { mDownloadedCount += count; }
    bool isComplete() const { return mDownloadedCount == mFlagmentSizeTotal; }

    const int32_t mFlagmentIndex;
    const int32_t mFlagmentSizeTotal;
    const int32_t mStartRange;
    const int32_t mEndRange;  // inclusive

private:
    friend class FlagmentManager;

    std::atomic<int32_t> mDownloadedCount;
    bool Downloading = false;  // under the manager's lock
};

/// The fragments of one download and their resume record. Workers take fragments from it under
/// its lock; the counts are read without it, so a record may lag the data file but never leads it.
class FlagmentManager {
public:
    /// An empty list, to be filled by `DeserializeFromFile`.
    FlagmentManager() = default;
    /// Cuts `fileSize` bytes into fragments of `flagmentSize`; a size below 1 gives none.
    FlagmentManager(int32_t fileSize, int32_t flagmentSize);

    /// The fragment size for a file of `totalSize` bytes.
    static int32_t FlagmentSizeFor(int32_t totalSize);

    int32_t getFlagmentCount() const { return static_cast<int32_t>(flagList.size()); }
    /// Null when `index` is outside the list.
    DownFlagment* getFlagmentAt(int32_t index);

    /// The first fragment that nobody holds and that is not complete, now held by the caller; null
    /// when there is none or the manager is closed. In time of the logarithm of the count.
    DownFlagment* fetchNextFlagment();
    void releaseFlagment(DownFlagment* flagment);
    int32_t getDownloadingFlagmentCount();

    int32_t getDownloadedCount() const;
    int32_t getTotalSize() const;
    /// KiB a second, measured at most once a second.
    int32_t getNetworkSpeed();

    void close() { Exit = true; }
    bool isClosed() const { return Exit; }

    bool SerializeToFile(const std::string& path, int32_t urlHash) const;
    /// Fills an empty manager. False for a record that is missing, short, of another URL, whose
    /// fragments are not those that a download of `fileSize` bytes is cut into (each one a ranged
    /// request, a record of a million one-byte fragments would ask a million), or whose count lies
    /// outside its fragment; the manager is then left empty.
    bool DeserializeFromFile(const std::string& path, int32_t urlHash, int32_t fileSize);

    /// The hash of a URL that the record and the retry dialog carry.
    static int32_t UrlHash(const std::string& url);

private:
    std::atomic<bool> Exit = false;
    std::deque<DownFlagment> flagList;  // a deque, so that fragments never move; by index
    std::mutex lock;
    // Under the lock: fragments before the cursor were handed out once, and those of them given
    // back unfinished wait in `returned`, so that no fetch walks the list again.
    size_t cursor = 0;
    std::set<int32_t> returned;
    int32_t held = 0;

    std::mutex speedLock;  // the progress timer and a test may both measure
    int32_t lastDownloadedCount = 0;
    int64_t lastCountTime = 0;  // 100 ns ticks; 0 = never measured
    int32_t lastNetworkSpeed = 0;
};

}  // namespace RoDurir
