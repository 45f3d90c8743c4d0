/*
 * Opens, replaces and closes the game's one socket connection and frames what is sent over it. The
 * connection lives in a shared network service, and its state handler, which carries the reconnect
 * listeners, comes and goes with closes and connects. Each connect therefore makes sure of a
 * handler before it asks the service to connect, and listeners registered while there is none wait
 * in a list for the next.
 */
#include "net/net_work_mgr.h"

#include <algorithm>
#include <vector>

#include "base/boot.h"
#include "base/format.h"
#include "core/env/svr_env_setting.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "net/codec/msg_log.h"
#include "net/login_identity.h"
#include "net/net_behaviour.h"
#include "net/network_state_handler.h"
#include "net/protocol/frame.h"

using RoDurir::KoNetwork;
using WGame::NetWork::NetworkStateHandler;

REGISTER_COMPONENT(NetWorkMgr);

namespace {

Ref<KoNetwork> Service() {
    return RoDurir::Services::GetNetBehaviour();
}

/// Those who asked to hear of reconnects while there was no state handler to ask: before the
/// network service existed, or between a close and the next connect. The next handler takes them.
std::vector<Ref<RoDurir::IReconnection>>& Waiting() {
    return PerBoot<std::vector<Ref<RoDurir::IReconnection>>>();
}

// Keeps a handler that is already there, listeners included. A new one takes over the waiting
// list, which is emptied in the same step, so no listener is handed on twice.
void EnsureHandler(KoNetwork& service) {
    if (service.netStateNotifyer) return;
    const Ptr<NetworkStateHandler> handler = New<NetworkStateHandler>();
    for (const Ref<RoDurir::IReconnection>& listener : std::exchange(Waiting(), {}))
        if (listener) handler->AddListener(listener);
    service.netStateNotifyer = handler;
}

// Closing a live connection also drops its handler, so the new connection starts with a fresh one.
// When nothing is connected, the present handler stays and keeps its listeners.
void Open(std::string_view which, const std::string& host, int port) {
    if (NetWorkMgr::IsConnected()) NetWorkMgr::CloseSocketConnect();
    logging::Info("ConnectedToServer {} addr:{}", which, host);
    logging::Info("ConnectedToServer {} port:{}", which, port);
    NetWorkMgr::StartSocketConnect(host, port);
}

}  // namespace

void NetWorkMgr::OnCreated() {
    KoBehaviour::OnCreated();
    // A service that already exists is reused, so a second component adds no second one.
    if (!Service()) {
        RoDurir::Services::AddService<KoNetwork>(
            Node()->AddComponent<WGame::MsgEnDeCode::NetBehaviour>());
    }
    EnsureHandler(*Service());
}

bool NetWorkMgr::IsConnected() {
    return Service() && Service()->IsConnected();
}

void NetWorkMgr::ConnectedToServer(bool bLogin, bool isForceClose) {
    logging::Info("ConnectedToServer bLogin => {}", ToText(bLogin));
    if (!bLogin) {
        // This path ignores isForceClose. Each call uses up one endpoint: with two of them,
        // successive calls go to the first, the second, then the first again.
        const GameClient::TEndpoint endpoint = LoginIdentity::Instance().NextEnterGamePoint();
        return Open("entergame server", endpoint.sIP, endpoint.iPort);
    }

    // Two cases go on to open: not connected and not forced, or connected and forced. The mixed
    // cases return. Reachability is only logged and does not hold back an attempt.
    const bool connected = IsConnected();
    logging::Info("ConnectedToServer isConnected => {} / internetReachability => {}",
                  ToText(connected),
                  Device::Instance().networkReachable ? "Reachable" : "NotReachable");
    // Forcing only ever replaces a connection; it opens none where there was none.
    if (connected != isForceClose) return;
    Open(isForceClose ? "login server isForceClose" : "login server",
         SvrEnvSetting::getSvrAddress(), SvrEnvSetting::getSvrPort());
}

void NetWorkMgr::StartSocketConnect(const std::string& host, int port) {
    const Ref<KoNetwork> service = Service();
    if (!service) return;
    // RequestConnect takes no address, so the poll manager must have it first. The handler must
    // also be back by then, since a close removes it.
    RoDurir::IpPollManager::Instance().Init({host, port}, {}, /*needSaveCache=*/true);
    EnsureHandler(*service);
    service->RequestConnect();
    logging::Info("Open Socket Connect");
}

void NetWorkMgr::CloseSocketConnect() {
    const Ref<KoNetwork> service = Service();
    if (!service) return;
    // Cleared before Close, so that the closing finds no handler to act on it. The listeners are
    // not put back on the waiting list and must register again.
    service->netStateNotifyer = nullptr;
    service->Close();
}

void NetWorkMgr::Reconnect() {
    if (const auto handler = GetNetStateHandler()) handler->ReConnect();
}

void NetWorkMgr::sendData(const std::string& envelope) {
    const Ref<KoNetwork> service = Service();
    if (!service) return;
    // Records the bare envelope, before framing; without a service nothing is recorded.
    WGame::MsgEnDeCode::SaveEnvelope(envelope, /*sent=*/true);
    service->SendData(frame::Request(envelope));
}

Ref<NetworkStateHandler> NetWorkMgr::GetNetStateHandler() {
    return Service() ? Service()->netStateNotifyer.As<NetworkStateHandler>() : nullptr;
}

// A listener goes to the handler or to the waiting list, not both. The list takes each one once,
// however often it registers.
void NetWorkMgr::RegisterReconnection(const Ref<RoDurir::IReconnection>& listener) {
    if (const auto handler = GetNetStateHandler()) return handler->AddListener(listener);
    if (std::ranges::count(Waiting(), listener) == 0) Waiting().push_back(listener);
}

void NetWorkMgr::UnRegisterReconnection(const Ref<RoDurir::IReconnection>& listener) {
    // Both places are cleared, because a listener that registered while waiting may since have
    // moved to a handler.
    std::erase(Waiting(), listener);
    if (const auto handler = GetNetStateHandler()) handler->RemoveListener(listener);
}
