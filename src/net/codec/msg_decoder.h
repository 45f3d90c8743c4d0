#pragma once

#include "net/codec/msg_package.h"
#include "net/transport/decoder.h"

namespace WGame::MsgEnDeCode {

/// Cuts the server's frames out of the stream, and on the main thread turns each into a
/// `MsgPackage`. Whatever is not a sound message is logged and dropped.
class MsgDecoder final : public RoDurir::Decoder {
public:
    /// An entry that fails to decode keeps its place, with no message.
    std::deque<RoDurir::DecoderData> FetchAllMsgQueue() override;

private:
    bool decodePackages(std::string_view& bytes) override;
    static RoDurir::DecoderData MainThreadDecode(std::string_view envelope);

    bool skipping = false;  // the last length was impossible, and that is logged
};

}  // namespace WGame::MsgEnDeCode
