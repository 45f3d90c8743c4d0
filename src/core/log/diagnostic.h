#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/log.h"

/// The game's session file and error reports, for any thread. The game logs through base's
/// `logging`, whose lines this session file hears once it is open.
namespace RoDurir::Diagnostic {

/// Starts this boot's session file, which from then on hears base's `logging`, and gives the
/// console's lines the time and the frame until the boot shuts down. Call it on the main thread,
/// once the folders are set and before any worker starts.
void OpenSession();

/// A console error when the condition fails.
void Assert(bool condition, std::string_view text);

/// The console's form of a line: the time, and on the main thread the frame.
std::string FormatLogMsg(std::string_view msg);

/// Records a raw protocol message. The caller must have taken any secret out of it.
void SaveMsg(int msgID, std::string_view logBytes, bool send);

/// Passes a notable failure, such as a damaged download, to the listener, if there is one.
void ReportError(std::string_view error, std::string_view msg);
using ErrorReportListener = std::function<void(std::string_view error, std::string_view msg)>;
/// The listener runs on the reporting thread, until the end of this boot.
void NotifyErrorReport(ErrorReportListener listener);

}  // namespace RoDurir::Diagnostic

namespace Diagnostic = RoDurir::Diagnostic;
