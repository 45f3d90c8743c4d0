#pragma once

// The server's days, which begin at midnight UTC.

#include <cstdint>

#include "server/call.h"

namespace server {

inline constexpr int64_t kDaySeconds = 86400;

/// Days since 1970.
inline int64_t Today(const Call& call) {
    return call.Now() / kDaySeconds;
}

/// Unix seconds at which the next day begins.
inline int64_t NextDayStart(const Call& call) {
    return (Today(call) + 1) * kDaySeconds;
}

}  // namespace server
