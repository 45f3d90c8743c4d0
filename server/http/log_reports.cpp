#include "server/http/log_reports.h"

#include <chrono>
#include <fstream>
#include <mutex>

#include "server/http/http_host.h"

namespace server {
namespace {

constexpr size_t kFormBytes = 64 << 10;  // a report's form beside its file

constexpr char kPrefix[] = "report_";

struct Kept {
    size_t count = 0;
    uintmax_t bytes = 0;
};

/// Counted afresh for each report, so that what support took away makes room at once.
Kept KeptIn(const std::filesystem::path& folder) {
    Kept kept;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.path().filename().string().starts_with(kPrefix)) continue;
        ++kept.count;
        const uintmax_t size = entry.file_size(error);
        if (!error) kept.bytes += size;
    }
    return kept;
}

}  // namespace

void AddLogReportRoute(HttpHost& host, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // The client names its file, but the name is not ours to trust: the report is kept under
    // one that the host makes.
    struct Shared {
        std::mutex mutex;  // one report is counted and written at a time
        int count = 0;
    };
    auto shared = std::make_shared<Shared>();
    host.Post(
        kLogReportPath,
        [folder, shared](const HttpHost::Request& request) {
            const auto file = request.files.find("file");
            if (file == request.files.end())
                return HttpHost::Reply{.status = 400, .body = "no file part"};
            if (file->second.size() > kMaxLogReportBytes)
                return HttpHost::Reply{.status = 413, .body = "the report is too large"};
            const std::lock_guard lock(shared->mutex);
            const Kept kept = KeptIn(folder);
            if (kept.count >= kMaxLogReportsKept ||
                kept.bytes + file->second.size() > kMaxLogReportsKeptBytes)
                return HttpHost::Reply{.status = 507, .body = "no room for more reports"};
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            const std::filesystem::path path =
                folder / (kPrefix + std::to_string(now.count()) + "_" +
                          std::to_string(++shared->count) + ".zip");
            // Written aside and then moved into place, so that the folder never shows half a
            // report.
            std::filesystem::path part = path;
            part += ".part";
            {
                std::ofstream out(part, std::ios::binary);
                if (!(out << file->second) || !out.flush())
                    return HttpHost::Reply{.status = 500, .body = "the report could not be kept"};
            }
            std::error_code failed;
            std::filesystem::rename(part, path, failed);
            if (failed)
                return HttpHost::Reply{.status = 500, .body = "the report could not be kept"};
            return HttpHost::Reply{.body = "ok"};
        },
        kMaxLogReportBytes + kFormBytes);
}

}  // namespace server
