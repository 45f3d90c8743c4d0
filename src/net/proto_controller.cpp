/*
 * Routes encoded requests out and received packages in, by message name. A request goes to the
 * proxy if one is set and otherwise to the message manager, while a package is handed to the
 * handlers registered under its id. The proxy, the handler lists and the re-entry cache live
 * together in one state object.
 */
#include "net/proto_controller.h"

#include <map>

#include "base/boot.h"
#include "net/msg_manager.h"
#include "net/net_work_mgr.h"
#include "net/network_state_handler.h"

struct ProtoController::State {
    SendProxy sendProxy;
    std::map<std::string, std::vector<Handler>> recvSwitch;
    std::vector<Request> dirReEnterGameCache;
};

void ProtoController::sendMsg(const Request& request) {
    if (sendProxy()) return sendProxy()(request.idName, request.body);

    const auto handler = NetWorkMgr::GetNetStateHandler();
    // Once a reconnect has begun, IsReconnect stays true until a reset, so a burst of requests
    // while offline starts one round instead of restarting it and its error count each time.
    if (!NetWorkMgr::IsConnected() && handler && !handler->IsReconnect()) handler->ReConnect();
    WGame::MsgManager::sendData(request.idName, request.body);
}

void ProtoController::addRecvHandler(const MsgId& id, const Callback<MsgPackage>& handler) {
    const auto handle = [](const DelegateBase& callback, const MsgPackage& package) {
        static_cast<const Callback<MsgPackage>&>(callback)(package);
    };
    Add(id.name, {std::make_shared<const Callback<MsgPackage>>(handler), handle});
}

void ProtoController::recvMsg(const MsgPackage& package) {
    // A copy, since a handler may add or remove others; that counts from the next message.
    const std::vector<Handler> handlers = PerBoot<State>().recvSwitch[package.eMsgID];
    for (const Handler& handler : handlers) handler.handle(*handler.callback, package);
}

ProtoController::SendProxy& ProtoController::sendProxy() {
    return PerBoot<State>().sendProxy;
}

std::vector<ProtoController::Request>& ProtoController::dirReEnterGameCache() {
    return PerBoot<State>().dirReEnterGameCache;
}

void ProtoController::Add(const char* idName, Handler handler) {
    PerBoot<State>().recvSwitch[idName].push_back(std::move(handler));
}

void ProtoController::Remove(const char* idName, const DelegateBase& callback) {
    // An empty callback matches every handler of the id.
    std::erase_if(PerBoot<State>().recvSwitch[idName], [&](const Handler& handler) {
        return !callback || *handler.callback == callback;
    });
}
