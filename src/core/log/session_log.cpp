/*
 * Appends each message as one binary record to the current session file, and hears base's log
 * through the hook set in the constructor. WriteLog takes the lock and calls Append, which on
 * first use clears old days and picks a file path, then queues the message if that is enabled and
 * saves the record. Failures come back as text and are reported after unlocking, to the console
 * only, so that an error about the file is not itself written to the file.
 */
#include "core/log/session_log.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/log_console.h"
#include "core/framework/frame_config.h"
#include "core/log/log_folders.h"
#include "core/storage/little_endian.h"
#include "core/timing/date_time.h"

namespace fs = std::filesystem;

namespace RoDurir {
namespace {

constexpr size_t kMaxPayloadSize = 65'535;
constexpr uintmax_t kRollOverSize = 5 << 20;

// Kept per thread, so that lines from other threads still reach the file meanwhile.
thread_local bool consoleOnly = false;

template <class Length>
void AppendField(std::string& record, std::string_view field) {
    little_endian::Append(record, static_cast<Length>(field.size()));
    record += field;
}

std::string MakeRecord(std::string_view payload, int msgID, bool send) {
    std::string record;
    // Message 12 received with payload "ab" gives 4, r_12, 21, the time, 2, 0, ab: 31 bytes in
    // all.
    AppendField<uint8_t>(record, (send ? "s_" : "r_") + std::to_string(msgID));
    AppendField<uint8_t>(record, DateTime::Now().ToString("[yyyy-MM-dd HH:mm:ss]"));
    AppendField<uint16_t>(record, payload.substr(0, kMaxPayloadSize));
    return record;
}

}  // namespace

SessionLog::SessionLog() : logFilePath(FrameConfig::LogFilePath()) {
    // Last, so that only a complete object hears the log.
    logging::SetRecord([](logging::Level, std::string_view line) {
        if (!consoleOnly && HasInstance()) Instance().WriteLog(line);
    });
}

SessionLog::~SessionLog() {
    // Unhooked before the members are destroyed, so that no later line is written through them.
    logging::SetRecord(nullptr);
}

void SessionLog::ToConsoleOnly(logging::Level level, std::string_view line) {
    const bool before = std::exchange(consoleOnly, true);
    logging::Write(level, line);
    consoleOnly = before;
}

void SessionLog::WriteLog(std::string_view text) {
    WriteLog(std::string(text) + '\n', kTextId, true);
}

void SessionLog::WriteLog(std::string_view logBytes, int msgID, bool send) {
    // Base's log calls in here holding its own lock, so ours is never held while calling it.
    std::unique_lock lock(writeLock);
    if (shutdowned) {
        lock.unlock();
        ToConsoleOnly(logging::Level::Warning, "WriteLog error shutdowned");
    } else if (const std::optional<std::string> failure = Append(logBytes, msgID, send)) {
        lock.unlock();
        ToConsoleOnly(logging::Level::Error, *failure);
    }
}

void SessionLog::CloseLogFile() {
    const std::lock_guard lock(writeLock);
    file.close();
}

void SessionLog::CloseAndResetLogFile() {
    const std::lock_guard lock(writeLock);
    file.close();
    currentFilePath.clear();
}

void SessionLog::Shutdown() {
    const std::lock_guard lock(writeLock);
    file.close();
    shutdowned = true;
}

std::string SessionLog::CurrentFilePath() const {
    const std::lock_guard lock(writeLock);
    return currentFilePath;
}

void SessionLog::WriteQueueToStream(std::ostream& stream) const {
    // The dump logs its count, and logging takes this lock, so the queue is copied under the lock
    // and written out after it.
    std::unique_lock lock(writeLock);
    const LogQueue copy = queue;
    lock.unlock();
    copy.writeToStream(stream);
}

std::optional<std::string> SessionLog::Append(std::string_view logBytes, int msgID, bool send) {
    try {
        // The flag is set before the clearing runs, so that it is tried once per object. Today's
        // folder is made afterwards and may thus stand beside three older ones.
        if (!std::exchange(hasClearOutDateLog, true)) {
            log_folders::SearchAndDeleteOutDateLogFile(logFilePath);
        }
        if (currentFilePath.empty()) ResetCurLogDirectory();
    } catch (const std::exception& error) {
        // A failure to set up the folder ends logging for the run. A failed save below is only
        // reported, and the next record tries again.
        shutdowned = true;
        return std::string("WriteLog error:") + error.what();
    }
    if (FrameConfig::EnableLogQueue) queue.PushBack(send, msgID, logBytes);
    try {
        SaveLogToFile(MakeRecord(logBytes, msgID, send));
    } catch (const std::exception& error) {
        return error.what();
    }
    return std::nullopt;
}

void SessionLog::ResetCurLogDirectory() {
    // One reading of the clock for both names keeps them on the same day at midnight.
    const DateTime now = DateTime::Now();
    const std::string folder = logFilePath + now.ToString("yyyy_MM_dd");
    fs::create_directories(folder);
    currentFilePath = folder + now.ToString("/HH_mm_ss");
}

void SessionLog::SaveLogToFile(std::string_view record) {
    std::error_code missing;
    uintmax_t size = fs::file_size(currentFilePath, missing);
    if (missing) {
        // A file deleted while open would still take writes unseen, so it is closed here and
        // opened anew below.
        file.close();
        size = 0;
    } else if (!file.is_open() && size > kRollOverSize) {
        ResetCurLogDirectory();
        size = fs::exists(currentFilePath) ? fs::file_size(currentFilePath) : 0;
    }
    if (!file.is_open()) file.open(currentFilePath, std::ios::binary | std::ios::app);
    // Each record is flushed, so the size measured at the next call includes it and is the right
    // length to cut back to.
    if (!(file << record).flush()) {
        // Read first, as closing the file may change errno.
        const std::error_code cause(errno, std::generic_category());
        // Half a record would make every later one unreadable.
        file.close();
        fs::resize_file(currentFilePath, size, missing);
        throw std::system_error(cause, currentFilePath);
    }
}

}  // namespace RoDurir
