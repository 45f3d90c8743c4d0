#include "server/local_server.h"

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <optional>
#include <thread>

#include "base/log.h"
#include "core/storage/crypto.h"
#include "net/protocol/account.h"
#include "net/protocol/frame.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "net/protocol/shop.h"
#include "net/protocol/update.h"
#include "support/client/server_test.h"
#include "support/hex.h"
#include "support/raw_socket.h"
#include "support/temp_folder.h"

using namespace GameClient;
using namespace RouterClient;
using namespace std::chrono_literals;

namespace {

std::string RequestFrame(int32_t id, const std::string& body) {
    return frame::Request(wire::Encode(TCSPackage{.iMsgID = id, .sMsgBody = body}));
}

std::string HelloFrame(const std::string& body) {
    return RequestFrame(msg::E_SVR_MSG_ID_HELLO.number, body);
}

std::string LoginFrame(const std::string& name, const std::string& password) {
    return RequestFrame(
        msg::E_SVR_MSG_ID_PLAT_LOGIN.number,
        wire::Encode(TPlatLoginReq{
            .iLoginType = E_LOGIN_TYPE_DEVICE, .sUserID = name, .sPasswd = password}));
}

TSCPackage ReadEnvelope(const RawSocket& socket) {
    const std::string head = socket.Read(frame::kLengthSize);
    if (head.size() < frame::kLengthSize) {
        ADD_FAILURE() << "the server closed the connection before its reply";
        return {};
    }
    const int length = frame::ReadLength(head);
    return wire::Decode<TSCPackage>(socket.Read(length - frame::kLengthSize));
}

int LoginCode(const RawSocket& socket) {
    return wire::Decode<TPlatLoginRsp>(*ReadEnvelope(socket).sMsgBody).iRet;
}

/// A player who logs in, then sends a hello every few milliseconds and times each round trip.
class FairPlayer {
public:
    FairPlayer(uint16_t port, const std::string& name) : socket(RawSocket::Connect(port)) {
        socket.Write(LoginFrame(name, "fair play"));
        EXPECT_EQ(LoginCode(socket), E_SVR_RET_SUCC);
    }

    std::chrono::microseconds Heartbeat() const {
        const auto sent = std::chrono::steady_clock::now();
        socket.Write(HelloFrame(wire::Encode(THelloReq{.iSeq = 1})));
        EXPECT_EQ(ReadEnvelope(socket).iMsgID, msg::E_SVR_MSG_ID_HELLO.number);
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - sent);
    }

    /// The longest round trip of the hellos sent while `attack` runs on a thread of its own.
    std::chrono::microseconds WorstHeartbeatDuring(const std::function<void()>& attack) const {
        std::atomic<bool> over = false;
        std::exception_ptr failure;
        std::thread attacker([&] {
            try {
                attack();
            } catch (...) {
                failure = std::current_exception();
            }
            over = true;
        });
        std::chrono::microseconds worst{};
        int beats = 0;
        while (!over || beats < 10) {
            worst = std::max(worst, Heartbeat());
            ++beats;
            std::this_thread::sleep_for(5ms);
        }
        attacker.join();
        if (failure) std::rethrow_exception(failure);
        std::cout << "Worst heartbeat round trip of " << beats << ": " << worst.count() << " us\n";
        return worst;
    }

private:
    RawSocket socket;
};

/// What a fair player's heartbeat may take, however others behave.
constexpr std::chrono::microseconds kFairRoundTrip = 100ms;

/// The sequence of the hello that the reply answers, or -1 once the server has closed the socket.
int ReadHelloSequence(const RawSocket& socket) {
    const std::string head = socket.Read(frame::kLengthSize);
    if (head.size() < frame::kLengthSize) return -1;
    const int length = frame::ReadLength(head);
    const auto envelope = wire::Decode<TSCPackage>(socket.Read(length - frame::kLengthSize));
    return wire::Decode<THelloRsp>(*envelope.sMsgBody).iSeq;
}

class LocalServerTest : public testing::Test {
protected:
    server::LocalServer server{TestServerOptions(std::make_shared<SimulatedClock>())};
};

TEST_F(LocalServerTest, AnswersFramesHoweverTheyAreCut) {
    const RawSocket socket = RawSocket::Connect(server.Port());
    const std::string one = HelloFrame(wire::Encode(THelloReq{.iSeq = 1}));
    const std::string two = HelloFrame(wire::Encode(THelloReq{.iSeq = 2}));
    for (const size_t cut : {1, 4, 12}) {
        socket.Write(one + two.substr(0, cut));
        EXPECT_EQ(ReadHelloSequence(socket), 1);
        socket.Write(two.substr(cut));
        EXPECT_EQ(ReadHelloSequence(socket), 2);
    }
}

TEST_F(LocalServerTest, AMalformedFrameClosesOnlyItsOwnConnection) {
    const RawSocket bystander = RawSocket::Connect(server.Port());
    const std::string frames[] = {
        FromHex("80000000"),           FromHex("00000009"),
        FromHex("00080001"),           FromHex("0000000a 6f6b 00000000"),
        frame::Request(FromHex("ff")), HelloFrame(FromHex("0a01")),
        FromHex("00010001"),  // one byte longer than a request may be
    };
    for (const std::string& bytes : frames) {
        const RawSocket offender = RawSocket::Connect(server.Port());
        offender.Write(bytes);
        EXPECT_EQ(offender.Read(1), "") << ToHex(bytes);
    }
    bystander.Write(HelloFrame(wire::Encode(THelloReq{.iSeq = 3})));
    EXPECT_EQ(ReadHelloSequence(bystander), 3);
}

TEST_F(LocalServerTest, RefusesAPortThatIsTaken) {
    EXPECT_ANY_THROW(server::LocalServer({.port = server.Port()}));
}

/// Servers with the real hashing, and limits that a few hundred sockets reach.
server::Options AttackedServerOptions() {
    server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
    options.passwordRounds = server::Options{}.passwordRounds;
    options.maxConnectionsPerPeer = 16;
    return options;
}

/// The worst of a fair player's round trips while an attack runs, and the worst that a player of
/// a server of its own, that nobody attacks, times meanwhile: what the machine costs everyone.
/// Every test at once under the sanitizers loads the machine several times over its cores, and its
/// scheduler alone then held a round trip up for 185 ms, as long for the calm server's player as
/// for the attacked one's.
struct RoundTrips {
    std::chrono::microseconds attacked;
    std::chrono::microseconds calm;
};

RoundTrips WorstDuring(const FairPlayer& player, const std::function<void()>& attack) {
    const server::LocalServer calm(AttackedServerOptions());
    const FairPlayer control(calm.Port(), "control");
    RoundTrips trips{};
    trips.calm =
        control.WorstHeartbeatDuring([&] { trips.attacked = player.WorstHeartbeatDuring(attack); });
    return trips;
}

/// A fault of the server's holds the fair player up in every try, the machine's seldom twice.
constexpr int kTries = 3;

/// How long the owner of an account may wait for its login, whoever else tries the account.
constexpr std::chrono::seconds kOwnersLogin{5};

// Ten connections that try five wrong passwords each, all at once, kept the owner out for five
// minutes when each failure slowed down the account itself.
TEST(AttackedServer, AFloodOfWrongPasswordsKeepsNeitherTheOwnerOutNorAHeartbeatWaiting) {
    server::LocalServer server(AttackedServerOptions());
    const FairPlayer player(server.Port(), "fair");
    { const FairPlayer owner(server.Port(), "victim"); }

    std::vector<RawSocket> guessers;
    std::chrono::steady_clock::duration ownersLogin{};
    const auto worst = player.WorstHeartbeatDuring([&] {
        for (int connection = 0; connection < 10; ++connection) {
            guessers.push_back(RawSocket::Connect(server.Port()));
            std::string guesses;
            for (int guess = 0; guess < 5; ++guess) guesses += LoginFrame("victim", "guess");
            guessers.back().Write(guesses);
        }
        const auto sent = std::chrono::steady_clock::now();
        const FairPlayer owner(server.Port(), "victim");
        ownersLogin = std::chrono::steady_clock::now() - sent;
    });
    std::cout << "The owner's login beside the guesses: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(ownersLogin) << "\n";
    EXPECT_LT(ownersLogin, kOwnersLogin);
    EXPECT_LT(worst, kFairRoundTrip);
    // The guesses are answered as any wrong password is, each connection's in turn.
    for (const RawSocket& guesser : guessers) EXPECT_EQ(LoginCode(guesser), E_SVR_RET_PASSWD_ERROR);
}

// Every client of a loopback server comes from one address. Many connections that log in over
// and over keep both hashing threads busy, and a fair player who logs in meanwhile waits for
// about one hash of each of them, shared between the threads; its heartbeat stays in bound.
TEST(AttackedServer, ALoginFloodFromManyConnectionsLetsAFairLoginTakeItsTurn) {
    const server::Options options = AttackedServerOptions();
    ASSERT_EQ(options.passwordWorkers, 2);
    server::LocalServer server(options);
    const FairPlayer player(server.Port(), "fair");
    // A device login of a new name makes its account: one hash.
    const auto loginTime = [&](const std::string& name) {
        const RawSocket socket = RawSocket::Connect(server.Port());
        const auto sent = std::chrono::steady_clock::now();
        socket.Write(LoginFrame(name, "fair play"));
        EXPECT_EQ(LoginCode(socket), E_SVR_RET_SUCC);
        return std::chrono::steady_clock::now() - sent;
    };
    // The slowest of a few, on a machine that other work may slow.
    auto hash = loginTime("measure 1");
    for (const char* name : {"measure 2", "measure 3"}) hash = std::max(hash, loginTime(name));

    constexpr int kFlooders = 13;  // with the fair players, within the connections of one peer
    static_assert(kFlooders + 3 <= 16);
    std::chrono::steady_clock::duration fairLogin{};
    std::vector<RawSocket> flood;
    const auto worst = player.WorstHeartbeatDuring([&] {
        for (int connection = 0; connection < kFlooders; ++connection) {
            flood.push_back(RawSocket::Connect(server.Port()));
            std::string logins;
            for (int login = 0; login < 40; ++login)
                logins += LoginFrame("flood " + std::to_string(connection), "own");
            flood.back().Write(logins);
        }
        std::this_thread::sleep_for(3 * hash);
        fairLogin = loginTime("late");
    });
    // Its turn comes after about one hash of each connection ahead of it, and its own; with both
    // threads at work it takes about half of that.
    const auto turn = (kFlooders + 1) * hash;
    std::cout << "One hash: " << std::chrono::duration_cast<std::chrono::milliseconds>(hash)
              << ", a login beside " << kFlooders << " flooding connections: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(fairLogin) << "\n";
    EXPECT_LT(fairLogin, turn);
    EXPECT_LT(worst, kFairRoundTrip);
}

TEST(AttackedServer, HalfFramesAreClosedOnceIdleAndStallNoOne) {
    // Long enough that the fair player, whose login waits for its password's hash, is not
    // closed as idle before its first hello on a busy machine.
    server::Options options = AttackedServerOptions();
    options.idleTimeout = 1s;
    server::LocalServer server(options);
    const FairPlayer player(server.Port(), "fair");

    const std::string longest = HelloFrame(std::string(60'000, 'x'));
    const auto worst = player.WorstHeartbeatDuring([&] {
        std::vector<RawSocket> halves;
        for (int connection = 0; connection < 12; ++connection) {
            halves.push_back(RawSocket::Connect(server.Port()));
            halves.back().Write(longest.substr(0, longest.size() / 2));
        }
        const auto sent = std::chrono::steady_clock::now();
        for (const RawSocket& half : halves) EXPECT_EQ(half.Read(1), "");
        EXPECT_LT(std::chrono::steady_clock::now() - sent, 3s);
    });
    EXPECT_LT(worst, kFairRoundTrip);
}

TEST(AttackedServer, AFloodOfConnectionsStillLetsANewPlayerIn) {
    const struct { size_t inAll, fromOnePeer; } caps[] = {{512, 16}, {16, 64}};
    for (const auto& [inAll, fromOnePeer] : caps) {
        // What the flood adds to a fair player's round trip, and to the newcomer's first.
        const auto added = [&, inAll = inAll, fromOnePeer = fromOnePeer] {
            server::Options options = AttackedServerOptions();
            options.maxConnections = inAll;
            options.maxConnectionsPerPeer = fromOnePeer;
            server::LocalServer server(options);
            const FairPlayer player(server.Port(), "fair");
            std::vector<RawSocket> flood;
            std::chrono::microseconds newcomers{};
            const RoundTrips trips = WorstDuring(player, [&] {
                for (int connection = 0; connection < 300; ++connection) {
                    flood.push_back(RawSocket::Connect(server.Port()));
                }
                // The newest make room for a player, the oldest have long gone.
                const FairPlayer newcomer(server.Port(), "newcomer");
                newcomers = newcomer.Heartbeat();
                for (int oldest = 0; oldest < 10; ++oldest) EXPECT_EQ(flood[oldest].Read(1), "");
            });
            return std::max(trips.attacked, newcomers) - trips.calm;
        };
        std::chrono::microseconds worst = added();
        for (int tried = 1; tried < kTries && worst >= kFairRoundTrip; ++tried) worst = added();
        EXPECT_LT(worst, kFairRoundTrip) << inAll << " " << fromOnePeer;
    }
}

/// A connection from 127.0.0.`host` that has logged in as `name`.
RawSocket LoggedIn(uint16_t port, const std::string& name, uint8_t host = 1) {
    RawSocket socket = RawSocket::Connect(port, host);
    socket.Write(LoginFrame(name, "fair play"));
    EXPECT_EQ(LoginCode(socket), E_SVR_RET_SUCC) << name;
    return socket;
}

/// Whether a hello is answered; false once the server has closed the socket.
bool Answers(const RawSocket& socket) {
    try {
        socket.Write(HelloFrame(wire::Encode(THelloReq{.iSeq = 7})));
        return ReadHelloSequence(socket) == 7;
    } catch (const std::system_error&) {
        return false;
    }
}

bool IsClosed(const RawSocket& socket) {
    return socket.Read(1).empty();
}

/// The code of the login reply over `socket`, or nothing once the server has closed it.
std::optional<int> LoginReply(const RawSocket& socket) {
    const std::string head = socket.Read(frame::kLengthSize);
    if (head.size() < frame::kLengthSize) return std::nullopt;
    const auto envelope =
        wire::Decode<TSCPackage>(socket.Read(frame::ReadLength(head) - frame::kLengthSize));
    return wire::Decode<TPlatLoginRsp>(*envelope.sMsgBody).iRet;
}

/// Guessers at the password of "victim", each on a thread of its own, that open a new connection
/// from 127.0.0.`host` for every guess, until they are destroyed. One turned away waits a little
/// before it comes again, so that the test's own connections stay within what the loopback
/// network lends one address.
class ReconnectingGuessers {
public:
    ReconnectingGuessers(uint16_t port, int count, const std::vector<uint8_t>& hosts) {
        for (int guesser = 0; guesser < count; ++guesser) {
            threads.emplace_back([this, port, host = hosts[guesser % hosts.size()]] {
                while (!over) Guess(port, host);
            });
        }
    }
    ReconnectingGuessers(const ReconnectingGuessers&) = delete;
    ReconnectingGuessers& operator=(const ReconnectingGuessers&) = delete;
    ~ReconnectingGuessers() {
        over = true;
        for (std::thread& thread : threads) thread.join();
    }

    int WrongPasswords() const { return wrong; }

private:
    void Guess(uint16_t port, uint8_t host) {
        try {
            const RawSocket socket = RawSocket::Connect(port, host);
            socket.Write(LoginFrame("victim", "guess"));
            const std::optional<int> code = LoginReply(socket);
            if (code == E_SVR_RET_PASSWD_ERROR) {
                ++wrong;
                return;
            }
        } catch (const std::system_error&) {
            // Refused or timed out, as a connection to a crowded server may be.
        }
        std::this_thread::sleep_for(20ms);
    }

    std::atomic<bool> over = false;
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
};

/// How long one login takes that makes an account, which is one hash: the slowest of a few, on a
/// machine that other work may slow.
std::chrono::steady_clock::duration OneHash(uint16_t port) {
    std::chrono::steady_clock::duration slowest{};
    for (const char* name : {"measure 1", "measure 2", "measure 3"}) {
        const auto sent = std::chrono::steady_clock::now();
        LoggedIn(port, name);
        slowest = std::max(slowest, std::chrono::steady_clock::now() - sent);
    }
    return slowest;
}

// A new connection for every guess, each a clean one to the throttle. 256 of them from 4 loopback
// addresses kept the owner waiting 8 s for one hash of each; 512 from 8 filled the server's 512
// places, and the owner's login, waiting for its hash, was the one closed to make room for the
// next guess. So were 256 or 512 new connections that all sent a guess as the owner logged in.
// The same shapes, scaled down: the owner now waits for about the hashes already under way.
TEST(AttackedServer, GuessersOnNewConnectionsNeitherHoldUpNorCloseTheOwnersLogin) {
    const struct {
        const char* shape;
        size_t inAll, fromOnePeer;
        uint8_t hosts;
        bool reconnecting;
    } floods[] = {
        {"reconnecting, below the cap", 512, 64, 4, true},
        {"reconnecting, at the cap", 64, 8, 8, true},
        {"all at the owner's instant", 512, 64, 4, false},
        {"all at the owner's instant, at the cap", 64, 8, 8, false},
    };
    constexpr int kGuessers = 64;
    // The owner's longest login under one flood, against one hash on the calm server before it.
    const auto flood = [&](const auto& shapeOfFlood) {
        const auto& [shape, inAll, fromOnePeer, hosts, reconnecting] = shapeOfFlood;
        server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
        options.passwordRounds = 20'000;
        options.maxConnections = inAll;
        options.maxConnectionsPerPeer = fromOnePeer;
        options.maxWaitingChecks = 16;
        server::LocalServer server(options);
        const auto hash = OneHash(server.Port());
        LoggedIn(server.Port(), "victim");
        std::vector<uint8_t> addresses(hosts);
        std::iota(addresses.begin(), addresses.end(), uint8_t{2});

        const auto ownersLogin = [&](const std::function<void()>& meanwhile) {
            const RawSocket owner = RawSocket::Connect(server.Port());
            const auto sent = std::chrono::steady_clock::now();
            owner.Write(LoginFrame("victim", "fair play"));
            meanwhile();
            EXPECT_EQ(LoginReply(owner), E_SVR_RET_SUCC) << shape;
            return std::chrono::steady_clock::now() - sent;
        };
        std::chrono::steady_clock::duration longest{};
        if (reconnecting) {
            const ReconnectingGuessers guessers(server.Port(), kGuessers, addresses);
            // Once each address has failed a few times, and the checks that wait are many.
            while (guessers.WrongPasswords() < kGuessers / 4) std::this_thread::sleep_for(10ms);
            for (int login = 0; login < 3; ++login) longest = std::max(longest, ownersLogin([] {}));
        } else {
            std::vector<RawSocket> guessers;
            for (int guesser = 0; guesser < kGuessers; ++guesser) {
                guessers.push_back(
                    RawSocket::Connect(server.Port(), addresses[guesser % addresses.size()]));
            }
            const std::string guess = LoginFrame("victim", "guess");
            longest = ownersLogin([&] {
                for (const RawSocket& guesser : guessers) {
                    try {
                        guesser.Write(guess);
                    } catch (const std::system_error&) {
                        // One closed to make room for the owner.
                    }
                }
            });
        }
        // With the fault, about one hash of each guesser, shared between the two threads.
        std::cout << shape << ": one hash "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(hash)
                  << ", the owner's longest login "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(longest) << "\n";
        return longest < 8 * hash;
    };
    // A machine busy with other work can hold up any one try; the fault holds up every try.
    for (const auto& shape : floods) {
        bool inTime = false;
        for (int attempt = 0; attempt < 3 && !inTime; ++attempt) inTime = flood(shape);
        EXPECT_TRUE(inTime) << shape.shape;
    }
}

// 512 guessers from 8 addresses that connected just after the owner, while the server had yet
// to read his login, each closed the longest idle connection that had not logged in to make room:
// his, every time. Scaled down: the address with the most such connections makes room now.
TEST(AttackedServer, NewConnectionsJustAfterTheOwnersMakeRoomFromTheirOwnAddresses) {
    server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
    options.maxConnections = 32;
    options.maxConnectionsPerPeer = 8;
    server::LocalServer server(options);
    const RawSocket owner = RawSocket::Connect(server.Port());
    std::vector<RawSocket> flood;
    for (int guesser = 0; guesser < 40; ++guesser)
        flood.push_back(RawSocket::Connect(server.Port(), static_cast<uint8_t>(2 + guesser % 5)));
    // Every one of them taken in before the owner's login comes.
    const RawSocket probe = LoggedIn(server.Port(), "probe", 9);
    owner.Write(LoginFrame("owner", "fair play"));
    EXPECT_EQ(LoginReply(owner), E_SVR_RET_SUCC);
    EXPECT_TRUE(Answers(probe));
}

// 48 logins from a fair player's own address, each on a new device account whose password is
// hashed, and each coming again when closed: their waiting checks held every place of the
// address but his, and the next newcomer closed him, he was the one connection left to go.
// Scaled down: an address's checks that wait stay below its places.
TEST(AttackedServer, AnAddresssWaitingChecksLeaveItsPlayersTheirPlaces) {
    server::Options options = AttackedServerOptions();
    options.maxLoginsPerPeer = 8;
    options.maxWaitingChecksPerPeer = 4;
    server::LocalServer server(options);
    const RawSocket player = LoggedIn(server.Port(), "fair");
    std::vector<RawSocket> flood;
    for (int login = 0; login < 24; ++login) {
        flood.push_back(RawSocket::Connect(server.Port()));
        flood.back().Write(LoginFrame(fmt::format("flood {}", login), "flood"));
        // Read, and its check waiting, before the next one comes.
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(Answers(player));
}

TEST(AttackedServer, ConnectionsThatHaveNotLoggedInMakeRoomBeforePlayersDo) {
    server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
    options.maxConnectionsPerPeer = 3;
    options.missedHeartbeat = 1s;
    options.busyInterval = 100ms;
    server::LocalServer server(options);
    const RawSocket first = LoggedIn(server.Port(), "first");
    const RawSocket second = LoggedIn(server.Port(), "second");
    const RawSocket idle = RawSocket::Connect(server.Port());
    EXPECT_TRUE(Answers(first));

    const RawSocket newcomer = LoggedIn(server.Port(), "newcomer");
    EXPECT_TRUE(IsClosed(idle));
    // With every place held by a player who keeps to the heartbeat, the newest login makes room.
    const RawSocket late = LoggedIn(server.Port(), "late");
    EXPECT_TRUE(IsClosed(newcomer));
    for (const RawSocket* open : {&first, &second, &late}) EXPECT_TRUE(Answers(*open));

    // A player who has missed the heartbeat goes before them.
    std::this_thread::sleep_for(600ms);
    for (const RawSocket* busy : {&first, &late}) EXPECT_TRUE(Answers(*busy));
    std::this_thread::sleep_for(600ms);
    const RawSocket latest = LoggedIn(server.Port(), "latest");
    EXPECT_TRUE(IsClosed(second));
    for (const RawSocket* open : {&first, &late, &latest}) EXPECT_TRUE(Answers(*open));
}

// Device logins make accounts freely, and every client of a loopback server comes from one
// address: 64 logins in 2 s, from one address or eight, kept every new player out when no
// logged-in connection ever made room. The newest of the busiest address makes room now.
TEST(AttackedServer, LoginsPastTheirCapsTakeThePlacesOfTheNewestOfTheBusiestAddress) {
    const struct {
        size_t inAll;
        uint8_t hosts;
        int loginsPerHost;
        uint8_t newcomersHost;
    } floods[] = {{512, 1, 20, 1}, {32, 8, 4, 9}};
    for (const auto& [inAll, hosts, loginsPerHost, newcomersHost] : floods) {
        server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
        options.maxConnections = inAll;
        options.maxConnectionsPerPeer = 16;
        options.maxLoginsPerPeer = 12;
        server::LocalServer server(options);
        const FairPlayer player(server.Port(), "fair");

        std::vector<RawSocket> flood;
        const auto worst = player.WorstHeartbeatDuring([&] {
            for (int login = 0; login < loginsPerHost; ++login) {
                for (uint8_t host = 1; host <= hosts; ++host) {
                    flood.push_back(
                        LoggedIn(server.Port(), fmt::format("flood {} {}", host, login), host));
                }
            }
            const RawSocket newcomer = LoggedIn(server.Port(), "newcomer", newcomersHost);
            EXPECT_TRUE(Answers(newcomer));
            EXPECT_TRUE(IsClosed(flood.back()));
            EXPECT_TRUE(Answers(flood.front()));
        });
        EXPECT_LT(worst, kFairRoundTrip) << int{hosts};
    }
}

// Logins that keep busy, a frame every 0.3 s, and one more each second: 48 from a fair player's
// own address, past the cap of logins from one, or 517 from 11 others, past the cap of
// connections, closed the fair player, who asked once every 5 s, 12 times in 60 s, since he was
// the longest idle. Scaled down about tenfold in time and in number: he is never closed now, even
// when he comes after them, as the newest login of his address.
TEST(AttackedServer, BusyLoginsThatComeAgainAndAgainNeverPushOutAPlayerWhoKeepsToTheHeartbeat) {
    const struct {
        size_t inAll, loginsPerPeer;
        uint8_t firstHost, hosts;
        int busy;
    } floods[] = {{512, 8, 1, 1, 8}, {40, 8, 2, 10, 40}};
    for (const auto& [inAll, loginsPerPeer, firstHost, hosts, busy] : floods) {
        server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
        options.maxConnections = inAll;
        options.maxConnectionsPerPeer = 16;
        options.maxLoginsPerPeer = loginsPerPeer;
        options.missedHeartbeat = 1s;
        options.busyInterval = 100ms;
        server::LocalServer server(options);

        std::atomic<bool> over = false;
        std::atomic<int> more = 0;
        std::thread flood([&] {
            std::vector<RawSocket> logins;
            int made = 0;
            const auto login = [&] {
                const auto host = static_cast<uint8_t>(firstHost + made % hosts);
                logins.push_back(LoggedIn(server.Port(), fmt::format("busy {}", made++), host));
            };
            while (made < busy) login();
            for (auto next = std::chrono::steady_clock::now() + 100ms; !over;) {
                std::erase_if(logins, [](const RawSocket& socket) { return !Answers(socket); });
                std::this_thread::sleep_for(30ms);
                if (std::chrono::steady_clock::now() >= next) {
                    login();
                    ++more;
                    next += 100ms;
                }
            }
        });
        // Once the flood has been busy for long enough to be seen so.
        while (more < 6) std::this_thread::sleep_for(10ms);
        RawSocket player = LoggedIn(server.Port(), "fair");
        int answered = 0, closed = 0;
        for (int ask = 0; ask < 4; ++ask) {
            std::this_thread::sleep_for(300ms);
            if (Answers(player)) {
                ++answered;
            } else {
                ++closed;
                player = LoggedIn(server.Port(), "fair");
            }
        }
        over = true;
        flood.join();
        EXPECT_EQ(answered, 4) << int{hosts};
        EXPECT_EQ(closed, 0) << int{hosts};
    }
}

TEST(AttackedServer, AnAccountLoggedInOverTooManyConnectionsKeepsTheNewest) {
    server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
    options.maxLoginsPerAccount = 2;
    server::LocalServer server(options);
    const RawSocket oldest = LoggedIn(server.Port(), "twin");
    const RawSocket older = LoggedIn(server.Port(), "twin");
    EXPECT_TRUE(Answers(oldest));
    const RawSocket newest = LoggedIn(server.Port(), "twin");
    EXPECT_TRUE(IsClosed(older));
    EXPECT_TRUE(Answers(oldest));
    EXPECT_TRUE(Answers(newest));
}

/// The two ends of a pipe, made while descriptors are still to be had.
struct Pipe {
    Pipe() {
        if (pipe(ends) != 0) throw std::system_error(errno, std::generic_category());
    }

    int ends[2];
};

/// A peer in a process of its own, so that its sockets take none of this process's descriptors.
/// The body makes system calls only, as the child of a process with threads must. It reads what
/// the body writes to its end of `pipe`.
class ChildPeer {
public:
    ChildPeer(const Pipe& pipe, const std::function<void(int pipe)>& body)
        : pid(fork()), out(pipe.ends[0]) {
        if (pid == 0) {
            close(pipe.ends[0]);
            body(pipe.ends[1]);
            _exit(0);
        }
        close(pipe.ends[1]);
    }
    ChildPeer(const ChildPeer&) = delete;
    ChildPeer& operator=(const ChildPeer&) = delete;
    ~ChildPeer() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(out);
    }

    /// What the child has written, up to `count` bytes, once it has written them or ended.
    std::string Read(size_t count) const {
        std::string bytes(count, '\0');
        size_t filled = 0;
        while (filled < count) {
            const ssize_t read = ::read(out, bytes.data() + filled, count - filled);
            if (read <= 0) break;
            filled += static_cast<size_t>(read);
        }
        bytes.resize(filled);
        return bytes;
    }

    static int ConnectTo(uint16_t port) {
        const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address{
            .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            _exit(1);
        }
        return descriptor;
    }

private:
    pid_t pid;
    int out;
};

/// Lowers this process's limit of open descriptors to `spare` past those open now, while it lives.
class FewDescriptors {
public:
    explicit FewDescriptors(rlim_t spare) {
        getrlimit(RLIMIT_NOFILE, &saved);
        const auto open = std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
        rlimit lowered = saved;
        lowered.rlim_cur = static_cast<rlim_t>(open) + spare;
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    FewDescriptors(const FewDescriptors&) = delete;
    FewDescriptors& operator=(const FewDescriptors&) = delete;
    ~FewDescriptors() { setrlimit(RLIMIT_NOFILE, &saved); }

private:
    rlimit saved{};
};

TEST(AttackedServer, IdleConnectionsMakeRoomWhenTheDescriptorsRunOut) {
    server::LocalServer server(TestServerOptions(std::make_shared<SimulatedClock>()));
    const FairPlayer player(server.Port(), "fair");
    const uint16_t port = server.Port();
    const std::string login = LoginFrame("newcomer", "fair play");

    const Pipe floodPipe;
    const Pipe newcomerPipe;
    const FewDescriptors few(8);
    const auto worst = player.WorstHeartbeatDuring([&] {
        const ChildPeer flood(floodPipe, [&](int done) {
            rlimit all{};
            getrlimit(RLIMIT_NOFILE, &all);
            all.rlim_cur = all.rlim_max;
            setrlimit(RLIMIT_NOFILE, &all);
            for (int connection = 0; connection < 40; ++connection) ChildPeer::ConnectTo(port);
            (void)!write(done, "x", 1);
            pause();
        });
        ASSERT_EQ(flood.Read(1), "x");

        const ChildPeer newcomer(newcomerPipe, [&](int reply) {
            const int socket = ChildPeer::ConnectTo(port);
            const timeval patience{.tv_sec = 3};
            setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
            (void)!write(socket, login.data(), login.size());
            char bytes[4096];
            ssize_t read = 0;
            while ((read = ::read(socket, bytes, sizeof bytes)) > 0) {
                (void)!write(reply, bytes, static_cast<size_t>(read));
            }
        });
        const std::string head = newcomer.Read(frame::kLengthSize);
        ASSERT_EQ(head.size(), frame::kLengthSize) << "The newcomer was kept out";
        const int length = frame::ReadLength(head);
        const auto envelope = wire::Decode<TSCPackage>(newcomer.Read(length - frame::kLengthSize));
        EXPECT_EQ(wire::Decode<TPlatLoginRsp>(*envelope.sMsgBody).iRet, E_SVR_RET_SUCC);
    });
    EXPECT_LT(worst, kFairRoundTrip);
}

TEST(AttackedServer, ManyRequestsAtOnceFromOnePlayerLeaveAFairPlayersHeartbeatAlone) {
    server::LocalServer server(AttackedServerOptions());
    const FairPlayer player(server.Port(), "fair");
    const RawSocket cheat = RawSocket::Connect(server.Port());
    cheat.Write(LoginFrame("cheat", "fair play"));
    const auto login = wire::Decode<TPlatLoginRsp>(*ReadEnvelope(cheat).sMsgBody);
    cheat.Write(RequestFrame(msg::E_SVR_MSG_ENTER_GAME.number,
                             wire::Encode(TEnterGameReq{.stTokenInfo = login.stTokenInfo})));
    ASSERT_EQ(ReadEnvelope(cheat).iMsgID, msg::E_SVR_MSG_ENTER_GAME.number);

    // Each request changes what the server stores; served in one go, they held the others up
    // for a fifth of a second, and for over a second with the database on a disk.
    constexpr int kRequests = 2000;
    std::string burst;
    for (int step = 1; step <= kRequests; ++step)
        burst += RequestFrame(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP.number,
                              wire::Encode(TSetNewbieStepReq{.iStep = step, .iNewBieType = 5}));
    TSetNewbieStepRsp last;
    const auto worst = player.WorstHeartbeatDuring([&] {
        cheat.Write(burst);
        // Each is still answered, in order.
        for (int reply = 0; reply < kRequests; ++reply)
            last = wire::Decode<TSetNewbieStepRsp>(*ReadEnvelope(cheat).sMsgBody);
    });
    EXPECT_LT(worst, kFairRoundTrip);
    EXPECT_EQ(last.reptCurrFinishedStep.at(5), kRequests);
}

// Anyone may ask whether a newer package is out, before logging in. Each question read and
// checksummed the whole package on the serving thread: with 100 MB, twenty connections of ten
// questions each held a fair player's heartbeat for 38 s.
TEST(AttackedServer, QuestionsAboutThePackageLeaveAFairPlayersHeartbeatAlone) {
    const TempFolder folder;
    const std::filesystem::path updates = std::filesystem::path(folder.Path()) / "updates";
    std::filesystem::create_directories(updates);
    const auto offer = [&](const std::string& version, char fill) {
        const std::string package(16 * 1024 * 1024 + fill, fill);
        std::ofstream(updates / "game.zip", std::ios::binary) << package;
        std::ofstream(updates / "update.ini")
            << "packageVersion = " << version << "\npackageFile = game.zip\n";
        return package;
    };
    std::string package = offer("1.2.0", 'a');
    server::Options options = AttackedServerOptions();
    options.maxConnectionsPerPeer = server::Options{}.maxConnectionsPerPeer;
    options.updatesDir = updates;
    server::LocalServer server(options);
    const FairPlayer player(server.Port(), "fair");

    const std::string question =
        RequestFrame(msg::E_SVR_MSG_ID_PKG_VER_UPDATE.number,
                     wire::Encode(TPkgVerConfigReq{.sCltVersion = "1.0.0"}));
    const auto answer = [](const RawSocket& socket) {
        return wire::Decode<TPkgVerConfigRsp>(*ReadEnvelope(socket).sMsgBody);
    };
    constexpr int kQuestions = 10;
    std::vector<RawSocket> askers;
    const auto worst = player.WorstHeartbeatDuring([&] {
        std::string questions;
        for (int count = 0; count < kQuestions; ++count) questions += question;
        for (int connection = 0; connection < 20; ++connection) {
            askers.push_back(RawSocket::Connect(server.Port()));
            askers.back().Write(questions);
        }
        for (const RawSocket& asker : askers) {
            for (int count = 0; count < kQuestions; ++count) {
                const TPkgVerConfigRsp reply = answer(asker);
                ASSERT_EQ(reply.sClientPkgCRC, fmt::format("{:08X}", crypto::Crc32(package)));
                ASSERT_EQ(reply.iClientPkgSize, static_cast<int>(package.size()));
            }
        }
    });
    EXPECT_LT(worst, kFairRoundTrip);

    // A new package is checksummed once its index names it.
    package = offer("1.3.0", 'b');
    askers.front().Write(question);
    const TPkgVerConfigRsp reply = answer(askers.front());
    EXPECT_EQ(reply.sNewestCltVersion, "1.3.0");
    EXPECT_EQ(reply.sClientPkgCRC, fmt::format("{:08X}", crypto::Crc32(package)));
    EXPECT_EQ(reply.iClientPkgSize, static_cast<int>(package.size()));
}

/// Logs in and enters the game over `socket`, as the player of that name.
void Enter(const RawSocket& socket, const std::string& name) {
    socket.Write(LoginFrame(name, "fair play"));
    const auto login = wire::Decode<TPlatLoginRsp>(*ReadEnvelope(socket).sMsgBody);
    socket.Write(RequestFrame(msg::E_SVR_MSG_ENTER_GAME.number,
                              wire::Encode(TEnterGameReq{.stTokenInfo = login.stTokenInfo})));
    ASSERT_EQ(ReadEnvelope(socket).iMsgID, msg::E_SVR_MSG_ENTER_GAME.number);
}

// A client that asks and never reads has its replies pile up on the server, which closes it once
// more than its bound would wait; meanwhile a fair player is still answered.
TEST(AttackedServer, AClientThatNeverReadsIsClosedOnceItsRepliesPileUp) {
    server::Options options = AttackedServerOptions();
    options.maxQueuedBytes = 256 * 1024;
    server::LocalServer server(options);
    const FairPlayer player(server.Port(), "fair");
    const RawSocket deaf = RawSocket::Connect(server.Port());
    Enter(deaf, "deaf");
    std::atomic<int> told = 0;
    const logging::Listener log([&](logging::Level level, std::string_view line) {
        if (level == logging::Level::Warning && line.find("leaves its replies unread") != line.npos)
            ++told;
    });

    // Each asks for every sale list, a reply of a few hundred bytes for a request of a few dozen:
    // a few thousand a second, which the server keeps up with, fill what the kernel buffers and
    // then the server's own queue within seconds.
    std::string burst;
    for (int request = 0; request < 8; ++request)
        burst += RequestFrame(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST.number,
                              wire::Encode(TQuerySaleItemListReq{.eSaleType = EN_SALE_TYPE_ALL}));
    uint64_t sent = 0;
    bool closed = false;
    const auto worst = player.WorstHeartbeatDuring([&] {
        const auto start = std::chrono::steady_clock::now();
        while (!closed && std::chrono::steady_clock::now() - start < 20s) {
            try {
                deaf.Write(burst);
            } catch (const std::exception&) {
                // It was closed, and said so.
            }
            std::this_thread::sleep_for(2ms);
            const auto progress = server.ProgressOf(deaf.Port());
            closed = !progress;
            if (progress) sent = progress->sent;
        }
    });
    EXPECT_TRUE(closed) << sent << " bytes of replies were sent or queued";
    EXPECT_EQ(told, 1);
    std::cout << "Closed after " << sent << " bytes of replies\n";
    // The fair player is served throughout. Its round trip is held to no tighter bound here: the
    // deaf client's replies fill the kernel's buffers, which on a loaded machine has cost the
    // others' round trips up to about 140 ms.
    EXPECT_LT(worst, 10 * kFairRoundTrip);
}

}  // namespace
