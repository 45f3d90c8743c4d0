/*
 * Runs one TCP connection on three threads: a connector that resolves the host and opens the
 * socket, and a receiver and a sender that it starts on success. The phase is guarded by the mutex
 * and does not leave Closed again, so an object serves a single attempt. Waiting threads sleep on
 * `changed`, which is notified when a frame is queued, a write ends, a hold is lifted or the
 * connection closes. The listener is often called with the mutex held, so it must not wait for
 * another thread that needs it.
 */
#include "net/transport/socket_connection.h"

#include <array>
#include <cerrno>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "base/log.h"
#include "core/threads/proxy_thread.h"
#include "net/transport/tcp_socket.h"

namespace RoDurir {
namespace {

constexpr size_t kReadSize = 10'240;
/// The logout and the round-over of a quit are queued just before the close.
constexpr std::chrono::milliseconds kLastWritesGrace{200};

const char* SystemErrorPrefix(const std::system_error& error) {
    const int code = error.code().value();
    if (code == EBADF) return "Socket 已关闭:";
    if (code == EACCES || code == EPERM) return "调用方无权执行:";
    return "访问套接字时发生错误:";
}

// The exception's type carries the cause: `CreateSocket` throws `invalid_argument` for an empty
// host and `out_of_range` for a bad port.
std::string DescribeSetUpFailure(const std::exception& error) {
    const auto* systemError = dynamic_cast<const std::system_error*>(&error);
    const char* prefix = dynamic_cast<const std::invalid_argument*>(&error) ? "host为空:"
                         : dynamic_cast<const std::out_of_range*>(&error)   ? "端口号无效:"
                         : systemError ? SystemErrorPrefix(*systemError)
                                       : "错误:";
    return prefix + std::string(error.what());
}

}  // namespace

// A thread that shares ownership of the connection. The bodies capture a bare `this`, which stays
// valid because the worker holds the connection while it runs.
class SocketConnection::Worker final : public ProxyThread {
public:
    Worker(std::shared_ptr<SocketConnection> connection, std::function<void(int)> body)
        : connection(std::move(connection)), body(std::move(body)) {}

    void abort() override {
        ProxyThread::abort();
        // Closing is what gets the body out of a wait or a blocked socket call.
        if (!connection->IsClosed()) connection->Close();
    }

private:
    void run() override { body(ThreadID()); }

    std::shared_ptr<SocketConnection> connection;
    std::function<void(int)> body;
};

SocketConnection::SocketConnection(std::shared_ptr<ISocketStateListener> listener)
    : listener(std::move(listener)) {}

SocketConnection::~SocketConnection() = default;

void SocketConnection::ConnectServer(const std::string& host, int port, int id) {
    const Lock lock(mutex);
    // A second call, or one after a close, does nothing.
    if (status.phase != Phase::Idle) return;
    status.phase = Phase::Connecting;
    socketID = id;
    StartThread("Connector_Thread", [this, host, port](int) { RunConnector(host, port); });
}

void SocketConnection::Send(std::string frame) {
    const Lock lock(mutex);
    // Frames sent before the connection opens are queued and go out once the sender starts; after
    // a close they are dropped.
    if (status.phase == Phase::Closed) return;
    status.bytesQueued += frame.size();
    sendQueue.push_back(std::move(frame));
    changed.notify_all();
}

void SocketConnection::Close() {
    Lock lock(mutex);
    if (status.phase == Phase::Open) {
        // A held sender takes no frames, so the hold is lifted or the wait below would only run
        // out.
        held = false;
        changed.notify_all();
        // The wait releases the mutex, which lets the sender empty the queue. It ends early when
        // the last write is done or when another thread has closed the connection, and after 200
        // ms in any case.
        changed.wait_for(lock, kLastWritesGrace, [this] {
            return status.phase != Phase::Open || (sendQueue.empty() && !writing);
        });
    }
    CloseLocked();
}

SocketConnection::Status SocketConnection::GetStatus() const {
    const Lock lock(mutex);
    return status;
}

void SocketConnection::SetHeld(bool value) {
    const Lock lock(mutex);
    held = value;
    // A sender with an empty queue has nothing to do yet, so it is left asleep.
    if (!held && (status.phase == Phase::Connecting || !sendQueue.empty())) changed.notify_all();
}

void SocketConnection::StartThread(const char* name, std::function<void(int)> body) {
    // `shared_from_this` needs the connection to be owned by a `shared_ptr` already.
    const auto worker = std::make_shared<Worker>(shared_from_this(), std::move(body));
    worker->TagID = socketID;
    worker->TagName = fmt::format("{}[SocketID:{}]", name, socketID);
    worker->start();
}

void SocketConnection::RunConnector(const std::string& host, int port) {
    {
        Lock lock(mutex);
        // A held connector stops before it resolves anything. A close wakes it too, and
        // `CreateSocket` then finds the phase Closed.
        changed.wait(lock, [this] { return !held || status.phase == Phase::Closed; });
    }
    try {
        if (!CreateSocket(host, port)) return;
    } catch (const std::exception& error) {
        return Fail(DescribeSetUpFailure(error));
    }
    try {
        socket->Connect();
        OnConnected();
    } catch (const std::exception& error) {
        // A close during the connect ends up here as an exception. It is logged, and `Fail` then
        // does nothing.
        if (IsClosed()) logging::Info("ConnectedCallBack stopConnect {}", socketID);
        Fail(std::string("Exception:") + error.what());
    }
}

bool SocketConnection::CreateSocket(const std::string& host, int port) {
    logging::Info("ConnectServerImp() ip:{} port:{}", host, port);
    if (host.empty()) throw std::invalid_argument("no host is set");
    if (port < 0 || port > std::numeric_limits<uint16_t>::max()) {
        throw std::out_of_range(std::to_string(port));
    }
    // Resolved without the mutex, so that a slow lookup does not block `Send` or `Close`. The
    // phase has to be checked again afterwards.
    const std::vector<SocketAddress> addresses =
        ResolveHost(host, static_cast<uint16_t>(port), [this] { return IsClosed(); });
    for (const SocketAddress& address : addresses) {
        logging::Info("GetHostAdrress() src:{} dest:{} port:{}, AddressFamily:{}， index:{}", host,
                      address.Text(), port, address.FamilyName(), 0);
    }

    const Lock lock(mutex);
    if (status.phase == Phase::Closed) {
        logging::Info("ConnectServerImp stopConnect {}", socketID);
        return false;
    }
    // The phase stays Connecting, and the owner's connect deadline ends the attempt.
    if (addresses.empty()) return false;

    // Other addresses are the endpoint rotation's business.
    const SocketAddress& address = addresses.front();
    logging::Info("ConnectServerImp new TcpClient addr :{}, index:{}, addrFamily:{}",
                  address.Text(), 0, address.FamilyName());
    // Set under the mutex, since a close on another thread looks at `socket` to interrupt it.
    socket = std::make_unique<TcpSocket>(address);
    status.reachedIp = address.Text();
    status.reachedPort = port;
    listener->onCreate("create TcpClient", socketID);
    listener->onConnecting("BeginConnect", socketID);
    return true;
}

void SocketConnection::OnConnected() {
    // Held to the end: the new threads need the mutex before they deliver bytes or take a frame,
    // so the listener hears of readiness before any traffic, and a close cannot come between the
    // steps.
    const Lock lock(mutex);
    if (status.phase == Phase::Closed) {
        return logging::Info("ConnectedCallBack stopConnect {}", socketID);
    }
    status.phase = Phase::Open;
    status.localPort = socket->LocalPort();
    listener->onConnected("EndConnect", socketID);
    StartThread("Receiver_Thread", [this](int threadID) { RunReceiver(threadID); });
    listener->onStartReceiveThread("StartReceiveThread", socketID);
    StartThread("Sender_Thread", [this](int threadID) { RunSender(threadID); });
    listener->onStartSenderThread("StartSendThread", socketID);
    listener->onReady("Ready", socketID);
}

void SocketConnection::RunReceiver(int threadID) {
    listener->onStartReceiveThread("接收线程启动", socketID);
    std::array<char, kReadSize> recBuf;
    try {
        while (true) {
            // Read without the mutex, so that senders and a close are not kept waiting.
            const size_t count = socket->Read(recBuf, receiveTimeOut);
            // Thrown so that an empty read ends in `Fail` like any other read error.
            if (count == 0) throw std::runtime_error("网络异常，读取数据失败。");
            // Covers the check and the delivery together, so no bytes reach the listener after the
            // close.
            const Lock lock(mutex);
            if (status.phase == Phase::Closed) break;
            listener->onReceive({recBuf.data(), count}, socketID);
            status.bytesReceived += count;
        }
    } catch (const std::exception& error) {
        // When a close interrupted the read, the phase is already Closed and no error is reported.
        Fail(std::string("接收数据异常:") + error.what());
    }
    listener->onCloseReceiveThread("接收线程关闭", socketID);
    logging::Warning("ReceiverThread exit threadid={}, TagID={}", threadID, socketID);
}

void SocketConnection::RunSender(int threadID) {
    listener->onStartSenderThread("发送线程启动", socketID);
    try {
        for (std::string frame; TakeFrame(frame);) {
            // Reported before the write, so the latency measurement has started before a reply can
            // arrive.
            listener->onSend(frame, socketID);
            socket->Write(frame);
        }
    } catch (const std::exception& error) {
        Fail(std::string("发送数据异常:") + error.what());
    }
    listener->onCloseSenderThread("发送线程关闭", socketID);
    logging::Warning("SenderThread exit threadid={}, TagID={}", threadID, socketID);
}

bool SocketConnection::TakeFrame(std::string& frame) {
    Lock lock(mutex);
    // Asking for the next frame means that the last one is written, which is what a waiting
    // `Close` needs to know.
    writing = false;
    changed.notify_all();
    changed.wait(lock,
                 [this] { return status.phase == Phase::Closed || (!held && !sendQueue.empty()); });
    if (status.phase == Phase::Closed) return false;
    frame = std::move(sendQueue.front());
    sendQueue.pop_front();
    // Set under the same lock as the removal, or `Close` could see an empty queue and cut off the
    // frame in hand.
    writing = true;
    return true;
}

void SocketConnection::Fail(const std::string& description) {
    const Lock lock(mutex);
    // Only the first failure is reported, though one broken socket may fail both the receiver and
    // the sender.
    if (status.phase == Phase::Closed) return;
    // Before the close, so that the listener hears the cause first.
    listener->onError(description, socketID);
    CloseLocked();
}

void SocketConnection::CloseLocked() {
    // A repeated close still reaches the listener, but with id 0 instead of the socket's.
    const bool wasClosed = std::exchange(status.phase, Phase::Closed) == Phase::Closed;
    // What was not sent within the grace time is lost.
    sendQueue.clear();
    if (socket) socket->Interrupt();
    changed.notify_all();
    listener->onClose("关闭连接", wasClosed ? 0 : socketID);
}

}  // namespace RoDurir
