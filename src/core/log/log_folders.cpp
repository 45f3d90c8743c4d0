/*
 * Finds, prunes and zips the day folders and session files under a log root. Searches list entries
 * of one kind, sort them by creation time with the newest first, and cut the list to the count
 * asked for. Clearing works on the same sorted list and removes what lies past the first three.
 * Searches report progress to the console only, while clearing reports nothing.
 */
#include "core/log/log_folders.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

#include "core/log/session_log.h"
#include "core/storage/file_utils.h"
#include "core/storage/zip_archive.h"

namespace fs = std::filesystem;

namespace RoDurir::log_folders {
namespace {

constexpr int MAX_LOG_FOLDER_COUNT = 3;
constexpr size_t kMaxListedFolders = 100;

// SessionLog's file must not hear these lines, or a scan would add records to the very file it may
// be collecting.
void ConsoleInfo(const std::string& line) {
    SessionLog::ToConsoleOnly(logging::Level::Info, line);
}

void ConsoleWarning(const std::string& line) {
    SessionLog::ToConsoleOnly(logging::Level::Warning, line);
}

/// The last change stands in on a file system that keeps no creation time.
std::pair<int64_t, uint32_t> CreationTime(const std::string& path) {
    struct statx facts {};
    // If the call fails, `facts` stays zeroed and the path sorts as the oldest.
    statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &facts);
    const statx_timestamp time = facts.stx_mask & STATX_BTIME ? facts.stx_btime : facts.stx_mtime;
    return {time.tv_sec, time.tv_nsec};
}

/// The clock of a file system is coarse; names, which are dates and times, settle its ties.
std::vector<std::string> NewestFirst(std::vector<std::string> paths) {
    // Times are read once, before sorting, so the order cannot shift between comparisons. With
    // equal times, 10_00_09 comes before 10_00_05.
    std::map<std::string, std::pair<int64_t, uint32_t>> created;
    for (const std::string& path : paths) created[path] = CreationTime(path);
    std::ranges::stable_sort(paths, [&](const std::string& a, const std::string& b) {
        return std::tie(created[a], a) > std::tie(created[b], b);
    });
    return paths;
}

std::vector<std::string> List(const std::string& folder, fs::file_type type) {
    std::vector<std::string> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The entry's own type counts, so a symbolic link to a folder is not listed as a day and
        // does not reach the clearing.
        if (entry.symlink_status().type() == type) paths.push_back(entry.path());
    }
    return paths;
}

std::vector<std::string> First(std::vector<std::string> paths, int count) {
    paths.resize(std::clamp<ptrdiff_t>(count, 0, std::ssize(paths)));
    return paths;
}

std::vector<std::string> AllDays(const std::string& root) {
    try {
        return NewestFirst(List(root, fs::file_type::directory));
    } catch (const fs::filesystem_error&) {
        return {};
    }
}

/// Whatever the file system reports, other than a refusal of access.
bool IsIoError(const std::error_code& error) {
    return error != std::errc::permission_denied && error != std::errc::operation_not_permitted;
}

}  // namespace

std::error_code RemoveDayFolder(const std::string& day) {
    std::error_code error;
    fs::remove_all(day, error);
    return error;
}

// SessionLog::Append calls this with its write lock held. Base's log holds its own lock when it
// calls SessionLog, so a line logged here would take the two locks in the opposite order and could
// deadlock.
void SearchAndDeleteOutDateLogFile(const std::string& root, const RemoveDay& remove) {
    const std::vector<std::string> days = AllDays(root);
    // With five days, indexes 3 and 4 are removed; with three or fewer the loop does not run.
    for (size_t index = MAX_LOG_FOLDER_COUNT; index < days.size(); ++index) {
        const std::error_code error = remove(days[index]);
        if (error && !IsIoError(error)) return;
    }
}

std::vector<std::string> GetNewestLogFolders(const std::string& root) {
    std::vector<std::string> days;
    for (const std::string& day : List(root, fs::file_type::directory)) {
        ConsoleInfo("scan dir:" + day);
        days.push_back(day);
        if (days.size() == kMaxListedFolders) {
            ConsoleWarning("GetNewestLogFolders out of limit");
            break;
        }
    }
    return NewestFirst(std::move(days));
}

std::vector<std::string> SearchNewestDateLogFile(const std::string& root, int dayCount) {
    return First(AllDays(root), dayCount);
}

std::vector<std::string> SearchNewestLogFilePath(const std::string& root, int dayCount,
                                                 int fileLimit) {
    std::vector<std::string> files;
    try {
        for (const std::string& day : First(GetNewestLogFolders(root), dayCount)) {
            if (std::ssize(files) > fileLimit) break;
            for (const std::string& file : List(day, fs::file_type::regular)) {
                // With a limit of 300, a file is still admitted while 301 are held, so one day can
                // bring the list to 302. The check above starts no further day once 301 are held.
                if (std::ssize(files) - 1 > fileLimit) break;
                ConsoleWarning("add file:" + file);
                files.push_back(file);
            }
        }
    } catch (const fs::filesystem_error& error) {
        ConsoleWarning(error.what());
    }
    return NewestFirst(std::move(files));
}

void LogFilesToZipStream(const std::string& root, int day, int count, std::ostream& stream) {
    const std::vector<std::string> files = SearchNewestLogFilePath(root, day);
    ConsoleInfo(fmt::format("LogFilesToZipStream scan file:{}", files.size()));
    ZipWriter archive;
    // The list is newest first across all the days, so `count` is a total, not a number per day.
    for (const std::string& file : First(files, count)) {
        const std::string bytes = FileUtils::ReadAll(file);
        ConsoleWarning(
            fmt::format("LogFilesToZipStream write file:{} size:{}", file, bytes.size()));
        archive.Add(fs::path(file).filename(), bytes);
    }
    stream << archive.Finish();
}

}  // namespace RoDurir::log_folders
