/*
 * Wraps an encoded message body in the envelope that goes to the server. encodeRequest turns the
 * message's name into its number, then adds the login identity and the platform that OpenPlatform
 * derives from the channel state, both read at the moment of the call.
 */
#include "net/codec/msg_encoder.h"

#include "base/log.h"
#include "core/env/build.h"
#include "core/env/channel.h"
#include "net/login_identity.h"
#include "net/protocol/protobuf_msg_id.h"
#include "net/protocol/router/envelope.h"

namespace WGame::MsgEnDeCode::MsgEncoder {

using namespace RouterClient;

namespace {

// The channel is judged before the sub-channel: eDefault and China settle the answer alone, so
// China with eGoogle still gives QUICK_SDK. On another channel eGoogle and eGooglePlay both give
// GOOGLE, and an unlisted sub-channel gives INVALID, with which the request is still encoded.
E_OPEN_PLAT_TYPE OpenPlatform(const ChannelState& login) {
    if (login.s_channel == Channel::eDefault) return E_OPEN_PLAT_TYPE_QORV;
    if (login.s_channel == Channel::China) return E_OPEN_PLAT_TYPE_QUICK_SDK;
    switch (login.s_subChannel) {
        case SubChannel::eUserName: return E_OPEN_PLAT_TYPE_QORV;
        case SubChannel::eGoogle:
        case SubChannel::eGooglePlay: return E_OPEN_PLAT_TYPE_GOOGLE;
        case SubChannel::eFacebook: return E_OPEN_PLAT_TYPE_FACEBOOK;
        case SubChannel::eQuick: return E_OPEN_PLAT_TYPE_QUICK_SDK;
        default: return E_OPEN_PLAT_TYPE_INVALID;
    }
}

}  // namespace

std::optional<std::string> encodeRequest(const std::string& body, std::string_view idName) {
    const auto id = ProtobufMsgID::MsgEnumID().find(idName);
    if (id == ProtobufMsgID::MsgEnumID().end()) {
        logging::Info("MsgEncode::encodeRequest error sMsgId {}", idName);
        return std::nullopt;
    }
    const LoginIdentity& identity = LoginIdentity::Instance();
    return wire::Encode(TCSPackage{
        .eOpenPlatType = OpenPlatform(ChannelState::Instance()),
        .eOSType = E_MOBILE_PLAT_TYPE_ANDROID,
        .uUin = identity.GetUin(),
        .sOpenID = identity.GetOpenId(),
        .sClientVer = RoDurir::Build::versionName(),
        .sSig = std::string(1, '\0'),
        .iMsgID = id->second,
        .sMsgBody = body,
        .iZoneID = identity.GetZoneId(),
    });
}

}  // namespace WGame::MsgEnDeCode::MsgEncoder
