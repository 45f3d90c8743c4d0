#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "base/boot.h"
#include "base/delegate.h"
#include "engine/scene/routine.h"

class ZipWriter;

namespace RoDurir {

/// Zips the newest session logs, one file a frame, and posts them for support to read. The work
/// runs on the framework root.
class LogReportMgr : public Singleton<LogReportMgr> {
public:
    /// The most log bytes, before compression, in one archive.
    static constexpr int64_t logFilesSizeLimit = 20 << 20;

    using VersionCallback = Delegate<void(int)>;
    using TextCallback = Delegate<void(const std::string&)>;

    LogReportMgr();

    /// Reports the last five days. On success `callback` gets the version last given.
    void ReportLogFileToServer(int iVersion, const std::string& uin, const std::string& openId,
                               const VersionCallback& callback = {});
    void ReportCurNewestLogFileToServer(const std::string& uin, const std::string& openId,
                                        const VersionCallback& callback = {});
    /// Reports this session alone. `callback` gets the response, or "error:" and the reason.
    void ReportCurrenttLogFileToServer(const std::string& url, const std::string& errorLabels,
                                       bool screenshot, const TextCallback& callback = {});
    /// Saves the last five days' archive in the temporary cache, and passes on its path.
    void ZipLogFolder(const TextCallback& savedAction);

    /// Its three parts joined by "_".
    static std::string GenerateUploadName(const std::string& filePrefix, const std::string& uin,
                                          const std::string& openId);
    /// Adds one log file to the archive; a missing or unreadable one is logged and left out.
    static void readFile(const std::string& path, ZipWriter& contentOut);
    static std::string Combine(const std::string& first, const std::string& second);
    static void CopyStream(std::istream& input, std::ostream& output);
    static void TrigReportCb();

    const std::string& PostUrl() const { return postUrl; }

private:
    Routine ReportCurNewestLog(std::string uin, std::string openId, VersionCallback callback);
    Routine ReportCurrentLog(std::string url, std::string errorLabels, bool screenshot,
                             TextCallback callback);
    Routine SaveArchive(TextCallback savedAction);
    /// Posts the archive; an empty one is not sent at all.
    Routine ReportLogFileToServer(std::string url, std::string buff, std::string uploadLogName,
                                  VersionCallback callback, TextCallback responseCallback);

    int iLogReportVersion = 0;
    std::string postUrl;
    std::string tempZipFile;
};

}  // namespace RoDurir
