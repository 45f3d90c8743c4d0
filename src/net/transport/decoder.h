#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace RoDurir {

/// One received message on its way to being executed.
struct DecoderData {
    int32_t msgID = 0;  // 0 until it is decoded
    std::any msg;       // first the frame's bytes, then the message; empty when decoding failed
};

/// Gathers received bytes into frames on the receiver thread, and queues them for the main thread.
/// A subclass knows what a frame looks like. Each connection gets a new one.
class Decoder {
public:
    virtual ~Decoder() = default;

    /// For the receiver thread.
    void DecoderFromByteArray(std::string_view received);

    void AddToMsgQueue(DecoderData entry);
    /// Takes everything that is queued, in order.
    virtual std::deque<DecoderData> FetchAllMsgQueue();

protected:
    /// Takes one frame off the front of `bytes` and queues it; false when no whole one is there.
    virtual bool decodePackages(std::string_view& bytes) = 0;

private:
    std::string unframed;
    std::mutex queueLock;
    std::deque<DecoderData> msgQueue;
};

}  // namespace RoDurir
