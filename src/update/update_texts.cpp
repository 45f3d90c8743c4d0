/*
 * Turns the server's hexadecimal CRC texts into 32-bit numbers: one function reports a malformed
 * text by an empty result, and the other builds on it and throws instead.
 */
#include "update/update_texts.h"

#include <stdexcept>

namespace update_texts {

std::optional<uint32_t> HexCrc(std::string_view text) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    uint32_t value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        // "1aF" goes 1, 26, 431; the limit of eight digits keeps the value within 32 bits.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value;
}

uint32_t Crc(std::string_view text) {
    if (const auto value = HexCrc(text)) return *value;
    throw std::invalid_argument("\"" + std::string(text) +
                                "\" is no CRC of 1 to 8 hexadecimal digits");
}

}  // namespace update_texts
