#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>

#include "core/timing/date_time.h"

namespace RoDurir {

/// The most recent messages, up to 18 KiB of them. Its owner does the locking.
class LogQueue {
public:
    /// Makes room by dropping the oldest; drops the new message if that is not enough.
    void PushBack(bool send, int cmd, std::string_view bytes);
    /// Newest first, each as size and id (int16), time (int32) and the payload.
    void writeToStream(std::ostream& stream) const;

private:
    struct LogMsg {
        int16_t size;  // with the head
        int16_t cmd;   // 0 for text, negated when received
        int32_t time;  // ticks since set-up; wraps
        std::string bytes;
    };

    DateTime setupTime = DateTime::Now();
    std::deque<LogMsg> queue;  // newest first
    size_t currSize = 0;
};

}  // namespace RoDurir
