/*
 * Turns recorded frames and random draws into bytes or text, and back. Writing goes to names built
 * from the room that is current at the time of the call, while reading takes the full path from
 * the caller.
 */
#include "battle/session/recorder/frame_file_helper.h"

#include "base/parse.h"
#include "core/framework/frame_application.h"
#include "core/storage/file_utils.h"
#include "core/util/common_function.h"

namespace FileUtils = RoDurir::FileUtils;

namespace FrameFileHelper {
namespace {

constexpr std::string_view FRAME_FILE_FOLDER = "framedata";
constexpr std::string_view FRAME_FILE_PATH = "framedata{0}.bytes";
constexpr std::string_view RANDOM_FILE_PATH = "framerandoms{0}.txt";

// `path` must lie in the recording folder, the only one created here. With nothing to write, a
// file from an earlier recording stays as it was.
bool WriteUnlessEmpty(const std::string& path, std::string_view bytes) {
    if (bytes.empty()) return false;
    FileUtils::CreateDirectory(GetFolderPath());
    FileUtils::WriteAll(path, bytes);
    return true;
}

// A missing file, a failed read and an empty file all come back as an empty string.
std::string ReadOrComplain(const std::string& path, std::string_view whenMissing) {
    try {
        if (FileUtils::Exists(path)) return FileUtils::ReadAll(path);
        logging::Error("{}{}", whenMissing, path);
    } catch (const std::exception& error) {
        logging::Error("{} / inputFileName = {}", error.what(), path);
    }
    return {};
}

}  // namespace

bool WriteFrames(const std::vector<QelFrame>& frameList) {
    std::string bytes;
    // Frames follow each other without a separator; each one's own command count marks its end.
    for (const QelFrame& frame : frameList) bytes += frame.Serialize();
    return WriteUnlessEmpty(GetFinalPath(), bytes);
}

bool WriteRandoms(const std::vector<float>& list) {
    std::string lines;
    for (const float number : list) lines += ToText(number) + '\n';
    return WriteUnlessEmpty(GetFinalRandomPath(), lines);
}

std::vector<QelFrame> ReadFrames(const std::string& inputFileName) {
    const std::string bytes = ReadOrComplain(inputFileName, "未读到帧数据, inputFileName = ");
    std::vector<QelFrame> frames;
    // Deserialize returns the bytes it used, at least 8 for a frame's id and count, so the view
    // shrinks on every pass. Two frames without commands, 16 bytes, take two passes.
    for (std::string_view unread = bytes; !unread.empty();) {
        unread.remove_prefix(frames.emplace_back().Deserialize(unread));
    }
    return frames;
}

std::vector<float> ReadRandoms(const std::string& inputFileName) {
    const std::string lines = ReadOrComplain(inputFileName, "未读到随机数数据, inputFileName = ");
    std::vector<float> numbers;
    // Dropping the empties keeps the final newline from reaching the number parser as a blank
    // line.
    for (const std::string& line : text::SplitAny(lines, "\r\n", text::Empties::Drop)) {
        numbers.push_back(parse::Float(line));
    }
    return numbers;
}

std::string GetFolderPath() {
    return Format("{0}/{1}", RoDurir::FrameApplication::DataPath(), FRAME_FILE_FOLDER);
}

std::string GetFileName() {
    return Format(FRAME_FILE_PATH, CommonFunction::GetCurRoomID());
}

std::string GetRandomFileName() {
    return Format(RANDOM_FILE_PATH, CommonFunction::GetCurRoomID());
}

std::string GetFinalPath() {
    return GetFolderPath() + '/' + GetFileName();
}

std::string GetFinalRandomPath() {
    return GetFolderPath() + '/' + GetRandomFileName();
}

}  // namespace FrameFileHelper
