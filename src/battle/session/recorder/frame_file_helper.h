#pragma once

#include <string>
#include <vector>

#include "battle/session/recorder/qel_frame.h"

/// The battle recorder's two files for the current room: its input frames, and its random numbers.
namespace FrameFileHelper {

/// False, and no file, for an empty list. A failure to write throws.
bool WriteFrames(const std::vector<QelFrame>& frameList);
bool WriteRandoms(const std::vector<float>& list);

/// A file that cannot be read is logged and gives nothing; a malformed one throws.
std::vector<QelFrame> ReadFrames(const std::string& inputFileName);
std::vector<float> ReadRandoms(const std::string& inputFileName);

std::string GetFolderPath();
/// Named by the current room's key.
std::string GetFileName();
std::string GetRandomFileName();
std::string GetFinalPath();
std::string GetFinalRandomPath();

}  // namespace FrameFileHelper
