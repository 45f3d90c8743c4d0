#include "server/http/log_reports.h"

#include <atomic>
#include <chrono>
#include <fstream>

#include "server/http/http_host.h"

namespace server {

void AddLogReportRoute(HttpHost& host, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // The client names its file, but the name is not ours to trust: the report is kept under
    // one that the host makes.
    auto count = std::make_shared<std::atomic<int>>(0);
    host.Post(kLogReportPath, [folder, count](const HttpHost::Request& request) {
        const auto file = request.files.find("file");
        if (file == request.files.end())
            return HttpHost::Reply{.status = 400, .body = "no file part"};
        if (file->second.size() > kMaxLogReportBytes)
            return HttpHost::Reply{.status = 413, .body = "the report is too large"};
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        const std::filesystem::path kept = folder / ("report_" + std::to_string(now.count()) + "_" +
                                                     std::to_string(++*count) + ".zip");
        // Written aside and then moved into place, so that the folder never shows half a report.
        std::filesystem::path part = kept;
        part += ".part";
        {
            std::ofstream out(part, std::ios::binary);
            if (!(out << file->second) || !out.flush())
                return HttpHost::Reply{.status = 500, .body = "the report could not be kept"};
        }
        std::error_code failed;
        std::filesystem::rename(part, kept, failed);
        if (failed) return HttpHost::Reply{.status = 500, .body = "the report could not be kept"};
        return HttpHost::Reply{.body = "ok"};
    });
}

}  // namespace server
