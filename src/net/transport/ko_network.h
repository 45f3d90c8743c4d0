#pragma once

#include <any>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/framework/ko_behaviour.h"
#include "core/framework/services.h"
#include "net/transport/connection_monitor.h"
#include "net/transport/ip_poll_manager.h"
#include "net/transport/socket_connection.h"

namespace RoDurir {

class VisualFSM;

/// Hears every state change of the network service, on the main thread and in order.
class NetStateNotifyer : public Object {
public:
    virtual void NotifyState(EConnectState state) = 0;
};

/// The TCP client service. It holds one connection at a time, watches its health, and executes one
/// received message a frame. It never reconnects by itself: the notifier decides. What a frame and
/// a message are is the subclass's business.
class KoNetwork : public KoBehaviour {
public:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    /// Closes the connection and opens a new one at the next frame. What is sent from now on waits
    /// for it.
    void RequestConnect();
    void Close();
    bool IsConnected() const { return connection->IsConnected(); }
    EConnectState ConnectState() const { return monitor->State(); }
    /// From an error until the next `RequestConnect`. No message runs meanwhile.
    bool Error() const { return monitor->HasError(); }
    void SendData(std::string frame) { connection->Send(std::move(frame)); }
    /// Never less than the default.
    void SetRecvTimeOut(std::chrono::milliseconds timeOut);

    /// A listed id runs besides the frame's one message, and while processing is locked.
    void AddToUnlockList(int32_t msgID) { unlockList.insert(msgID); }
    void RemoveFromUnlockList(int32_t msgID) { unlockList.erase(msgID); }
    /// With a time-out of 0 it stays locked until it is unlocked.
    void LockMsgProcess(float timeOutSeconds);
    void UnlockMsgProcess();
    bool EnableMsgProcess() const { return !msgLocked; }
    /// Queues a decoded message as if it had been received.
    void AddParsedMsg(int32_t msgID, std::any message);

    ConnectionMonitor::Traffic GetTraffic() const { return monitor->GetTraffic(); }
    void SetNetSpeed(int milliseconds) { monitor->SetNetSpeed(milliseconds); }

    // For runs on a simulated clock, which wait for the network between frames.
    void SetHeld(bool value);
    SocketConnection::Status ConnectionStatus() const { return connection->GetStatus(); }

    Ptr<NetStateNotifyer> netStateNotifyer;
    Event<> ConnectReadyRaise{this};
    /// Hears each new latency, in ms.
    Delegate<void(int)> SpeedMsgCallBack;

protected:
    virtual std::shared_ptr<Decoder> CreateDecoder() = 0;
    virtual void ExcuteMsg(const std::any& message) = 0;

private:
    /// Makes the connection object of the next attempt.
    void Init();
    void OpenConnection();
    IpPort InitConnectIpPort();
    void CheckConnectTimeOut();
    void FetchMessages();
    void HandleMessageQueue();
    void CheckHealth();
    void FailAndClose(std::string_view description);
    void Exit();

    void NotifyState(EConnectState state);
    void OnReady(int readySocketID);
    void SaveCacheIpPort(int heardSocketID);

    std::shared_ptr<ConnectionMonitor> monitor;
    std::shared_ptr<SocketConnection> connection;
    std::shared_ptr<Decoder> decoder;
    Ref<VisualFSM> netFSM;
    int socketID = 0;
    bool requestOpenConnect = false;
    /// An attempt has been made and nothing received since, so the next one tries elsewhere.
    bool retrying = false;
    bool held = false;
    std::chrono::milliseconds recvTimeOut = SocketConnection::kDefaultReceiveTimeOut;
    std::optional<float> connectDeadline;  // unscaled frame time

    std::deque<DecoderData> msgQueue;
    std::set<int32_t> unlockList;
    bool msgLocked = false;

    // By the real clock.
    std::optional<double> unlockTime;
    double lastMsgTime = 0;
    double lastReachabilityCheck = 0;
};

}  // namespace RoDurir
