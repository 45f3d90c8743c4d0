#pragma once

/// How a feature joins the server. Its file in server/features/ holds plain functions and enters
/// them at its end:
///
///     TSelectStageRsp SelectStage(Call& call, const TSelectStageReq& request) { ... }
///     void AddStage(Call& call, TEnterGameRsp& reply) { ... }
///
///     const bool registered[] = {
///         Serve(msg::E_SVR_MSG_ID_SELECT_STAGE, SelectStage),
///         Extend(msg::E_SVR_MSG_ENTER_GAME, AddStage),
///     };
///
/// Handlers run on the server's thread, one at a time, so they never use `Ptr`, `Ref` or `PerBoot`.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/call.h"

namespace server {

enum class Access { Players, Anyone };

/// Thrown for a request whose body is not of its contract. It closes the connection.
struct MalformedRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Handler {
    Access access;
    std::function<std::string(Call&, std::string_view request)> run;
};

bool AddHandler(const MsgId& id, Handler handler);
const Handler* FindHandler(int32_t id);

template <class Reply>
std::vector<void (*)(Call&, Reply&)>& Extensions() {
    static std::vector<void (*)(Call&, Reply&)> extensions;
    return extensions;
}

template <class Request>
Request DecodeRequest(std::string_view body) {
    try {
        return wire::Decode<Request>(body);
    } catch (const wire::Error& error) {
        throw MalformedRequest(error.what());
    }
}

/// Answers `id` with `handler`. A code that it returns in `iRet`, unlike a refusal, keeps its
/// changes.
template <class Request, class Reply>
bool Serve(const TypedMsgId<Request, Reply>& id, Reply (*handler)(Call&, const Request&),
           Access access = Access::Players) {
    auto run = [handler](Call& call, std::string_view body) {
        Reply reply = handler(call, DecodeRequest<Request>(body));
        for (const auto extend : Extensions<Reply>()) extend(call, reply);
        return wire::Encode(reply);
    };
    return AddHandler(id, {access, run});
}

/// Lets a feature fill its share of a reply that another serves. Extensions run after the handler,
/// in no order that they may rely on.
template <class Request, class Reply>
bool Extend(const TypedMsgId<Request, Reply>&, void (*extension)(Call&, Reply&)) {
    Extensions<Reply>().push_back(extension);
    return true;
}

/// Has `setUp` give a player a feature's starting state, at the first entry and before any
/// extension of that reply.
bool OnNewPlayer(void (*setUp)(Call&));
void SetUpNewPlayer(Call& call);

}  // namespace server
