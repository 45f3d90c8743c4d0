#pragma once

#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/boot.h"
#include "base/log.h"
#include "core/log/log_queue.h"

namespace RoDurir {

/// This run's binary log file, <root>/yyyy_MM_dd/HH_mm_ss. Safe on any thread, and never throws.
///
/// The file is nothing but records: a tag ("s_<id>" sent, "r_<id>" received, "s_-1" text) and a
/// time ("[yyyy-MM-dd HH:mm:ss]"), each behind a length byte, then the payload behind a 16-bit
/// little-endian length.
class SessionLog : public Singleton<SessionLog> {
public:
    static constexpr int kTextId = -1;

    SessionLog();
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;
    ~SessionLog();

    /// Writes to base's log a line that this file is not to hear.
    static void ToConsoleOnly(logging::Level level, std::string_view line);

    void WriteLog(std::string_view text);
    /// A payload is cut at 65,535 bytes.
    void WriteLog(std::string_view logBytes, int msgID, bool send);

    /// The next record opens the file again, or a new one if this has grown past 5 MiB.
    void CloseLogFile();
    /// The next record begins a new file.
    void CloseAndResetLogFile();
    /// No more records for this run.
    void Shutdown();

    /// The root folder, with its trailing slash.
    const std::string& logFileName() const { return logFilePath; }
    /// Empty before the first record.
    std::string CurrentFilePath() const;

    /// Dumps the recent messages; there are none unless FrameConfig::EnableLogQueue is on.
    void WriteQueueToStream(std::ostream& stream) const;

private:
    /// Returns what went wrong, for the caller to report once the lock is released.
    std::optional<std::string> Append(std::string_view logBytes, int msgID, bool send);
    void ResetCurLogDirectory();
    void SaveLogToFile(std::string_view record);

    const std::string logFilePath;
    mutable std::mutex writeLock;
    std::string currentFilePath;
    std::ofstream file;
    bool hasClearOutDateLog = false;
    bool shutdowned = false;
    LogQueue queue;
};

}  // namespace RoDurir
