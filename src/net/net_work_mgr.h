#pragma once

#include <string>

#include "core/framework/ko_behaviour.h"
#include "net/reconnection.h"

namespace WGame::NetWork {
class NetworkStateHandler;
}

/// The game's handle on the network. The component, in the boot scene, makes the network service;
/// without that service the operations do nothing.
class NetWorkMgr final : public RoDurir::KoBehaviour {
public:
    void OnCreated() override;

    static bool IsConnected();
    /// To the login server: only when no connection is up, unless `isForceClose`. To the game
    /// server: always anew, at the zone's next endpoint. It opens at the next frame.
    static void ConnectedToServer(bool bLogin, bool isForceClose = false);
    static void StartSocketConnect(const std::string& host, int port);
    /// Also drops the state handler and its listeners, so no reconnect and no dialog follow.
    static void CloseSocketConnect();
    static void Reconnect();
    /// Frames an envelope and queues it.
    static void sendData(const std::string& envelope);

    static Ref<WGame::NetWork::NetworkStateHandler> GetNetStateHandler();
    /// Lasts as long as the current state handler, which a change of server replaces. Without
    /// one, before the network service exists or after a close, it waits for the next.
    static void RegisterReconnection(const Ref<RoDurir::IReconnection>& listener);
    static void UnRegisterReconnection(const Ref<RoDurir::IReconnection>& listener);
};
