#pragma once

#include <string>
#include <string_view>

/// Replaces the file at `path` in one step, readable by its owner only, so that a crash leaves
/// either the old bytes or the new. Throws `std::system_error`.
void WritePrivateFile(const std::string& path, std::string_view bytes);
