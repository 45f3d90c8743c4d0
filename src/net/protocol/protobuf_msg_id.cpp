#include "net/protocol/protobuf_msg_id.h"

#include "net/protocol/all_contracts.h"

namespace {

template <class T>
std::any ToProtoBufObj(std::string_view body, const wire::Limits& limits) {
    return wire::Decode<T>(body, limits);
}

struct Row {
    int32_t number;
    std::string_view name;
    std::any (*decode)(std::string_view body, const wire::Limits& limits) = nullptr;
};

constexpr Row kRows[] = {
#define EXCHANGE(number, name, package, request, reply) \
    {number, #name, ToProtoBufObj<package::reply>},
#define PUSH(number, name, package, body) {number, #name, ToProtoBufObj<package::body>},
#define REPORT(number, name, package, request) {number, #name},
#define UNUSED(number, name) {number, #name},
#include "net/protocol/message_table.inc"
};

}  // namespace

const std::map<std::string, int32_t, std::less<>>& ProtobufMsgID::MsgEnumID() {
    static const auto kNumbers = [] {
        std::map<std::string, int32_t, std::less<>> numbers;
        for (const Row& row : kRows) {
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
        if (row.name == sMsgID && row.decode) {
            return row.decode(body, limits);
        }
    }
    return {};
}
