/*
 * Carries out the file work of the storage code: checks, deletes, moves, hashes, whole reads and
 * writes, and the unpacking of zips. Reading and writing go through two helpers that check the
 * stream on opening, and the writer again after closing. Names taken from a zip entry or a removal
 * list pass PathInside before a file is touched. Extraction places the entries, holds their total
 * against the limit and the disk, makes the folders and then lets several threads write; the first
 * failure is rethrown once they have stopped.
 */
#include "core/storage/file_utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "base/log.h"
#include "base/text.h"
#include "core/framework/frame_application.h"
#include "core/storage/crypto.h"
#include "core/storage/file_util.h"
#include "core/storage/zip_archive.h"
#include "core/threads/main_thread.h"
#include "core/threads/proxy_thread.h"

namespace fs = std::filesystem;

namespace RoDurir::FileUtils {
namespace {

// Bounds the memory that a hash takes, whatever the size of the file.
constexpr int64_t kReadBlockSize = 1 << 20;
constexpr size_t kExtractWriters = 4;
// The game's most compressible file, its table file, packs to a third; ten times that leaves room.
constexpr uint64_t kMostInflation = 32;

// Must directly follow the stream operation it checks, because the error is read from errno, which
// later calls may change.
void Require(const std::ios& stream, const std::string& path) {
    if (!stream) {
        throw std::system_error(errno, std::generic_category(), path);
    }
}

std::ifstream OpenToRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Require(in, path);
    // Set after the opening check. A device error while reading now throws, but the end of the
    // file does not; HashRange and ReadAll rely on meeting the end quietly.
    in.exceptions(std::ios::badbit);
    return in;
}

template <class Fill>
void WriteFile(const std::string& path, Fill fill) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    Require(out, path);
    fill(out);
    out.close();  // a full disk may show only now
    Require(out, path);
}

// Expects an offset of at least 0 and a length of at least 1, which its callers see to. Asked for
// 2.5 MiB, it reads blocks of 1, 1 and 0.5 MiB, each continuing the CRC of the one before. At the
// end of the file the short read still counts through gcount, then the failed stream ends the
// loop.
int64_t HashRange(const std::string& path, uint32_t& crc, int64_t offset, int64_t length) {
    std::ifstream in = OpenToRead(path);
    in.seekg(offset);
    std::string block(std::min(length, kReadBlockSize), '\0');
    uint32_t running = 0;
    int64_t hashed = 0;
    while (in && hashed < length) {
        in.read(block.data(), std::min(length - hashed, kReadBlockSize));
        running = crypto::Crc32({block.data(), static_cast<size_t>(in.gcount())}, running);
        hashed += in.gcount();
    }
    // Stored last, so that a read that throws leaves the caller's value as it was.
    crc = running;
    return hashed;
}

/// `folder / name`, unless that is the folder itself or lies outside it.
std::optional<fs::path> PathInside(const std::string& folder, const std::string& name) {
    // Joining an absolute name to the root would drop the root altogether, so such a name is
    // refused even when it points inside.
    if (fs::path(name).is_absolute()) {
        return std::nullopt;
    }
    // Both sides are resolved, links and dots included, before they are compared. For the root
    // /data, the name a/../../x becomes /x, which is ../x from the root and is refused.
    const fs::path root = fs::weakly_canonical(fs::absolute(folder));
    const fs::path target = fs::weakly_canonical(root / name);
    const fs::path relative = target.lexically_relative(root);
    // The first component is compared as a whole, so a file named ..x inside the folder still
    // passes. An empty result means that the two paths share no root.
    if (relative.empty() || relative == "." || *relative.begin() == "..") {
        return std::nullopt;
    }
    return target;
}

/// Free bytes on the disk that holds `folder`, or would hold it once made.
uint64_t RoomAt(const std::string& folder) {
    fs::path existing = fs::absolute(folder);
    std::error_code error;
    // Space can be asked only of a path that exists, so this climbs to the nearest existing parent
    // and stops at the root.
    while (!fs::exists(existing, error) && existing.has_relative_path()) {
        existing = existing.parent_path();
    }
    return fs::space(existing).available;
}

}  // namespace

bool Exists(const std::string& path) {
    // A path that cannot be examined counts as absent instead of throwing.
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool IsExistsDirectory(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

void Delete(const std::string& path) {
    if (Exists(path)) {
        fs::remove(path);
    }
}

void DeletedDirectory(const std::string& foldPath) {
    if (IsExistsDirectory(foldPath)) {
        fs::remove_all(foldPath);
    }
}

void DeleteFileOrDirectory(const std::string& path) {
    DeletedDirectory(path);
    Delete(path);
}

void Move(const std::string& sourceFileName, const std::string& destFileName) {
    // On POSIX systems rename replaces an existing file silently, so the target is checked first.
    if (fs::exists(destFileName)) {
        throw std::system_error(std::make_error_code(std::errc::file_exists), destFileName);
    }
    std::error_code error;
    fs::rename(sourceFileName, destFileName, error);
    if (error == std::errc::cross_device_link) {
        // A rename cannot cross file systems. The source is removed after the copy has succeeded,
        // so a failed copy keeps it.
        fs::copy_file(sourceFileName, destFileName);
        fs::remove(sourceFileName);
    } else if (error) {
        throw std::system_error(error, sourceFileName);
    }
}

void CreateDirectory(const std::string& path) {
    try {
        fs::create_directories(path);
    } catch (const std::exception& error) {
        logging::Error("{}", error.what());
    }
}

uint32_t getCRC(const std::string& path) {
    uint32_t crc = 0;
    // An empty file gives 0 as well, so the result alone does not tell it from a missing one.
    if (Exists(path)) {
        HashRange(path, crc, 0, std::numeric_limits<int64_t>::max());
    }
    return crc;
}

std::string getCRCString(const std::string& path) {
    return fmt::format("{:08X}", getCRC(path));
}

int64_t TryGetCRC(const std::string& path, uint32_t& crc, int64_t offset, int64_t length) {
    crc = 0;
    if (!Exists(path) || length < 1) {
        return 0;
    }
    try {
        // A negative offset starts at 0 with the length unchanged: offset -5 and length 10 hash
        // bytes 0 to 9.
        return HashRange(path, crc, std::max<int64_t>(offset, 0), length);
    } catch (const std::exception& error) {
        logging::Error("FileUtils.TryGetCRC() error : {}", error.what());
        return 0;
    }
}

std::string getMD5(const std::string& path) {
    std::ifstream in = OpenToRead(path);
    return text::ToUpper(crypto::Md5Hex(in));
}

std::string ReadAll(const std::string& path) {
    std::ifstream in = OpenToRead(path);
    std::string bytes(fs::file_size(path), '\0');
    // Cut to what was really read, in case the file shrank after its size was taken.
    bytes.resize(in.read(bytes.data(), std::ssize(bytes)).gcount());
    return bytes;
}

void WriteAll(const std::string& path, std::string_view bytes) {
    WriteFile(path, [bytes](std::ostream& out) { out << bytes; });
}

std::optional<std::string> getDataFromFile(const std::string& filePath) {
    return Exists(filePath) ? std::optional(ReadAll(filePath)) : std::nullopt;
}

bool SaveFile(const std::string& filePath, std::optional<std::string_view> bytes) {
    try {
        // An empty view is still content and leaves an empty file; it takes nullopt to delete.
        if (bytes) {
            WriteAll(filePath, *bytes);
        } else {
            Delete(filePath);
        }
        return true;
    } catch (const std::exception& error) {
        logging::Error("{}", error.what());
        return false;
    }
}

uint64_t UnpackedBound(uint64_t announcedBytes) {
    // Divides before multiplying so that the product cannot wrap: 10 MiB gives 320 MiB, and
    // anything from 2^59 up gives the largest value.
    return announcedBytes > UINT64_MAX / kMostInflation ? UINT64_MAX
                                                        : announcedBytes * kMostInflation;
}

void RequireRoomToUnpack(const std::string& archive, uint64_t declared, uint64_t mostBytes,
                         const std::string& outFolder) {
    // The tighter of the two limits decides, and the message mentions the disk when that is the
    // one. A total equal to the limit passes.
    const uint64_t most = std::min(mostBytes, RoomAt(outFolder));
    if (declared > most) {
        throw std::runtime_error(fmt::format(
            "{}: its entries declare {} bytes, past the {} that it may unpack to{}", archive,
            declared, most, most < mostBytes ? " in the disk's free room" : ""));
    }
}

void ExtractZipFile(const std::string& archiveFilenameIn, const std::string& outFolder,
                    uint64_t mostBytes, const std::string& password) {
    const ZipReader archive(archiveFilenameIn, password);
    // Every entry is placed before any is written, so that a hostile one leaves nothing behind.
    std::vector<std::pair<ZipReader::Entry, fs::path>> targets;
    for (const ZipReader::Entry& entry : archive.Files()) {
        const std::optional<fs::path> target = PathInside(outFolder, entry.name);
        if (!target) {
            throw std::runtime_error("The zip entry leads outside its folder: " + entry.name +
                                     " in " + archiveFilenameIn);
        }
        targets.emplace_back(entry, *target);
    }
    uint64_t declared = 0;
    // Summed before duplicates are dropped, so two entries of one name with 10 and 20 bytes count
    // as 30.
    for (const auto& [entry, target] : targets) declared += static_cast<uint64_t>(entry.size);
    RequireRoomToUnpack(archiveFilenameIn, declared, mostBytes, outFolder);
    // Of two entries of one name the later is the file, as when they are written in turn; the
    // writers below must never share a file.
    std::set<fs::path> seen;
    // Walking from the back meets the last entry of a path first. Earlier ones find it in the set
    // and are marked by an empty path, which PathInside never returns.
    for (auto place = targets.rbegin(); place != targets.rend(); ++place) {
        if (!seen.insert(place->second).second) place->second.clear();
    }
    std::erase_if(targets, [](const auto& target) { return target.second.empty(); });
    // Done before the threads start, so that WriteFile finds the parent folder in place.
    for (const auto& target : targets) {
        fs::create_directories(target.second.parent_path());
    }
    // Inflating, checking and writing a package is bound by the processor, so several readers of
    // their own share its entries; a package of a few entries is written by as many.
    const size_t writers =
        std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kExtractWriters);
    std::atomic<size_t> next = 0;
    std::mutex failedGuard;
    std::exception_ptr failed;
    const auto write = [&](const ZipReader& reader) {
        try {
            // The atomic increment hands each index to one writer, so no two write the same entry.
            for (size_t at; (at = next++) < targets.size();) {
                const auto& [entry, target] = targets[at];
                try {
                    WriteFile(target, [&](std::ostream& out) { reader.CopyTo(entry, out); });
                } catch (...) {
                    std::error_code ignored;
                    fs::remove(target, ignored);  // a cut file is no file of the archive's
                    throw;
                }
            }
        } catch (...) {
            // Leaves nothing more to take: the other writers finish the entry in hand and stop.
            // The first failure to arrive is the one kept.
            next = targets.size();
            const std::lock_guard lock(failedGuard);
            if (!failed) failed = std::current_exception();
        }
    };
    // The readers are opened here, in turn: opening one sets the process's time zone.
    std::vector<std::unique_ptr<ZipReader>> readers;
    // Counts from 1 because the calling thread writes too, with the reader it already has: two
    // entries open one more reader, a single entry none.
    for (size_t i = 1; i < std::min(writers, targets.size()); ++i) {
        readers.push_back(std::make_unique<ZipReader>(archiveFilenameIn, password));
    }
    std::vector<std::jthread> helpers;
    for (const auto& reader : readers) {
        // The threads borrow the readers and the closure. The helpers are declared after both, so
        // they are joined first even when an exception leaves this function.
        helpers.emplace_back([&write, &reader] { write(*reader); });
    }
    write(archive);
    // Joins the threads, after which the failure can be read without the lock.
    helpers.clear();
    if (failed) std::rethrow_exception(failed);
}

void ExtractZipFileInThread(std::string archiveFilenameIn, std::string outFolder,
                            uint64_t mostBytes, std::string password,
                            const Delegate<void(int)>& callback) {
    const auto worker = std::make_shared<ProxyThread>();
    // The strings move into the job, since it may still run when this call has returned and its
    // arguments are gone.
    worker->runAction = [archive = std::move(archiveFilenameIn), folder = std::move(outFolder),
                         mostBytes, password = std::move(password),
                         done = main_thread::Relay(callback)] {
        try {
            ExtractZipFile(archive, folder, mostBytes, password);
            done(0);
        } catch (const std::exception& error) {
            logging::Error("{}", error.what());
        }
    };
    worker->start();
}

int64_t GetExtractedZipSize(const std::string& filePath, const std::string& password) {
    int64_t total = 0;
    // Adds the sizes that the entries declare; nothing is inflated for it.
    for (const ZipReader::Entry& entry : ZipReader(filePath, password).Files()) {
        total += entry.size;
    }
    return total;
}

void removeFileList(const std::string& removeList_FileName, const std::string& destPath) {
    if (!Exists(removeList_FileName)) {
        return;
    }
    for (const std::string& line : FileUtil::FsReadAllLine(removeList_FileName)) {
        // A line that starts with a zero byte ends the list, whatever follows it.
        if (line.starts_with('\0')) {
            break;
        }
        // An empty line would name the folder itself, which PathInside refuses, and so would be
        // logged as an error.
        if (line.empty()) {
            continue;
        }
        // A line that cannot be removed, as one whose name the file system refuses, is skipped
        // alone: the lines after it, and what the package does after its list, go on.
        try {
            const std::optional<fs::path> target = PathInside(destPath, line);
            if (!target) {
                logging::Error("The removal leads outside its folder and is skipped: {} in {}",
                               line, removeList_FileName);
                continue;
            }
            // Removes regular files only; a line that names a folder or something already gone
            // changes nothing.
            Delete(*target);
        } catch (const std::exception& error) {
            logging::Error("The removal fails and is skipped: {} in {}: {}", line,
                           removeList_FileName, error.what());
        }
    }
}

int64_t GetAvailableSpace() {
    return static_cast<int64_t>(fs::space(FrameApplication::DataPath()).available);
}

}  // namespace RoDurir::FileUtils
