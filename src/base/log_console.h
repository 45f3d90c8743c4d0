#pragma once

#include <string>
#include <string_view>

/// How a warning or an error of base's log reads on standard error. Listeners always hear the
/// line as it was written; only the console line gains, say, the time and the frame.
namespace logging {

/// Called under the log's lock, on the writing thread, so it must not log.
using ConsoleForm = std::string (*)(std::string_view line);

/// Null, the default, leaves the console line as it was written.
void SetConsoleForm(ConsoleForm form);

}  // namespace logging
