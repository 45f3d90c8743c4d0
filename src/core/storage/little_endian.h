#pragma once

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

/// Fixed-width numbers as the client's binary files hold them.
namespace little_endian {

static_assert(std::endian::native == std::endian::little, "swap the bytes on this platform");

template <class T>
void Append(std::string& bytes, T value) {
    static_assert(std::is_arithmetic_v<T>);
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// Takes a number off the front of `bytes`; throws std::out_of_range when too few are left.
template <class T>
T Take(std::string_view& bytes) {
    static_assert(std::is_arithmetic_v<T>);
    if (bytes.size() < sizeof(T)) {
        throw std::out_of_range("Unable to read beyond the end of the data");
    }
    T value{};
    std::memcpy(&value, bytes.data(), sizeof value);
    bytes.remove_prefix(sizeof value);
    return value;
}

}  // namespace little_endian
