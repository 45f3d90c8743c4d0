/*
 * Cuts a file of known size into byte ranges, hands them out to download workers and keeps a
 * record on disk from which a later run can resume. Workers take fragments with fetchNextFlagment
 * and return them with releaseFlagment, both under one lock. Progress is summed from the
 * fragments' own counts, and the speed is measured under a second lock. A saved record is accepted
 * only if its URL hash and its ranges match how this download would be cut.
 */
#include "net/download/flagment_manager.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "base/log.h"
#include "base/text.h"

namespace RoDurir {
namespace {

constexpr int32_t kRecordVersion = 2;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int kHeaderBytes = 12;
constexpr int kFlagmentBytes = 20;

// The steady clock does not jump when the device's time is changed, so differences between two
// readings can be trusted as elapsed time.
int64_t NowTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Lowest byte first, whatever the machine's own order: 258 is written as 02 01 00 00. GetInt reads
// the same layout back.
void PutInt(std::string& bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(bits >> shift));
}

// The caller must make sure that four bytes exist at `at`. The cast to unsigned char keeps a byte
// such as 0xFE from spreading its sign over the higher bits.
int32_t GetInt(const std::string& bytes, size_t at) {
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return static_cast<int32_t>(bits);
}

// Worked in double because downloaded * 100 would overflow an int32_t from about 21 MB on.
int Percent(int32_t downloaded, int32_t total) {
    return total > 0 ? static_cast<int>(static_cast<double>(downloaded) * 100 / total) : 0;
}

}  // namespace

// A size below 1 leaves the list empty. The count is rounded up without adding the two sizes,
// which could overflow: 10 bytes in pieces of 4 give 9 / 4 + 1 = 3 fragments, 0-3, 4-7 and 8-9.
// The end of each range is inclusive, and the last fragment takes what remains.
FlagmentManager::FlagmentManager(int32_t fileSize, int32_t flagmentSize) {
    if (fileSize < 1 || flagmentSize < 1) return;
    const int32_t count = (fileSize - 1) / flagmentSize + 1;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t start = i * flagmentSize;
        const int32_t size = std::min(flagmentSize, fileSize - start);
        flagList.emplace_back(i, size, start, start + size - 1);
    }
}

// The limits are exclusive: exactly 100 MiB is cut into 25 pieces of 4 MiB, and one byte more
// moves to pieces of 8 MiB. DeserializeFromFile cuts by this same rule, so changing it makes it
// refuse saved records whose ranges no longer agree.
int32_t FlagmentManager::FlagmentSizeFor(int32_t totalSize) {
    constexpr int32_t kMiB = 1024 * 1024;
    if (totalSize > 100 * kMiB) return 8 * kMiB;
    if (totalSize > 40 * kMiB) return 4 * kMiB;
    if (totalSize > 10 * kMiB) return 2 * kMiB;
    if (totalSize > 4 * kMiB) return kMiB;
    return std::min(totalSize, 512 * 1024);
}

DownFlagment* FlagmentManager::getFlagmentAt(int32_t index) {
    if (index < 0 || index >= getFlagmentCount()) return nullptr;
    return &flagList[static_cast<size_t>(index)];
}

// The pointer leads into flagList, so the list must not be replaced while a worker holds one. Null
// means closed or nothing left to take.
DownFlagment* FlagmentManager::fetchNextFlagment() {
    if (Exit) return nullptr;
    const std::lock_guard guard(lock);
    const auto take = [this](DownFlagment& flagment) {
        flagment.Downloading = true;
        ++held;
        return &flagment;
    };
    // A fragment given back lies before the cursor, so it comes first.
    while (!returned.empty()) {
        DownFlagment& flagment = flagList[static_cast<size_t>(*returned.begin())];
        returned.erase(returned.begin());
        if (!flagment.isComplete()) return take(flagment);
    }
    while (cursor < flagList.size()) {
        DownFlagment& flagment = flagList[cursor++];
        // Fragments restored as complete from a record are passed over here.
        if (!flagment.isComplete()) return take(flagment);
    }
    return nullptr;
}

void FlagmentManager::releaseFlagment(DownFlagment* flagment) {
    if (!flagment) return;
    const std::lock_guard guard(lock);
    // A fragment that is not out is ignored, so that giving it back twice in a row cannot lower
    // the count twice.
    if (!flagment->Downloading) return;
    flagment->Downloading = false;
    --held;
    if (!flagment->isComplete()) returned.insert(flagment->mFlagmentIndex);
}

int32_t FlagmentManager::getDownloadingFlagmentCount() {
    const std::lock_guard guard(lock);
    return held;
}

// Takes no lock and adds up counts that workers may be raising meanwhile, so the result is a
// moment's estimate. The sum fits an int32_t because the fragments together are no larger than the
// file.
int32_t FlagmentManager::getDownloadedCount() const {
    int64_t sum = 0;
    for (const DownFlagment& flagment : flagList) sum += flagment.getDownloadCount();
    return static_cast<int32_t>(sum);
}

int32_t FlagmentManager::getTotalSize() const {
    int64_t sum = 0;
    for (const DownFlagment& flagment : flagList) sum += flagment.mFlagmentSizeTotal;
    return static_cast<int32_t>(sum);
}

int32_t FlagmentManager::getNetworkSpeed() {
    const std::lock_guard guard(speedLock);
    const int64_t now = NowTicks();
    const int32_t downloaded = getDownloadedCount();
    // Zero means no measurement yet: the first call only sets the starting point.
    if (lastCountTime == 0) {
        lastDownloadedCount = downloaded;
        lastCountTime = now;
        return 0;
    }
    // Calls less than a second after the last measurement get its result again. Otherwise
    // 3,072,000 bytes in 1.5 seconds make 3000 KiB / 1.5 = 2000.
    if (now - lastCountTime < kTicksPerSecond) return lastNetworkSpeed;
    const float seconds = static_cast<float>(now - lastCountTime) / kTicksPerSecond;
    const int32_t kib = (downloaded - lastDownloadedCount) / 1024;
    lastNetworkSpeed = static_cast<int32_t>(static_cast<float>(kib) / seconds);
    lastDownloadedCount = downloaded;
    lastCountTime = now;
    return lastNetworkSpeed;
}

bool FlagmentManager::SerializeToFile(const std::string& path, int32_t urlHash) const {
    std::string record;
    record.reserve(kHeaderBytes + kFlagmentBytes * flagList.size());
    PutInt(record, kRecordVersion);
    PutInt(record, urlHash);
    PutInt(record, getFlagmentCount());
    int32_t downloaded = 0;
    for (const DownFlagment& flagment : flagList) {
        // Read once, so that the logged sum agrees with the counts written even while workers go
        // on.
        const int32_t count = flagment.getDownloadCount();
        downloaded += count;
        for (int32_t value : {flagment.mFlagmentIndex, flagment.mFlagmentSizeTotal,
                              flagment.mStartRange, flagment.mEndRange, count})
            PutInt(record, value);
    }
    // Written over the old record without cutting it: a reader stops at its own count.
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (!file) file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(record.data(), 1, record.size(), file) == record.size();
    // Closing flushes what is still buffered, so a full disk may show up only here.
    if (file && std::fclose(file) != 0) written = false;
    if (!written) {
        logging::Error("[ERROR]SerializeToFile path:{} exception:{}", path, std::strerror(errno));
        return false;
    }
    int64_t total = 0;
    for (const DownFlagment& flagment : flagList) total += flagment.mFlagmentSizeTotal;
    logging::Info("SerializeToFile DownloadCount:{} ({}%)", downloaded,
                  Percent(downloaded, static_cast<int32_t>(total)));
    return true;
}

// Works without the lock and leaves the cursor alone, so call it before any fragment is handed
// out. On failure the present list stays as it was.
bool FlagmentManager::DeserializeFromFile(const std::string& path, int32_t urlHash,
                                          int32_t fileSize) {
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) throw std::runtime_error("cannot open the file");
        const std::string bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
        if (bytes.size() < kHeaderBytes) throw std::runtime_error("the record is short");
        const int32_t saved = GetInt(bytes, 4);
        if (saved != urlHash) {
            logging::Error("[ERROR]DeserializeFromFile saved_guid:{} guid:{}", saved, urlHash);
            return false;
        }
        // Without this, a size of 0 would be cut into no fragments, and a record with a count of 0
        // would pass as a match.
        if (fileSize < 1) throw std::runtime_error("the file's size is not known");
        const int32_t count = GetInt(bytes, 8);
        // The fragments must be those that this download is cut into, and the count is
        // bounded by the record's own length, before anything is made of it.
        const FlagmentManager cut(fileSize, FlagmentSizeFor(fileSize));
        // This also refuses a negative count, before the cast below could turn it into a huge one.
        if (count != cut.getFlagmentCount())
            throw std::runtime_error(
                fmt::format("it holds {} fragments where a file of {} bytes "
                            "is cut into {}",
                            count, fileSize, cut.getFlagmentCount()));
        if (static_cast<size_t>(count) >
            (bytes.size() - kHeaderBytes) / static_cast<size_t>(kFlagmentBytes))
            throw std::runtime_error("the record is short");
        std::deque<DownFlagment> read;
        for (const DownFlagment& expected : cut.flagList) {
            const int32_t k = expected.mFlagmentIndex;
            // Fragment 2 starts at 12 + 2 * 20 = 52, so a record of three fragments needs 72
            // bytes.
            const size_t at = kHeaderBytes + static_cast<size_t>(k) * kFlagmentBytes;
            const int32_t index = GetInt(bytes, at), size = GetInt(bytes, at + 4),
                          start = GetInt(bytes, at + 8), end = GetInt(bytes, at + 12),
                          done = GetInt(bytes, at + 16);
            // A count past its fragment would never complete, yet its fetch would end at once,
            // so that a worker took it again for ever: such a record is not used.
            if (index != k || size != expected.mFlagmentSizeTotal ||
                start != expected.mStartRange || end != expected.mEndRange || done < 0 ||
                done > size)
                throw std::runtime_error(
                    fmt::format("fragment {} (index {}) holds {} of {} bytes from {} to {}, "
                                "where the file's is of {} bytes from {}",
                                k, index, done, size, start, end, expected.mFlagmentSizeTotal,
                                expected.mStartRange));
            read.emplace_back(index, size, start, end, done);
        }
        // Swapped in only once every fragment has passed.
        flagList.swap(read);
    } catch (const std::exception& error) {
        logging::Error("[ERROR]DeserializeFromFile path:{} exception:{}", path, error.what());
        return false;
    }
    const int32_t downloaded = getDownloadedCount();
    logging::Info("DeserializeFromFile DownloadCount:{} ({}%)", downloaded,
                  Percent(downloaded, getTotalSize()));
    return true;
}

// The result is stored in records, so any change to it makes the saved ones unusable. Even and odd
// UTF-16 units feed two separate sums, which wrap at 32 bits: "a" turns h1 into 5381 * 33 ^ 97 =
// 177604, leaves h2 at 5381 and gives 372029373.
int32_t FlagmentManager::UrlHash(const std::string& url) {
    std::u16string units;
    for (const char32_t character : text::Decode(url)) {
        // Characters past 0xFFFF become two units: U+1F600 gives 0xD83D and 0xDE00.
        if (character >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(character));
        }
    }
    uint32_t h1 = 5381, h2 = 5381;
    for (size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        uint32_t& h = i % 2 == 0 ? h1 : h2;
        h = (h * 33) ^ units[i];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

}  // namespace RoDurir
