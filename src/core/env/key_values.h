#pragma once

#include <map>
#include <string>
#include <string_view>

using KeyValues = std::map<std::string, std::string, std::less<>>;

/// Reads lines of "key = value". The key ends at the first "=", both sides are trimmed, a line
/// that lacks either is skipped, and a key given twice keeps its last value.
KeyValues ParseKeyValues(std::string_view source);
