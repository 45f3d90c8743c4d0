#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/wire/wire.h"

/// The message table at run time: names to numbers and back, and the decoding of a received body.
class ProtobufMsgID {
public:
    static const std::map<std::string, int32_t, std::less<>>& MsgEnumID();
    static const std::map<int32_t, std::string>& MsgIDEnum();

    /// The body as the contract of that name, or nothing where the name has none. Throws
    /// `wire::Error` when the bytes are not such a message, or would pass `limits`.
    static std::any DecodeProtoBuf(std::string_view sMsgID, std::string_view body,
                                   const wire::Limits& limits = {});
    /// Whether the body of that number, sent or received, holds a password, a verification code
    /// or a token: such a body never reaches the session log.
    static bool HoldsSecret(int32_t number, bool sent);
};
