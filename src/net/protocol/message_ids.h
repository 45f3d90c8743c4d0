#pragma once

/// The message ids as constants that know their contracts: `msg::E_SVR_MSG_ID_BATTLE_START` takes a
/// `TStartBattleReq` and gives a `TStartBattleRsp`, so sending or subscribing with any other type
/// does not compile. The contracts are only declared here; include the topics that you use.

#include <cstdint>

/// Stands for the contract of a direction in which an id is never used.
struct NoBody;

struct MsgId {
    int32_t number;
    const char* name;
};

template <class RequestType, class ReplyType>
struct TypedMsgId : MsgId {
    using Request = RequestType;
    using Reply = ReplyType;
};

#define EXCHANGE(number, name, package, request, reply) \
    namespace package {                                 \
    struct request;                                     \
    struct reply;                                       \
    }
#define PUSH(number, name, package, body) \
    namespace package {                   \
    struct body;                          \
    }
#define REPORT(number, name, package, request) \
    namespace package {                        \
    struct request;                            \
    }
#define UNUSED(number, name)
#include "net/protocol/message_table.inc"

namespace msg {

#define EXCHANGE(number, name, package, request, reply) \
    inline constexpr TypedMsgId<package::request, package::reply> name{{number, #name}};
#define PUSH(number, name, package, body) \
    inline constexpr TypedMsgId<NoBody, package::body> name{{number, #name}};
#define REPORT(number, name, package, request) \
    inline constexpr TypedMsgId<package::request, NoBody> name{{number, #name}};
#define UNUSED(number, name) inline constexpr TypedMsgId<NoBody, NoBody> name{{number, #name}};
#include "net/protocol/message_table.inc"

}  // namespace msg
