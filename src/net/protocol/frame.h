#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// How envelopes are cut out of the TCP stream. Every frame opens with its whole length,
/// big-endian. The client's frames go on with "ko" and four zero bytes; the server's have nothing
/// more.
namespace frame {

constexpr size_t kLengthSize = 4;
constexpr std::string_view kRequestMark{"ko\0\0\0\0", 6};
constexpr size_t kRequestHeaderSize = kLengthSize + kRequestMark.size();
/// Neither side accepts a longer frame.
constexpr size_t kMaxSize = 512 * 1024;

/// The length that opens `bytes`, which must hold at least `kLengthSize`.
constexpr int32_t ReadLength(std::string_view bytes) {
    uint32_t length = 0;
    for (size_t index = 0; index < kLengthSize; ++index) {
        length = length << 8 | static_cast<unsigned char>(bytes[index]);
    }
    return static_cast<int32_t>(length);
}

inline std::string Make(std::string_view mark, std::string_view envelope) {
    const size_t length = kLengthSize + mark.size() + envelope.size();
    std::string bytes;
    for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(length >> shift);
    return bytes.append(mark).append(envelope);
}

inline std::string Request(std::string_view envelope) {
    return Make(kRequestMark, envelope);
}

inline std::string Reply(std::string_view envelope) {
    return Make("", envelope);
}

}  // namespace frame
