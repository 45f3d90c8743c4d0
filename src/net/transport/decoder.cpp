/*
 * Collects received bytes until the subclass can cut whole frames off their front, and hands
 * queued entries over between threads under a lock.
 */
#include "net/transport/decoder.h"

#include <utility>

namespace RoDurir {

void Decoder::DecoderFromByteArray(std::string_view received) {
    unframed += received;
    std::string_view rest = unframed;
    while (decodePackages(rest)) {
    }
    // `rest` is the uncut tail of the buffer: with 10 bytes held and 3 left over, the first 7 go.
    unframed.erase(0, unframed.size() - rest.size());
}

void Decoder::AddToMsgQueue(DecoderData entry) {
    const std::lock_guard lock(queueLock);
    msgQueue.push_back(std::move(entry));
}

std::deque<DecoderData> Decoder::FetchAllMsgQueue() {
    const std::lock_guard lock(queueLock);
    return std::exchange(msgQueue, {});
}

}  // namespace RoDurir
