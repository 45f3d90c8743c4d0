/*
 * Turns bytes into hexadecimal text and back, two digits to a byte.
 */
#include "support/hex.h"

#include <fmt/core.h>

std::string ToHex(std::string_view bytes) {
    std::string hex;
    for (const unsigned char byte : bytes) hex += fmt::format("{:02x}", byte);
    return hex;
}

std::string FromHex(std::string_view hex) {
    std::string bytes;
    // For "0a ff" the pairs start at 0 and 3; the next search gives npos, which ends the loop.
    for (size_t at = hex.find_first_not_of(' '); at < hex.size();
         at = hex.find_first_not_of(' ', at + 2)) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    }
    return bytes;
}
