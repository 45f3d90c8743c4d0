#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/format.h"
#include "base/log.h"

/// The game's log, for any thread. Each line goes to the console and, once the session is open,
/// to the session file. With arguments the text is a "{0}" format; alone it stands as it is.
namespace RoDurir::Diagnostic {

/// Starts this boot's session file, which from then on also hears base's `logging`.
/// Call it on the main thread, once the folders are set and before any worker starts.
void OpenSession();

void WriteLine(logging::Level level, std::string_view line);

template <class... Args>
std::string convertToString(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return std::string(format);
    } else {
        return Format(format, args...);
    }
}

template <class... Args>
void Log(std::string_view format, const Args&... args) {
    WriteLine(logging::Level::Info, convertToString(format, args...));
}

template <class... Args>
void Warn(std::string_view format, const Args&... args) {
    WriteLine(logging::Level::Warning, convertToString(format, args...));
}

template <class... Args>
void Error(std::string_view format, const Args&... args) {
    WriteLine(logging::Level::Error, convertToString(format, args...));
}

template <class... Args>
void Fatal(std::string_view format, const Args&... args) {
    Error(format, args...);
}

/// A console error when the condition fails.
void Assert(bool condition, std::string_view text);

/// The console's form of a line: the time, and on the main thread the frame.
std::string FormatLogMsg(std::string_view msg);

/// Records a raw protocol message. The caller must have taken any credentials out of it.
void SaveMsg(int msgID, std::string_view logBytes, bool send);

/// Passes a notable failure, such as a damaged download, to the listener, if there is one.
void ReportError(std::string_view error, std::string_view msg);
using ErrorReportListener = std::function<void(std::string_view error, std::string_view msg)>;
/// The listener runs on the reporting thread, until the end of this boot.
void NotifyErrorReport(ErrorReportListener listener);

}  // namespace RoDurir::Diagnostic

namespace Diagnostic = RoDurir::Diagnostic;
