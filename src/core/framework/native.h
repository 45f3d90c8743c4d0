#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

/// The device's native services. This build has none, and answers with fixed values.
namespace RoDurir::Native {

/// Free space counts as unlimited.
constexpr int64_t GetAvailableSize(std::string_view /*path*/) {
    return std::numeric_limits<int32_t>::max();
}
constexpr std::string_view GetNetWorkType() {
    return "UNKNOWN";
}
inline void RestartApplication() {}

/// Makes a call that uses the platform's bridge. No thread needs attaching to it here.
template <class Call>
auto JNICall(Call call) {
    return call();
}

}  // namespace RoDurir::Native
