#pragma once

#include <string>
#include <string_view>

/// Bytes as lower-case hexadecimal, for expectations that people can read.
std::string ToHex(std::string_view bytes);

/// Spaces between the pairs are skipped.
std::string FromHex(std::string_view hex);
