#pragma once

#include <vector>

#include "net/reconnection.h"
#include "net/transport/ko_network.h"

namespace WGame::NetWork {

/// The reconnect policy: after an error it tries three times by itself, then pauses a running
/// battle and asks the player.
class NetworkStateHandler final : public RoDurir::NetStateNotifyer {
public:
    void NotifyState(RoDurir::EConnectState state) override;

    /// Starts a new round of attempts.
    void ReConnect();
    void Reset();
    /// Also forgets the listeners.
    void Clear();
    void Quit();

    void AddListener(const Ref<RoDurir::IReconnection>& listener);
    void RemoveListener(const Ref<RoDurir::IReconnection>& listener);
    void RemoveAllListener() { listReconner.clear(); }
    void NotifyReplayLoginSuccess() { Tell(&RoDurir::IReconnection::NotifyReplayLoginSuc); }

    /// A success resets neither of these two: the login that follows replaces the handler.
    bool IsReconnect() const { return reconnecting; }
    int ReconnectCount() const { return errorCount; }

    /// While it is off, an error brings up the dialog at once.
    bool EnableReconnect() const { return enableReconnect; }
    void SetEnableReconnect(bool value) { enableReconnect = value; }

private:
    void NotifyError();
    void NotifyConnected();
    void HandleReconnect();
    void AskPlayer();
    void Tell(void (RoDurir::IReconnection::*notification)());

    std::vector<Ref<RoDurir::IReconnection>> listReconner;
    int errorCount = 0;
    bool enableReconnect = true;
    bool reconnecting = false;
    bool asking = false;
};

}  // namespace WGame::NetWork
