#include "net/codec/msg_decoder.h"

#include "net/codec/msg_log.h"
#include "net/protocol/frame.h"
#include "net/protocol/protobuf_msg_id.h"
#include "net/protocol/router/envelope.h"

namespace WGame::MsgEnDeCode {

using RoDurir::DecoderData;

namespace {

/// By `E_MSG_TYPE`, whose values decoding has checked.
constexpr const char* kTypeNames[] = {"E_MSG_TYPE_REQUEST", "E_MSG_TYPE_RESPONSE",
                                      "E_MSG_TYPE_NOTIFY"};

/// What one frame's envelope, and then its body, may decode to: far above what the game's own
/// messages hold, and far below what a frame of empty list entries would make.
constexpr wire::Limits kFrameLimits{.listEntries = 10'000, .bytes = 8 << 20};

/// Gives no message for a number that the table lacks, and throws for anything malformed or past
/// the frame's limits.
DecoderData DecodePackage(std::string_view bytes) {
    const auto envelope = wire::Decode<RouterClient::TSCPackage>(bytes, kFrameLimits);
    const auto known = ProtobufMsgID::MsgIDEnum().find(envelope.iMsgID);
    if (known == ProtobufMsgID::MsgIDEnum().end()) return {};
    if (!envelope.sMsgBody) throw wire::Error("the envelope has no body");

    const std::string& name = known->second;
    return {envelope.iMsgID,
            MsgPackage{name, kTypeNames[envelope.eMsgType],
                       ProtobufMsgID::DecodeProtoBuf(name, *envelope.sMsgBody, kFrameLimits)}};
}

}  // namespace

std::deque<DecoderData> MsgDecoder::FetchAllMsgQueue() {
    std::deque<DecoderData> entries = Decoder::FetchAllMsgQueue();
    for (DecoderData& entry : entries) {
        if (const auto* envelope = std::any_cast<std::string>(&entry.msg)) {
            entry = MainThreadDecode(*envelope);
        }
    }
    return entries;
}

bool MsgDecoder::decodePackages(std::string_view& bytes) {
    // An impossible length costs its four bytes, and reading goes on at once: a sound frame behind
    // it must not wait for bytes that may never come. A run of them is one logged error.
    for (; bytes.size() >= frame::kLengthSize; bytes.remove_prefix(frame::kLengthSize)) {
        const int32_t announced = frame::ReadLength(bytes);
        const auto length = static_cast<size_t>(announced);
        if (length < frame::kLengthSize || length > frame::kMaxSize) {
            if (!std::exchange(skipping, true)) {
                logging::Error("[ERROR]decodePackages pkgSize:{}", announced);
            }
            continue;
        }
        skipping = false;
        if (bytes.size() < length) return false;
        AddToMsgQueue({.msg = std::string(bytes.substr(0, length).substr(frame::kLengthSize))});
        bytes.remove_prefix(length);
        return true;
    }
    return false;
}

DecoderData MsgDecoder::MainThreadDecode(std::string_view envelope) {
    SaveEnvelope(envelope, /*sent=*/false);
    try {
        DecoderData decoded = DecodePackage(envelope);
        if (decoded.msgID != 0) return decoded;
        logging::Error("MainThreadDecode MsgDecoder.decodePackage return{} error pkg size:{}",
                       decoded.msg.has_value() ? "[0]" : "", envelope.size());
    } catch (const wire::Error& error) {
        logging::Error("MainThreadDecode Exception condition={} \n stackTrace={}", error.what(),
                       "DecodePackage");
    }
    return {};
}

}  // namespace WGame::MsgEnDeCode
