#include "net/codec/msg_log.h"

#include <optional>
#include <string>

#include "core/log/diagnostic.h"
#include "net/protocol/protobuf_msg_id.h"
#include "net/protocol/router/envelope.h"

namespace WGame::MsgEnDeCode {
namespace {

/// The id under which the session log keeps every protocol message.
constexpr int kMessageRecord = 1;

/// As far as a frame may reach; the body stays bytes.
constexpr wire::Limits kEnvelopeLimits{.bytes = 8 << 20};

template <class Envelope>
std::optional<std::string> WithoutSecret(std::string_view bytes, bool sent) {
    Envelope envelope = wire::Decode<Envelope>(bytes, kEnvelopeLimits);
    if (!ProtobufMsgID::HoldsSecret(envelope.iMsgID, sent)) return std::nullopt;
    envelope.sMsgBody = std::string();
    return wire::Encode(envelope);
}

}  // namespace

void SaveEnvelope(std::string_view envelope, bool sent) {
    std::optional<std::string> scrubbed;
    try {
        scrubbed = sent ? WithoutSecret<RouterClient::TCSPackage>(envelope, sent)
                        : WithoutSecret<RouterClient::TSCPackage>(envelope, sent);
    } catch (const wire::Error&) {
        // Whose number cannot be read is recorded as it came; decoding refuses it next.
    }
    Diagnostic::SaveMsg(kMessageRecord, scrubbed ? *scrubbed : envelope, sent);
}

}  // namespace WGame::MsgEnDeCode
