/*
 * Logs the paths and failures of simple file work, most of which it hands to FileUtils, and moves
 * numbers and texts through binary streams. The stream functions use local helpers that throw; a
 * wrapper around them turns the throw into a log line, so the caller sees a neutral value instead.
 * What BwWrite puts out is read back by the Br functions, so both sides must keep the same length
 * prefix and byte order. The text readers build on one another: whole text, then lines, then lines
 * with errors swallowed.
 */
#include "core/storage/file_util.h"

#include <filesystem>

#include "base/log.h"
#include "core/storage/file_utils.h"
#include "core/storage/little_endian.h"

namespace fs = std::filesystem;

namespace RoDurir::FileUtil {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kLengthGroupBits = 7;
constexpr int kLengthGroupMask = 0x7F;
constexpr int kLengthContinues = 0x80;
// Five groups of seven bits, read at shifts 0, 7, 14, 21 and 28; a fifth byte that still has its
// top bit set makes the length malformed.
constexpr int kMaxLengthBits = 35;

/// Runs `action`; a failure is logged behind `label`.
template <class Action>
void Logged(std::string_view label, Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        logging::Error("{}{}", label, error.what());
    }
}

// Flushes with the write, so that a failure shows in this call and is logged under its label, not
// at a later write or at closing.
void Write(std::ostream& out, std::string_view bytes) {
    if (!(out << bytes).flush()) {
        throw std::runtime_error("The file cannot be written");
    }
}

/// Grows with the data, so that a damaged length cannot claim gigabytes.
std::string Read(std::istream& in, uint64_t count) {
    std::string bytes;
    for (char byte = 0; bytes.size() < count; bytes += byte) {
        if (!in.get(byte)) {
            throw std::runtime_error("Unable to read beyond the end of the file");
        }
    }
    return bytes;
}

// The low group comes first: the bytes AC 02 give 0x2C, then 2 << 7, together 44 + 256 = 300. A
// stream that ends inside the length throws from Read.
uint64_t ReadLength(std::istream& in) {
    uint64_t length = 0;
    for (int shift = 0; shift < kMaxLengthBits; shift += kLengthGroupBits) {
        const auto group = static_cast<uint8_t>(Read(in, 1).front());
        length |= static_cast<uint64_t>(group & kLengthGroupMask) << shift;
        if ((group & kLengthContinues) == 0) {
            return length;
        }
    }
    throw std::runtime_error("The length of the text is malformed");
}

}  // namespace

bool IsExistsFile(const std::string& path) {
    logging::Info("Path:{}", path);
    return FileUtils::Exists(path);
}

bool IsExistsDirectory(const std::string& path) {
    logging::Info("directory Path:{}", path);
    return FileUtils::IsExistsDirectory(path);
}

void CreateDirectory(const std::string& path) {
    logging::Info("CreateDirectory Path:{}", path);
    FileUtils::CreateDirectory(path);
}

void DeleteDirectory(const std::string& path) {
    logging::Info("{}", path);
    Logged("", [&] {
        // remove_all takes a missing folder as success, so this check is what gets one logged.
        if (!FileUtils::IsExistsDirectory(path)) {
            throw std::runtime_error("No such folder: " + path);
        }
        fs::remove_all(path);
    });
}

std::optional<std::fstream> FileOpen(const std::string& path, std::ios::openmode mode) {
    std::fstream file(path, mode | std::ios::binary);
    if (!file) {
        // The reason is taken from errno before the logger runs, since calls in between may
        // overwrite it.
        const std::string reason = std::generic_category().message(errno);
        logging::Error("FileUtil FileOpen:{}: {}", path, reason);
        return std::nullopt;
    }
    return file;
}

void BwWrite(std::ostream& bw, int32_t value) {
    std::string bytes;
    little_endian::Append(bytes, value);
    Logged("FileUtil BwWriteInt32:", [&] { Write(bw, bytes); });
}

void BwWrite(std::ostream& bw, std::string_view value) {
    std::string bytes;
    size_t length = value.size();
    // 300 is above 127, so its low seven bits go out as AC with the continuation bit, and the
    // remaining 2 ends the prefix as 02. An empty text is the lone byte 00.
    for (; length > kLengthGroupMask; length >>= kLengthGroupBits) {
        bytes += static_cast<char>((length & kLengthGroupMask) | kLengthContinues);
    }
    bytes += static_cast<char>(length);
    bytes += value;
    Logged("FileUtil BwWriteString:", [&] { Write(bw, bytes); });
}

int32_t BrReadInt32(std::istream& br) {
    // Stays -1 when fewer than four bytes are left, so a stored -1 looks the same to the caller as
    // a failure.
    int32_t value = -1;
    Logged("FileUtil BrReadInt32:", [&] {
        const std::string bytes = Read(br, sizeof value);
        std::string_view unread = bytes;
        value = little_endian::Take<int32_t>(unread);
    });
    return value;
}

std::optional<std::string> BrReadString(std::istream& br) {
    std::optional<std::string> value;
    // Assigned after both reads succeed, so a text cut short yields nothing at all, while a stored
    // length of 0 yields an empty string.
    Logged("FileUtil BrReadString:", [&] { value = Read(br, ReadLength(br)); });
    return value;
}

void FsWriteAllText(const std::string& path, std::string_view content) {
    FileUtils::WriteAll(path, content);
}

void FsWriteAllLine(const std::string& path, const std::vector<std::string>& content) {
    std::string whole;
    for (const std::string& line : content) {
        whole.append(line).push_back('\n');
    }
    FileUtils::WriteAll(path, whole);
}

std::string FsReadAllText(const std::string& path) {
    std::string whole = FileUtils::ReadAll(path);
    if (whole.starts_with(kByteOrderMark)) {
        whole.erase(0, kByteOrderMark.size());
    }
    return whole;
}

std::vector<std::string> FsReadAllLine(const std::string& path) {
    const std::string whole = FsReadAllText(path);
    std::vector<std::string> lines;
    for (size_t start = 0; start < whole.size();) {
        const size_t end = std::min(whole.find_first_of("\r\n", start), whole.size());
        lines.push_back(whole.substr(start, end - start));
        // Takes \r\n as one break, so "a\r\n\nb" gives "a", "" and "b". A break at the very end
        // adds no empty line; without one, end is the size and start passes it, which ends the
        // loop.
        start = end + (whole.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::vector<std::string> readStringsFromFile(const std::string& path) {
    try {
        return FsReadAllLine(path);
    } catch (const std::exception&) {
        return {};
    }
}

// The file is cut to the new bytes: writing over only its start would leave the old tail behind a
// shorter content, a file that is neither the old one nor the new one.
void WriteAllBytes(const std::string& path, std::string_view bytes) {
    Logged("FileUtil FsWriteByte:", [&] { FileUtils::WriteAll(path, bytes); });
}

void copyFileFromDirectory(const std::string& pathSrc, const std::string& pathDes) {
    Logged("FileUtil copyFileFromDirectory error :", [&] {
        fs::copy_file(pathSrc, pathDes, fs::copy_options::overwrite_existing);
        logging::Info("FileUtil copyFileFromDirectory start ");
    });
}

}  // namespace RoDurir::FileUtil
