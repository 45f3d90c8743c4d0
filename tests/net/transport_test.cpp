// The client's socket service against a peer that the test plays by hand.

#include <chrono>
#include <mutex>
#include <random>

#include "core/framework/system_manager.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "net/net_work_mgr.h"
#include "net/protocol/frame.h"
#include "net/protocol/router/envelope.h"
#include "net/protocol/session.h"
#include "net/transport/ko_network.h"
#include "support/client/network_sync.h"
#include "support/client/network_test.h"
#include "support/hex.h"
#include "support/logged_errors.h"
#include "support/raw_socket.h"

using namespace RoDurir;
using namespace RouterClient;
using enum EConnectState;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

constexpr auto kHello = msg::E_SVR_MSG_ID_HELLO;
constexpr auto kKick = msg::E_SVR_MSG_ID_KICKEDOUT;

// Two layers go around the body: the package that carries the message id, and outside it the frame
// that a reply has on the socket.
std::string FrameOf(int32_t id, const std::string& body) {
    return frame::Reply(wire::Encode(TSCPackage{.iMsgID = id, .sMsgBody = body}));
}

std::string Hello(int sequence) {
    return FrameOf(kHello.number, wire::Encode(THelloRsp{.iSeq = sequence}));
}

/// The lines that the service writes about the events of its connections, from any thread.
class NetEvents {
public:
    bool Heard(std::string_view text) const {
        const std::lock_guard lock(mutex);
        // A part of a line is enough to match. The lock is needed because the network's threads
        // may be adding lines meanwhile.
        return std::ranges::any_of(
            lines, [&](const std::string& line) { return line.find(text) != line.npos; });
    }

private:
    void Note(std::string_view line) {
        if (line.find("Net ") == line.npos) return;
        const std::lock_guard lock(mutex);
        lines.emplace_back(line);
    }

    mutable std::mutex mutex;
    std::vector<std::string> lines;
    // Declared last, so that the mutex and the list it writes to are built before the first line
    // can arrive and are destroyed only after it has stopped.
    const logging::Listener listener{[this](logging::Level, std::string_view line) { Note(line); }};
};

struct StateLog final : NetStateNotifyer {
    void NotifyState(EConnectState state) override { states.push_back(state); }

    std::vector<EConnectState> states;
};

class TransportTest : public EngineTest {
protected:
    TransportTest() {
        const Ref<SceneObject> root = SceneObject::Create("Framework");
        root->AddComponent<SystemManager>();
        root->AddComponent<NetWorkMgr>();
        network = Services::GetNetBehaviour();
        network->netStateNotifyer = New<StateLog>();
    }

    std::vector<EConnectState>& States() {
        return network->netStateNotifyer.As<StateLog>()->states;
    }

    // The attempt is only under way after the one frame: no peer has been accepted yet, so tests
    // of a failing connect start here and not with `Connect`.
    void BeginConnect(const std::string& host, int port) {
        NetWorkMgr::StartSocketConnect(host, port);
        RunFrames(1);
    }

    // The caller has to keep the returned socket. It closes when it is destroyed, and the client
    // then sees its peer go.
    RawSocket Connect(const std::string& host = "127.0.0.1") {
        BeginConnect(host, listener.Port());
        RawSocket peer = listener.Accept();
        SettleNetwork(nullptr);
        return peer;
    }

    /// Returns once the client has all of it.
    void Deliver(const RawSocket& peer, const std::string& bytes) {
        // Taken before the write, because the bytes may arrive at once and would then be counted
        // twice. The count says only that they were received; a frame has to run before a message
        // is handled.
        const uint64_t expected = network->ConnectionStatus().bytesReceived + bytes.size();
        peer.Write(bytes);
        AwaitOtherThreads([&] { return network->ConnectionStatus().bytesReceived == expected; });
    }

    // Demands exactly one `ERROR` since the last call, however many operations failed, and then
    // empties the log, so that a test can expect another error on its next connection.
    void ExpectError() {
        AwaitOtherThreads([&] { return network->Error() && !network->IsConnected(); });
        RunFrames(1);
        EXPECT_EQ(std::ranges::count(States(), ERROR), 1);
        States().clear();
    }

    /// A port at which a connect neither succeeds nor fails.
    int StalledPort() {
        // Replaces the fixture's listener with one that never accepts. `filler` stays connected as
        // a member and takes up its queue, so the next connect gets no answer.
        listener = RawSocket::Listen(0);
        filler = RawSocket::Connect(listener.Port());
        return listener.Port();
    }

    RawSocket listener = RawSocket::Listen();
    std::optional<RawSocket> filler;
    Ref<KoNetwork> network;
    // Counts over the whole test and across connections, so tests with several rounds compare with
    // an earlier count.
    const Inbox<THelloRsp> hellos{kHello};
};

TEST_F(TransportTest, ReportsItsStatesInOrderAndWritesWhatWaited) {
    NetWorkMgr::StartSocketConnect("localhost", listener.Port());
    // Sent before a frame has run, so there is no connection yet and the request has to wait for
    // one.
    NetWorkMgr::sendData("abc");
    RunFrames(1);
    // The length 0x0d is 13 and counts itself: four bytes of length, six of header and three of
    // "abc". The accepted socket is a temporary that closes at the end of this statement, which
    // brings on the error awaited below.
    EXPECT_EQ(ToHex(listener.Accept().Read(13)), "0000000d6b6f00000000616263");

    // The peer has gone: the error, the close, and then the end of each of the two threads.
    AwaitOtherThreads([&] {
        RunFrames(1);
        return States().size() == 9;
    });
    // Five states lead up to the connection; the error, the close and the two ending threads add
    // four, which makes the nine awaited above.
    EXPECT_THAT(States(),
                ElementsAre(ENotConnected, ENotConnected, EToConnect, EConnecting, EConnected,
                            ERROR, ENotConnected, ENotConnected, ENotConnected));
}

TEST_F(TransportTest, JoinsSplitFramesAndRunsOneMessageAFrame) {
    const RawSocket peer = Connect();
    // A cut at 1 splits the four-byte length, one at 4 falls right behind it, and one at 9 lies
    // inside the envelope.
    for (const size_t cut : {1, 4, 9}) {
        const size_t before = hellos.Count();
        Deliver(peer, Hello(1).substr(0, cut));
        RunFrames(1);
        EXPECT_EQ(hellos.Count(), before);

        // The rest of the first frame and the whole second one come together, yet each frame run
        // below may handle only one message.
        Deliver(peer, Hello(1).substr(cut) + Hello(2));
        for (const int sequence : {1, 2}) {
            RunFrames(1);
            ASSERT_EQ(hellos.Count(), before + sequence);
            EXPECT_EQ(hellos[hellos.Count() - 1].iSeq, sequence);
        }
    }
}

TEST_F(TransportTest, UnlockedIdsPassALockThatLiftsByItself) {
    const RawSocket peer = Connect();
    const Inbox kicks(kKick);
    network->AddToUnlockList(kKick.number);
    network->LockMsgProcess(2);
    // The hello is first in the queue but locked. Both kicks have to pass it, and in the same
    // frame, so the limit of one message a frame does not hold for unlocked ids.
    Deliver(peer, Hello(1) + FrameOf(kKick.number, "") + FrameOf(kKick.number, ""));

    RunFrames(1);
    EXPECT_EQ(kicks.Count(), 2);
    // The lock is for 2 seconds: it still holds after 1.8, and has lifted after 1.8 + 0.3 = 2.1
    // without a call to unlock.
    RunSeconds(1.8f);
    EXPECT_EQ(hellos.Count(), 0);
    RunSeconds(0.3f);
    EXPECT_EQ(hellos.Count(), 1);
}

TEST_F(TransportTest, MeasuresHowLongAReplyTakesAndGivesUpWaitingAfterTwoSeconds) {
    const RawSocket peer = Connect();
    std::vector<int> heard;
    network->SpeedMsgCallBack = Delegate<void(int)>::Unowned([&](int ms) { heard.push_back(ms); });
    const auto ask = [&] {
        NetWorkMgr::sendData("abc");
        EXPECT_EQ(peer.Read(13).size(), 13);
    };

    ask();
    RunSeconds(3);
    ASSERT_EQ(heard.size(), 1);
    // The time-out is noticed by the first frame past two seconds, so the reported time lies a
    // little above 2000.
    EXPECT_GT(heard[0], 2000);
    EXPECT_LT(heard[0], 2100);
    Deliver(peer, Hello(1));
    RunFrames(1);
    EXPECT_EQ(heard.size(), 1) << "a reply after the time-out is not measured";

    ask();
    Deliver(peer, Hello(2));
    RunFrames(1);
    ASSERT_EQ(heard.size(), 2);
    // Measured from the second request. Counted from the first, it would be more than 3000.
    EXPECT_LT(heard[1], 100);
}

TEST_F(TransportTest, DropsBadInputAndReadsOn) {
    const RawSocket peer = Connect();
    std::string emptyDrops;  // entries of a choice's list of drops, two bytes each
    // The loop includes its upper bound and so makes 10,001 entries, one more than the decoder
    // accepts.
    for (int entry = 0; entry <= 10'000; ++entry) emptyDrops += FromHex("1200");
    const std::pair<std::string, const char*> cases[] = {
        {FromHex("ffffffff"), "pkgSize:-1"},
        {FromHex("00000003 00000000"), "pkgSize:3"},
        {FromHex("7fffffff"), "pkgSize:2147483647"},
        {FromHex("00000004"), "the envelope has no body"},
        {FrameOf(0, ""), "return[0] error pkg size:2"},
        {FrameOf(140201, ""), "return error pkg size:6"},
        {FrameOf(kHello.number, FromHex("0a05")), "MainThreadDecode Exception"},
        {frame::Reply(FromHex("1001 1807 2200")), "unlisted enumeration"},
        {FrameOf(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION.number, emptyDrops),
         "field 2 has more than 10000 entries"},
    };
    for (const auto& [bytes, error] : cases) {
        const size_t before = hellos.Count();
        // The good hello follows the bad bytes directly, so it is only heard if the client finds
        // the start of the next frame again. Lengths -1 and 3 are too small, since a length counts
        // its own four bytes; 4 is the smallest, and leaves no envelope.
        Deliver(peer, bytes + Hello(1));
        RunFrames(2);
        EXPECT_THAT(TakeLoggedErrors(), ElementsAre(testing::HasSubstr(error)));
        EXPECT_EQ(hellos.Count(), before + 1) << error;
    }

    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(1);
    std::string noise(100'000, '\0');
    std::ranges::generate(noise, [&] { return static_cast<char>(random()); });
    Deliver(peer, noise);
    RunFrames(5);
    // The bound shows that the client does not log an error for each piece of 100,000 bytes of
    // noise.
    EXPECT_LT(TakeLoggedErrors().size(), 10);
    EXPECT_TRUE(network->IsConnected());
}

TEST_F(TransportTest, AFrameCutByACloseDoesNotSpoilTheNextConnection) {
    // Six bytes are the length and the first two bytes of the envelope. They have arrived before
    // the temporary peer closes. Were they kept, the next connection's first frame would be joined
    // to them.
    Deliver(Connect(), Hello(1).substr(0, 6));
    ExpectError();

    const RawSocket peer = Connect();
    Deliver(peer, Hello(2));
    RunFrames(1);
    EXPECT_EQ(hellos[0].iSeq, 2);
}

TEST_F(TransportTest, WritingToADeadPeerIsOneError) {
    Connect().Close();
    // A first write to a closed peer can still succeed, because it only fills the socket's buffer.
    // Fifty large ones make sure that some fail, and together they may report one error.
    for (int write = 0; write < 50; ++write) NetWorkMgr::sendData(std::string(100'000, 'x'));
    ExpectError();
}

TEST_F(TransportTest, AnEndpointThatCannotBeReachedIsAnError) {
    // The listener is a temporary, so its port is closed again by the time the client tries it.
    const int closedPort = RawSocket::Listen().Port();
    const std::pair<IpPort, const char*> cases[] = {
        {{"127.0.0.1", closedPort}, "Net Exception:Connection refused SocketID:1"},
        {{"", 1}, "Net host为空:"},
        {{"127.0.0.1", 70'000}, "Net 端口号无效:70000 SocketID:3"},
    };
    for (const auto& [endpoint, text] : cases) {
        // New for each case, so that a line from an earlier case cannot satisfy this one. The ids
        // in the texts rise by one with each attempt, including the one with the empty host.
        const NetEvents events;
        BeginConnect(endpoint.ip, endpoint.port);
        SettleNetwork(nullptr);
        ExpectError();
        EXPECT_TRUE(events.Heard(text)) << text;
        EXPECT_TRUE(events.Heard("Net 关闭连接 SocketID:"));
    }
}

TEST_F(TransportTest, AConnectTimesOutAfterSixSeconds) {
    const NetEvents events;
    BeginConnect("127.0.0.1", StalledPort());
    // The limit is six seconds: nothing has happened after 5.8, and the error is there after 6.2.
    RunSeconds(5.8f);
    EXPECT_FALSE(network->Error());
    RunSeconds(0.4f);
    EXPECT_THAT(States(), Contains(ERROR));
    EXPECT_TRUE(events.Heard("Net Connected timeOut SocketID:1"));
    EXPECT_EQ(network->ConnectState(), ERROR) << "the attempt itself is left to the handler";
}

TEST_F(TransportTest, GivesUpOnSilenceAndOnALostNetwork) {
    const NetEvents events;
    const RawSocket silent = Connect();
    RunSeconds(60);
    Deliver(silent, Hello(1));
    // 149 seconds after connecting but 89 after the last message, so the silence is counted from
    // what was last received. Two more seconds take it past the limit.
    RunSeconds(89);
    EXPECT_TRUE(network->IsConnected());
    RunSeconds(2);
    ExpectError();
    EXPECT_TRUE(events.Heard("Net 网络异常，消息超时，请重试。 SocketID:1"));

    const RawSocket unreachable = Connect();
    Device::Instance().networkReachable = false;
    RunSeconds(5.8f);
    EXPECT_TRUE(network->IsConnected());
    RunSeconds(0.4f);
    ExpectError();
    EXPECT_TRUE(events.Heard("Net 没有连接网络。 SocketID:2"));
}

TEST_F(TransportTest, AfterAnErrorNothingRunsUntilTheNextConnection) {
    RawSocket peer = Connect();
    Deliver(peer, Hello(1) + Hello(2) + Hello(3));
    // Fetches all three messages but runs only the first; the second and third stay queued through
    // the break.
    RunFrames(1);
    ASSERT_EQ(hellos.Count(), 1);
    Deliver(peer, Hello(4));  // not yet fetched when the connection breaks
    peer.Close();
    ExpectError();
    RunFrames(3);
    EXPECT_EQ(hellos.Count(), 1);

    // What was fetched runs, one a frame, once a connection is up again; the rest is gone.
    const RawSocket next = Connect();
    // One frame more than the two queued messages need, so the fourth would show itself here if it
    // had survived.
    RunFrames(3);
    ASSERT_EQ(hellos.Count(), 3);
    for (const int sequence : {1, 2, 3}) EXPECT_EQ(hellos[sequence - 1].iSeq, sequence);
}

TEST_F(TransportTest, ACloseWritesTheLastRequestAndReportsNoError) {
    const RawSocket peer = Connect();
    NetWorkMgr::sendData("bye");
    network->Close();
    // Asks for more than was sent, so the read goes on to the end of the stream and shows that
    // nothing follows the request.
    EXPECT_EQ(peer.Read(100), frame::Request("bye"));
    RunFrames(2);
    EXPECT_THAT(States(), Not(Contains(ERROR)));
}

TEST_F(TransportTest, ARetryGoesToTheAddressThatWorked) {
    const RawSocket peer = Connect("localhost");
    Deliver(peer, Hello(1));
    RunFrames(1);
    IpPollManager& endpoints = IpPollManager::Instance();
    const IpPort worked{"127.0.0.1", listener.Port()};
    // The connect was to "localhost", but what is kept is the numeric address.
    EXPECT_EQ(endpoints.GetCacheMatchIpPort(), worked);

    // The first endpoint is a port that is closed again after this statement, the fallback is the
    // one asked for before `Init` replaces the list. The first retry below therefore fails and the
    // second connects.
    endpoints.Init({"127.0.0.1", RawSocket::Listen().Port()}, {endpoints.GetNextIpPort()}, true);
    for (const bool reaches : {false, true}) {
        network->RequestConnect();
        RunFrames(1);
        SettleNetwork(nullptr);
        EXPECT_EQ(network->IsConnected(), reaches);
    }
}

class QuitTest : public TransportTest {
protected:
    void ExpectQuickQuit() {
        // Real time, not the engine's: the quit must not wait for a thread that is stuck in a
        // socket call.
        const auto start = std::chrono::steady_clock::now();
        engine.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
};

TEST_F(QuitTest, IsQuickInMidConnect) {
    BeginConnect("127.0.0.1", StalledPort());
    // Without this wait the engine could quit before the connect has begun, and the test would
    // prove nothing.
    AwaitOtherThreads([&] { return network->ConnectState() == EConnecting; });
    ExpectQuickQuit();
}

TEST_F(QuitTest, IsQuickWithABlockedReadAndABlockedWrite) {
    const RawSocket deafPeer = Connect();
    // Far more than the socket buffers hold, and the peer never reads, so the write blocks. The
    // read blocks because the peer sends nothing.
    NetWorkMgr::sendData(std::string(20'000'000, 'x'));
    ExpectQuickQuit();
}

}  // namespace
