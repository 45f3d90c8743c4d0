#include "server/http/log_reports.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "server/http/http_host.h"

namespace server {
namespace {

constexpr size_t kFormBytes = 64 << 10;  // a report's form beside its file

constexpr char kPrefix[] = "report_";
constexpr char kSuffix[] = ".zip";

struct Kept {
    std::filesystem::path path;
    std::string address;  // empty for a report whose name does not tell
    uintmax_t bytes = 0;
    std::filesystem::file_time_type written;
};

/// The reports in the folder, oldest first; counted afresh for each report, so that what support
/// took away makes room at once.
std::vector<Kept> KeptIn(const std::filesystem::path& folder) {
    std::vector<Kept> kept;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrefix)) continue;
        Kept report{.path = entry.path()};
        // report_<time>_<count>_<address>.zip
        if (const size_t time = name.find('_'), count = name.find('_', time + 1),
            address = name.find('_', count + 1), dot = name.rfind(kSuffix);
            address != std::string::npos && dot != std::string::npos && address < dot)
            report.address = name.substr(address + 1, dot - address - 1);
        report.bytes = entry.file_size(error);
        if (error) report.bytes = 0;
        report.written = entry.last_write_time(error);
        kept.push_back(std::move(report));
    }
    std::ranges::sort(kept, [](const Kept& a, const Kept& b) {
        return a.written != b.written ? a.written < b.written : a.path < b.path;
    });
    return kept;
}

/// Whether a report of `bytes` more fits beside those of `kept`, of one address or of all, within
/// `count` reports and `most` bytes.
bool Fits(const std::vector<Kept>& kept, uintmax_t bytes, const std::string* address, size_t count,
          uintmax_t most) {
    size_t reports = 0;
    for (const Kept& report : kept) {
        if (address && report.address != *address) continue;
        ++reports;
        bytes += report.bytes;
    }
    return reports < count && bytes <= most;
}

/// The address that keeps the most reports, of those that keep as many the one with the oldest;
/// `kept`, oldest first, holds one.
std::string Busiest(const std::vector<Kept>& kept) {
    std::map<std::string_view, size_t> counts;
    for (const Kept& report : kept) ++counts[report.address];
    size_t most = 0;
    for (const auto& [address, count] : counts) most = std::max(most, count);
    return std::ranges::find_if(kept,
                                [&](const Kept& report) { return counts[report.address] == most; })
        ->address;
}

/// Removes the oldest report of `address`; false when it has none or it cannot be removed.
bool RemoveOldest(std::vector<Kept>& kept, const std::string& address) {
    const auto oldest = std::ranges::find(kept, address, &Kept::address);
    std::error_code error;
    if (oldest == kept.end() || !std::filesystem::remove(oldest->path, error)) return false;
    kept.erase(oldest);
    return true;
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
            const uintmax_t size = file->second.size();
            // An address in a file name, where ':' would not do everywhere.
            std::string address = request.address;
            std::ranges::replace(address, ':', '-');
            const std::lock_guard lock(shared->mutex);
            std::vector<Kept> kept = KeptIn(folder);
            bool room = true;
            while (room && !Fits(kept, size, &address, kMaxLogReportsPerAddress,
                                 kMaxLogReportsBytesPerAddress))
                room = RemoveOldest(kept, address);
            while (room && !Fits(kept, size, nullptr, kMaxLogReportsKept, kMaxLogReportsKeptBytes))
                room = !kept.empty() && RemoveOldest(kept, Busiest(kept));
            if (!room) return HttpHost::Reply{.status = 507, .body = "no room for more reports"};
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            const std::filesystem::path path =
                folder / (kPrefix + std::to_string(now.count()) + "_" +
                          std::to_string(++shared->count) + "_" + address + kSuffix);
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
