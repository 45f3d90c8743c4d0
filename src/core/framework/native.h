#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

/// The device's native services. This build has none, and answers with fixed values.
namespace RoDurir::Native {

enum class BatteryState { Unknown = -1, Normal = 0, Recharging = 1, Full = 2 };

/// Free space counts as unlimited.
constexpr int64_t GetAvailableSize(std::string_view /*path*/) {
    return std::numeric_limits<int32_t>::max();
}
constexpr std::string_view GetNetWorkType() {
    return "UNKNOWN";
}
inline void RestartApplication() {}

/// No thread needs attaching to the platform's bridge here.
inline void JNIAttachThread() {}
inline void JNIDetachThread() {}

/// Makes a call that uses the platform's bridge, on the calling thread; a failure reaches the
/// caller. One that gives a value runs attached to the bridge, and detaches also on a failure.
template <class Call>
auto JNICall(Call call) {
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
    } else {
        JNIAttachThread();
        struct Detach {
            ~Detach() { JNIDetachThread(); }
        } detach;
        return call();
    }
}

}  // namespace RoDurir::Native
