/*
 * Keeps recent messages within a byte budget, newest at the front, and dumps them in that order.
 */
#include "core/log/log_queue.h"

#include "base/log.h"
#include "core/storage/little_endian.h"

namespace RoDurir {
namespace {

constexpr size_t kLimit = 18'432;
constexpr size_t kHeadSize = 8;
constexpr int kMaxRemovals = 300;

}  // namespace

void LogQueue::PushBack(bool send, int cmd, std::string_view bytes) {
    const size_t size = bytes.size() + kHeadSize;
    if (size > kLimit) return;
    // `currSize` is the sum of the queued sizes, and a message that gets here fits an empty queue,
    // so the loop never pops from an empty one. After 300 removals the new message is dropped and
    // the removed ones stay gone.
    for (int removed = 0; currSize + size > kLimit; ++removed) {
        if (removed == kMaxRemovals) return;
        currSize -= queue.back().size;
        queue.pop_back();
    }
    // Received command 12 is stored as -12. The text id -1 becomes 0 in either direction.
    const auto id = static_cast<int16_t>(cmd);
    queue.push_front({.size = static_cast<int16_t>(size),
                      .cmd = static_cast<int16_t>(id == -1 ? 0 : (send ? id : -id)),
                      .time = static_cast<int32_t>((DateTime::Now() - setupTime).Ticks()),
                      .bytes = std::string(bytes)});
    currSize += size;
}

void LogQueue::writeToStream(std::ostream& stream) const {
    logging::Info("writeToStream msg count:{}", queue.size());
    for (const LogMsg& message : queue) {
        std::string head;
        little_endian::Append(head, message.size);
        little_endian::Append(head, message.cmd);
        little_endian::Append(head, message.time);
        stream << head << message.bytes;
    }
    stream.flush();
}

}  // namespace RoDurir
