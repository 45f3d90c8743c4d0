#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

/// Digests, Base64 and AES over byte strings. Safe on any thread.
namespace crypto {

constexpr size_t kAesBlockSize = 16;
constexpr size_t kAesKeySize = 32;

/// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
std::string Md5Hex(std::istream& in);

/// The CRC-32 of zip. Pass an earlier result as `crc` to continue it.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

std::string ToBase64(std::string_view bytes);
/// Nothing when the text is not padded, standard-alphabet Base64.
std::optional<std::string> FromBase64(std::string_view text);

/// AES-256-CBC with no padding of its own. Throws std::invalid_argument unless the key has 32
/// bytes, the vector 16 and the data whole blocks.
std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

/// From the system's secure source, never the game's repeatable one.
std::string RandomBytes(size_t count);

}  // namespace crypto
