#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace server {

class HttpHost;

/// Where the client posts its zipped session logs for support to read.
inline constexpr char kLogReportPath[] = "/html/upload_file.php";
/// The largest report kept: the client zips at most 20 MiB of logs.
inline constexpr size_t kMaxLogReportBytes = 32 << 20;
/// What the folder holds at most, so that no sender fills the disk: support empties it.
inline constexpr size_t kMaxLogReportsKept = 200;
inline constexpr uintmax_t kMaxLogReportsKeptBytes = uintmax_t{512} << 20;
/// What it holds at most of one address, so that no sender takes the room of the others.
inline constexpr size_t kMaxLogReportsPerAddress = 100;
inline constexpr uintmax_t kMaxLogReportsBytesPerAddress = uintmax_t{256} << 20;

/// Keeps each report that `host` is sent, the form's "file" part, as a new file in `folder`,
/// which it makes, named for the time and the sender's address. A post without that part, or a
/// larger one, is refused and nothing is written. A report that would take its address's share
/// of the folder past what it holds makes room by removing that address's oldest reports; one
/// that would take the whole folder past it, the oldest of the address that keeps the most (of
/// those that keep as many, the one whose oldest is oldest). A report that no removal makes room
/// for is refused (507).
void AddLogReportRoute(HttpHost& host, const std::filesystem::path& folder);

}  // namespace server
