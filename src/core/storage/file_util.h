#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The talkative sibling of FileUtils: it logs the paths it is given, and most failures are logged
/// and answered with a neutral value. Streams close when they go out of scope.
namespace RoDurir::FileUtil {

bool IsExistsFile(const std::string& path);
bool IsExistsDirectory(const std::string& path);
void CreateDirectory(const std::string& path);
void DeleteDirectory(const std::string& path);

/// Always binary.
std::optional<std::fstream> FileOpen(const std::string& path, std::ios::openmode mode);

/// Four bytes, little-endian.
void BwWrite(std::ostream& bw, int32_t value);
/// The byte length in seven-bit groups, then the bytes.
void BwWrite(std::ostream& bw, std::string_view value);
/// -1 on failure.
int32_t BrReadInt32(std::istream& br);
std::optional<std::string> BrReadString(std::istream& br);

/// These four throw on failure. The readers drop a byte-order mark.
void FsWriteAllText(const std::string& path, std::string_view content);
void FsWriteAllLine(const std::string& path, const std::vector<std::string>& content);
std::string FsReadAllText(const std::string& path);
std::vector<std::string> FsReadAllLine(const std::string& path);

/// FsReadAllLine, with no lines for a file that cannot be read.
std::vector<std::string> readStringsFromFile(const std::string& path);
void WriteAllBytes(const std::string& path, std::string_view bytes);
/// Copies one file over another.
void copyFileFromDirectory(const std::string& pathSrc, const std::string& pathDes);

}  // namespace RoDurir::FileUtil
