#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The texts of CRC-32 values that the update server sends, which also name files in the caches.
namespace update_texts {

/// One to eight hexadecimal digits, and nothing else; no value otherwise.
std::optional<uint32_t> HexCrc(std::string_view text);
/// As `HexCrc`, but throws std::invalid_argument, naming the text, where that gives no value.
uint32_t Crc(std::string_view text);

}  // namespace update_texts
