// One connection attempt and its threads, and the monitor that hears them.

#include <chrono>
#include <mutex>

#include "net/codec/msg_decoder.h"
#include "net/protocol/frame.h"
#include "net/protocol/message_ids.h"
#include "net/protocol/router/envelope.h"
#include "net/protocol/session.h"
#include "net/transport/connection_monitor.h"
#include "net/transport/socket_connection.h"
#include "support/client/network_sync.h"
#include "support/engine_test.h"
#include "support/raw_socket.h"

using namespace RoDurir;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

/// Writes down the events of a connection, "kind:description", from whichever thread they come.
class Heard final : public ISocketStateListener {
public:
    std::vector<std::string> Events() const {
        const std::lock_guard lock(mutex);
        return events;
    }
    /// The errors and closes, in order.
    std::vector<std::string> Endings() const {
        std::vector<std::string> endings;
        for (const std::string& event : Events()) {
            if (event.starts_with("error:") || event.starts_with("close:"))
                endings.push_back(event);
        }
        return endings;
    }

    void onCreate(std::string_view description, int) override { Note("create", description); }
    void onConnecting(std::string_view description, int) override {
        Note("connecting", description);
    }
    void onConnected(std::string_view description, int) override { Note("connected", description); }
    void onReady(std::string_view description, int) override { Note("ready", description); }
    void onClose(std::string_view description, int) override { Note("close", description); }
    void onError(std::string_view description, int) override { Note("error", description); }
    void onSend(std::string_view, int) override {}
    void onReceive(std::string_view, int) override {}
    void onStartSenderThread(std::string_view, int) override {}
    void onStartReceiveThread(std::string_view, int) override {}
    void onCloseSenderThread(std::string_view, int) override {}
    void onCloseReceiveThread(std::string_view, int) override {}

private:
    void Note(std::string_view kind, std::string_view description) {
        const std::lock_guard lock(mutex);
        events.push_back(std::string(kind) + ":" + std::string(description));
    }

    mutable std::mutex mutex;
    std::vector<std::string> events;
};

class SocketConnectionTest : public EngineTest {
protected:
    std::shared_ptr<SocketConnection> Attempt(int port, const std::shared_ptr<Heard>& to,
                                              std::chrono::milliseconds readTimeOut = 1s) {
        auto connection = std::make_shared<SocketConnection>(to);
        connection->SetReceiveTimeOut(readTimeOut);
        connection->ConnectServer("127.0.0.1", port, 1);
        return connection;
    }

    /// Waits until no thread of the attempt is left.
    static void AwaitThreadsEnd(std::shared_ptr<SocketConnection>& connection) {
        AwaitOtherThreads([&] { return connection.use_count() == 1; });
    }

    /// A monitor that records the states it passes through and ignores its other relays.
    ConnectionMonitor StateMonitor(std::vector<EConnectState>& states) {
        return ConnectionMonitor(
            clock, {.stateChanged = [&states](EConnectState state) { states.push_back(state); },
                    .ready = [](int) {},
                    .firstBytes = [](int) {},
                    .speedChanged = [](int) {}});
    }

    const std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    const RawSocket listener = RawSocket::Listen();
};

TEST_F(SocketConnectionTest, AReadThatFailsIsOneErrorAndThenTheClose) {
    const struct {
        bool peerCloses;
        const char* error;
    } cases[] = {
        {true, "error:接收数据异常:网络异常，读取数据失败。"},
        {false, "error:接收数据异常:Connection timed out"},
    };
    for (const auto& [peerCloses, error] : cases) {
        const auto attemptHeard = std::make_shared<Heard>();
        auto connection = Attempt(listener.Port(), attemptHeard, 50ms);
        RawSocket peer = listener.Accept();
        if (peerCloses) peer.Close();
        AwaitThreadsEnd(connection);
        EXPECT_THAT(attemptHeard->Endings(), ElementsAre(error, "close:关闭连接"));
        EXPECT_THAT(attemptHeard->Events(), testing::Contains("ready:Ready"));
        connection->Close();
        EXPECT_EQ(attemptHeard->Endings().size(), 3) << "every close is reported";
    }
}

TEST_F(SocketConnectionTest, ClosingInMidConnectReportsOnlyTheClose) {
    const RawSocket stalled = RawSocket::Listen(0);
    const RawSocket filler = RawSocket::Connect(stalled.Port());
    auto connection = Attempt(stalled.Port(), heard);
    AwaitOtherThreads([&] { return heard->Events().size() == 2; });
    EXPECT_THAT(heard->Events(), ElementsAre("create:create TcpClient", "connecting:BeginConnect"));

    connection->Close();
    AwaitThreadsEnd(connection);
    EXPECT_THAT(heard->Endings(), ElementsAre("close:关闭连接"));
}

TEST_F(SocketConnectionTest, FramesQueuedBeforeTheConnectGoFirstAndNoneAfterTheClose) {
    auto connection = std::make_shared<SocketConnection>(heard);
    connection->Send("ab");
    connection->ConnectServer("127.0.0.1", listener.Port(), 1);
    connection->Send("c");
    const RawSocket peer = listener.Accept();
    EXPECT_EQ(peer.Read(3), "abc");

    connection->Close();
    connection->Send("d");
    EXPECT_EQ(peer.Read(1), "");
}

std::string Hello(int sequence) {
    const RouterClient::TSCPackage envelope{
        .iMsgID = msg::E_SVR_MSG_ID_HELLO.number,
        .sMsgBody = wire::Encode(RouterClient::THelloRsp{.iSeq = sequence})};
    return frame::Reply(wire::Encode(envelope));
}

TEST_F(SocketConnectionTest, TheMonitorCountsButDoesNotDecodeTheBytesOfAnOlderAttempt) {
    std::vector<EConnectState> states;
    ConnectionMonitor monitor = StateMonitor(states);
    const auto decoder = std::make_shared<WGame::MsgEnDeCode::MsgDecoder>();
    monitor.BeginAttempt(2, decoder);

    monitor.onReceive(Hello(1), 1);
    EXPECT_EQ(monitor.GetTraffic().NetworkReceiveFlowCount, std::ssize(Hello(1)));
    EXPECT_TRUE(decoder->FetchAllMsgQueue().empty());
    monitor.onReceive(Hello(2), 2);
    EXPECT_EQ(decoder->FetchAllMsgQueue().size(), 1);

    // The threads of an attempt end after its close; only the latest attempt's set the state.
    monitor.onClose("关闭连接", 2);
    monitor.onCloseReceiveThread("接收线程关闭", 1);
    monitor.onCloseSenderThread("发送线程关闭", 2);
    EXPECT_THAT(states, ElementsAre(EConnectState::ENotConnected, EConnectState::ENotConnected));
}

TEST_F(SocketConnectionTest, AnAttemptThatHasFailedStaysFailedWhenItsThreadCatchesUp) {
    std::vector<EConnectState> states;
    ConnectionMonitor monitor = StateMonitor(states);
    monitor.BeginAttempt(1, std::make_shared<WGame::MsgEnDeCode::MsgDecoder>());

    // The connect time-out fires while the thread still resolves the host.
    monitor.onError("Connected timeOut", 1);
    monitor.onCreate("create TcpClient", 1);
    monitor.onConnecting("BeginConnect", 1);
    monitor.onConnected("EndConnect", 1);
    EXPECT_THAT(states, ElementsAre(EConnectState::ERROR));
    EXPECT_EQ(monitor.State(), EConnectState::ERROR);

    // The next attempt reports its steps again.
    monitor.ClearError();
    monitor.BeginAttempt(2, std::make_shared<WGame::MsgEnDeCode::MsgDecoder>());
    monitor.onConnecting("BeginConnect", 2);
    EXPECT_EQ(monitor.State(), EConnectState::EConnecting);
}

}  // namespace
