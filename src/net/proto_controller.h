#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/delegate.h"
#include "base/wire/wire.h"
#include "net/codec/msg_package.h"
#include "net/protocol/message_ids.h"

/// How game code talks to the server. Main thread only.
///
///     ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SELECT_STAGE,
///                                      {this, &Module::OnStageSelected});
///     ProtoController::sendMsg(msg::E_SVR_MSG_ID_SELECT_STAGE, {.iStage = chapter});
///
/// Replies are not paired with requests: every callback of an id hears every message of that id.
class ProtoController {
public:
    template <class Reply>
    using Callback = std::type_identity_t<Delegate<void(const Reply&)>>;
    using SendProxy = Delegate<void(const std::string& idName, const std::string& body)>;

    /// A request that is already encoded.
    struct Request {
        std::string idName;
        std::string body;
    };

    /// Starts a reconnect when the connection is down; the request then waits for the new one.
    template <class Req, class Reply>
    static void sendMsg(const TypedMsgId<Req, Reply>& id,
                        const std::type_identity_t<Req>& message = {}) {
        sendMsg({id.name, wire::Encode(message)});
    }
    static void sendMsg(const Request& request);

    /// Callbacks run in the order in which they were added. One that throws ends the dispatch.
    template <class Req, class Reply>
    static void addRecvCallback(const TypedMsgId<Req, Reply>& id, const Callback<Reply>& callback) {
        Add(id.name, {std::make_shared<const Callback<Reply>>(callback), &CallWithBody<Reply>});
    }
    /// For a handler that wants the whole package.
    static void addRecvHandler(const MsgId& id, const Callback<MsgPackage>& handler);

    /// Removes every callback of the id that equals `callback`, or all of them without one.
    template <class Req, class Reply>
    static void removeRecvHandler(const TypedMsgId<Req, Reply>& id,
                                  const Callback<Reply>& callback = {}) {
        Remove(id.name, callback);
    }

    static void recvMsg(const MsgPackage& package);
    /// Dispatches `reply` as if the server had sent it.
    template <class Req, class Reply>
    static void simuRecvMsg(const TypedMsgId<Req, Reply>& id, std::type_identity_t<Reply> reply) {
        recvMsg({id.name, "E_MSG_TYPE_RESPONSE", std::move(reply)});
    }

    /// While this is set it takes every request, and nothing is sent.
    static SendProxy& sendProxy();
    /// Requests that the login flow sends again once the game is re-entered.
    static std::vector<Request>& dirReEnterGameCache();

private:
    struct State;

    struct Handler {
        std::shared_ptr<const DelegateBase> callback;
        void (*handle)(const DelegateBase& callback, const MsgPackage& package);
    };

    template <class Reply>
    static void CallWithBody(const DelegateBase& callback, const MsgPackage& package) {
        static_cast<const Callback<Reply>&>(callback)(std::any_cast<const Reply&>(package.msgBody));
    }

    static void Add(const char* idName, Handler handler);
    static void Remove(const char* idName, const DelegateBase& callback);
};
