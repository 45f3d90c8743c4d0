#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/delegate.h"

/// File operations of the update, download and table code, safe on any thread. A failure throws
/// std::runtime_error unless the function says otherwise.
namespace RoDurir::FileUtils {

/// True for a file only.
bool Exists(const std::string& path);
bool IsExistsDirectory(const std::string& path);

/// The three deletes ignore what does not exist.
void Delete(const std::string& path);
void DeletedDirectory(const std::string& foldPath);
void DeleteFileOrDirectory(const std::string& path);

/// Never replaces an existing target.
void Move(const std::string& sourceFileName, const std::string& destFileName);
/// With its parents. A failure is only logged.
void CreateDirectory(const std::string& path);

/// 0 for a missing file.
uint32_t getCRC(const std::string& path);
/// Eight upper-case hexadecimal digits.
std::string getCRCString(const std::string& path);
/// Hashes a byte range and returns how many bytes that was. A failure is only logged.
int64_t TryGetCRC(const std::string& path, uint32_t& crc, int64_t offset, int64_t length);
/// 32 upper-case hexadecimal digits.
std::string getMD5(const std::string& path);

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, std::string_view bytes);
/// Nothing for a missing file.
std::optional<std::string> getDataFromFile(const std::string& filePath);
/// Without bytes the file is deleted. False, and a console error, when it cannot be written.
bool SaveFile(const std::string& filePath, std::optional<std::string_view> bytes);

/// What an archive that the server announced as `announcedBytes` may unpack to: some times more
/// than the game's own packages reach, far less than a bomb would.
uint64_t UnpackedBound(uint64_t announcedBytes);
/// Throws, naming the archive, when the `declared` bytes of its entries pass `mostBytes` or the
/// disk's free room at `outFolder`.
void RequireRoomToUnpack(const std::string& archive, uint64_t declared, uint64_t mostBytes,
                         const std::string& outFolder);

/// Writes nothing, and throws naming the archive and the entry, when one would land outside
/// `outFolder`, or when the entries' declared sizes together pass `mostBytes` or the disk's free
/// room there. An entry that inflates past its declared size ends the extraction at that size.
void ExtractZipFile(const std::string& archiveFilenameIn, const std::string& outFolder,
                    uint64_t mostBytes, const std::string& password = {});
/// For the main thread. `callback(0)` runs there too, but never after a failure, which is logged.
void ExtractZipFileInThread(std::string archiveFilenameIn, std::string outFolder,
                            uint64_t mostBytes, std::string password,
                            const Delegate<void(int)>& callback);
int64_t GetExtractedZipSize(const std::string& filePath, const std::string& password = {});

/// Deletes the files below `destPath` that the list file names, one to a line. A line that would
/// lie outside `destPath`, or whose removal fails, is skipped with an error that names it; the
/// others are deleted.
void removeFileList(const std::string& removeList_FileName, const std::string& destPath);

/// Free bytes where the persistent data folder lies.
int64_t GetAvailableSpace();

}  // namespace RoDurir::FileUtils
