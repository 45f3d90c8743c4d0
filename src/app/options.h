#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/window.h"

namespace app {

/// What the command line asks for.
struct Options {
    std::string serverHost;  // empty to start the local server
    int serverPort = 0;
    std::string dataDir;  // empty for the XDG folders
    std::optional<uint64_t> seed;
    std::optional<int> frames;
    std::string screenshot;
    std::optional<Window::Size> window;  // else as large as fits the desktop
};

/// Nothing when help was asked for, and printed. Throws one line for a wrong option.
std::optional<Options> ParseOptions(int argc, const char* const* argv);

}  // namespace app
