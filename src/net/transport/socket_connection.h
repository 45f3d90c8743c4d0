#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "net/transport/socket_state_listener.h"

namespace RoDurir {

class TcpSocket;

/// One attempt to connect and, if it succeeds, the connection: a connector thread, then a receiver
/// and a sender. It is never reused, so a late thread of an old attempt cannot harm a new one.
/// Make it with `std::make_shared`; its threads keep it alive. Any thread may call it.
class SocketConnection : public std::enable_shared_from_this<SocketConnection> {
public:
    static constexpr std::chrono::milliseconds kDefaultReceiveTimeOut{90'000};

    enum class Phase { Idle, Connecting, Open, Closed };

    struct Status {
        Phase phase = Phase::Idle;
        std::string reachedIp;  // these three are known once it is open
        int reachedPort = 0;
        uint16_t localPort = 0;
        uint64_t bytesQueued = 0;
        uint64_t bytesReceived = 0;  // and given to the listener
    };

    explicit SocketConnection(std::shared_ptr<ISocketStateListener> listener);
    ~SocketConnection();

    /// Starts the attempt, once, from the main thread. It has no time-out of its own.
    void ConnectServer(const std::string& host, int port, int socketID);
    /// Queues a frame. One queued before the connection is open waits for it.
    void Send(std::string frame);
    /// Ends every thread, and reports a close even when it is closed already. Frames that an open
    /// connection cannot write within a moment are dropped.
    void Close();

    bool IsConnected() const { return GetStatus().phase == Phase::Open; }
    Status GetStatus() const;
    /// Counts from the next read.
    void SetReceiveTimeOut(std::chrono::milliseconds timeOut) { receiveTimeOut = timeOut; }
    /// While it is held it neither connects nor writes. A run that must repeat exactly holds it
    /// during each frame, so that no reply can race the frame that asked for it.
    void SetHeld(bool value);

private:
    class Worker;
    using Lock = std::unique_lock<std::mutex>;

    void StartThread(const char* name, std::function<void(int threadID)> body);
    void RunConnector(const std::string& host, int port);
    /// False when there is no address, or the attempt was closed meanwhile.
    bool CreateSocket(const std::string& host, int port);
    void OnConnected();
    void RunReceiver(int threadID);
    void RunSender(int threadID);
    /// Waits for a frame to write; false once the connection is closed.
    bool TakeFrame(std::string& frame);

    bool IsClosed() const { return GetStatus().phase == Phase::Closed; }
    /// Reports the error and closes, unless a close is what caused it.
    void Fail(const std::string& description);
    void CloseLocked();

    const std::shared_ptr<ISocketStateListener> listener;
    std::atomic<std::chrono::milliseconds> receiveTimeOut = kDefaultReceiveTimeOut;
    int socketID = 0;                   // fixed before the first thread starts
    std::unique_ptr<TcpSocket> socket;  // fixed before the receiver and the sender start

    mutable std::mutex mutex;
    std::condition_variable changed;
    Status status;
    std::deque<std::string> sendQueue;
    bool writing = false;
    bool held = false;
};

}  // namespace RoDurir
