/*
 * Turns the command line into an Options. The value readers run inside the parse and throw one
 * line on a bad value, which passes through ParseOptions to the caller. Help is the one outcome
 * that gives no options and no exception.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include "base/parse.h"

namespace app {
namespace {

// Splits at the last colon, so "[::1]:7000" gives the host "[::1]" and the port 7000. A missing
// colon, an empty host and a port that is no number or outside 1 to 65535 end in the same
// exception, before options is touched.
void ReadServer(const std::string& address, Options& options) {
    const size_t colon = address.rfind(':');
    const int port =
        colon == address.npos ? 0 : parse::TryInt(address.substr(colon + 1)).value_or(0);
    if (colon == 0 || port < 1 || port > UINT16_MAX) {
        throw std::invalid_argument("--server takes HOST:PORT, not \"" + address + "\"");
    }
    options.serverHost = address.substr(0, colon);
    options.serverPort = port;
}

/// "WIDTHxHEIGHT", each side from a few pixels to a large desktop's.
Window::Size ReadWindow(const std::string& size) {
    constexpr int kSmallest = 16;
    constexpr int kLargest = 16384;
    const size_t cross = size.find('x');
    const auto side = [&](size_t from, size_t count) {
        const int value =
            cross == size.npos ? 0 : parse::TryInt(size.substr(from, count)).value_or(0);
        return value >= kSmallest && value <= kLargest ? value : 0;
    };
    // Without an "x", cross + 1 wraps round to 0, but side looks at cross first and gives 0, so
    // the text is never cut there. "800x600" reads as 800 and 600, while "800x8" fails on its
    // height.
    const Window::Size read{side(0, cross), side(cross + 1, size.npos)};
    if (read.width == 0 || read.height == 0) {
        throw std::invalid_argument(
            fmt::format("--window takes WIDTHxHEIGHT, each from {} to {}, not \"{}\"", kSmallest,
                        kLargest, size));
    }
    return read;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv) {
    Options options;
    CLI::App command("Brightmoor. The mouse is the finger, and Escape the back key.", "play");
    command
        .add_option_function<std::string>(
            "--server", [&](const std::string& address) { ReadServer(address, options); },
            "Play on this server, not on a local one")
        ->option_text("HOST:PORT");
    command.add_option("--data-dir", options.dataDir, "Keep all data here, not in the XDG folders")
        ->option_text("DIR");
    command.add_option("--seed", options.seed, "Seed the random draws")->option_text("N");
    command.add_option("--frames", options.frames, "Quit after N frames")
        ->check(CLI::Range(1, INT_MAX))
        ->option_text("N");
    command.add_option("--screenshot", options.screenshot, "Save the last frame")
        ->option_text("FILE.png");
    command
        .add_option_function<std::string>(
            "--window", [&](const std::string& size) { options.window = ReadWindow(size); },
            "Open the window at this size, whose shape the game's screen takes")
        ->option_text("WIDTHxHEIGHT");
    // Only the call for help is caught here. Other parse errors go on to the caller, as do the
    // exceptions of the two readers.
    try {
        command.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(command.help().c_str(), stdout);
        return std::nullopt;
    }
    return options;
}

}  // namespace app
