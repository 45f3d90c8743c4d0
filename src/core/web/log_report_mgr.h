#pragma once

#include <string>
#include <vector>

#include "base/boot.h"
#include "base/delegate.h"
#include "engine/scene/routine.h"

namespace RoDurir {

/// Zips the newest session logs, one file a frame, and posts them for support to read. The work
/// runs on the framework root.
class LogReportMgr : public Singleton<LogReportMgr> {
public:
    /// The most log bytes, before compression, in one archive.
    static constexpr int64_t logFilesSizeLimit = 20 << 20;

    using VersionCallback = Delegate<void(int)>;
    using TextCallback = Delegate<void(const std::string&)>;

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

private:
    struct Report {
        std::vector<std::string> files;
        bool screenshot = false;
        std::string url;
        std::string uploadName;
        VersionCallback onSuccess;
        TextCallback onResponse;
    };

    Routine Send(Report report);

    int iLogReportVersion = 0;
};

}  // namespace RoDurir
