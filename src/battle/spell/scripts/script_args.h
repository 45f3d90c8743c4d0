#pragma once

/// The numbers of a skill script's argument list ("20|0.5|3"). A malformed or missing one is a
/// mistake in the rows: it is reported under the script's name and read as 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script_args {

float Float(std::string_view who, std::string_view text);
int Int(std::string_view who, std::string_view text);
int64_t Long(std::string_view who, std::string_view text);

/// Part `index` of `args`, or an error and 0 when there is none.
float Float(std::string_view who, const std::vector<std::string>& args, size_t index);
int Int(std::string_view who, const std::vector<std::string>& args, size_t index);
int64_t Long(std::string_view who, const std::vector<std::string>& args, size_t index);

/// Part `index` of `args` as the seconds between two ticks of a repeating clock. A clock of 0
/// seconds would tick every frame, so one that is missing, unreadable or not above 0 is reported
/// and answers nothing: the script then does not run.
std::optional<float> Interval(std::string_view who, const std::vector<std::string>& args,
                              size_t index);

}  // namespace script_args
