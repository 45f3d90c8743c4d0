/*
 * Turns the message table into constant rows, by including it where four macros each make a row of
 * one kind of entry, and answers lookups from those rows. A row ties a number and a name to a
 * decoder and to two flags, worked out at compile time from the fields of the contract types. The
 * two maps are built from the rows on first use and then kept, while decoding and the secret check
 * scan the rows directly.
 */
#include "net/protocol/protobuf_msg_id.h"

#include "net/protocol/all_contracts.h"

namespace {

template <class T>
std::any ToProtoBufObj(std::string_view body, const wire::Limits& limits) {
    return wire::Decode<T>(body, limits);
}

/// A message with a password, a verification code or a token in it. Unformatted, since the
/// formatter spreads each requirement over three lines.
// clang-format off
template <class T>
constexpr bool kHoldsSecret =
    requires { &T::sPasswd; } || requires { &T::sNewPasswd; } || requires { &T::sVerifyCode; } ||
    requires { &T::sNewToken; } || requires { &T::sOldToken; } || requires { &T::stTokenInfo; };
// clang-format on

struct Row {
    int32_t number;
    std::string_view name;
    std::any (*decode)(std::string_view body, const wire::Limits& limits) = nullptr;
    bool secretSent = false;
    bool secretReceived = false;
};

// An exchange decodes its reply, so its request type only sets the flag for sending. A report has
// no decoder, and an unused number keeps both flags false as well.
constexpr Row kRows[] = {
#define EXCHANGE(number, name, package, request, reply)                            \
    {number, #name, ToProtoBufObj<package::reply>, kHoldsSecret<package::request>, \
     kHoldsSecret<package::reply>},
#define PUSH(number, name, package, body) \
    {number, #name, ToProtoBufObj<package::body>, false, kHoldsSecret<package::body>},
#define REPORT(number, name, package, request) \
    {number, #name, nullptr, kHoldsSecret<package::request>},
#define UNUSED(number, name) {number, #name},
#include "net/protocol/message_table.inc"
};

}  // namespace

const std::map<std::string, int32_t, std::less<>>& ProtobufMsgID::MsgEnumID() {
    static const auto kNumbers = [] {
        std::map<std::string, int32_t, std::less<>> numbers;
        for (const Row& row : kRows) {
            // `emplace` keeps the earlier row if a name comes twice.
            numbers.emplace(row.name, row.number);
        }
        return numbers;
    }();
    return kNumbers;
}

const std::map<int32_t, std::string>& ProtobufMsgID::MsgIDEnum() {
    static const auto kNames = [] {
        std::map<int32_t, std::string> names;
        for (const Row& row : kRows) {
            names.emplace(row.number, row.name);
        }
        return names;
    }();
    return kNames;
}

std::any ProtobufMsgID::DecodeProtoBuf(std::string_view sMsgID, std::string_view body,
                                       const wire::Limits& limits) {
    for (const Row& row : kRows) {
        // A known name without a decoder ends like an unknown one, in an empty `std::any`.
        if (row.name == sMsgID && row.decode) {
            return row.decode(body, limits);
        }
    }
    return {};
}

bool ProtobufMsgID::HoldsSecret(int32_t number, bool sent) {
    for (const Row& row : kRows) {
        // The first row with the number decides; a number that is not in the table counts as
        // holding no secret.
        if (row.number == number) return sent ? row.secretSent : row.secretReceived;
    }
    return false;
}
