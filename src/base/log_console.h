#pragma once

#include <string>
#include <string_view>

#include "base/log.h"

/// Where the game's session takes part in base's log: it records each line as it was written, and
/// gives the console's lines (standard error and the listeners) the time and the frame.
namespace logging {

/// Both are called on the writing thread under the log's lock, and are set under it, so that one
/// that is unset is never called again.
using ConsoleForm = std::string (*)(std::string_view line);
using Record = void (*)(Level level, std::string_view line);

/// Null, the default, leaves the console's lines as they were written.
void SetConsoleForm(ConsoleForm form);

/// Hears each line as it was written, before the console does. What it logs of its own trouble
/// reaches the console and the listeners, but not itself. Null for none.
void SetRecord(Record record);

}  // namespace logging
