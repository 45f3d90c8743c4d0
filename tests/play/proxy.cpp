/*
 * Passes whole frames between the client and the local server over loopback TCP, and spoils chosen
 * replies on the way. Each accepted client connection becomes a link with its own connection to
 * the server, its buffers and its byte totals. A pump round accepts, reads the client, reads the
 * server and then delivers the replies that are due; Settle works in such rounds until the totals
 * of client, proxy and server agree. An armed fault leaves the shared list when its request goes
 * by, and waits on that link for the reply of the same name.
 */
#include "play/proxy.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <system_error>

#include "core/framework/services.h"
#include "net/protocol/battle.h"
#include "net/protocol/frame.h"
#include "net/protocol/protobuf_msg_id.h"
#include "net/protocol/router/envelope.h"
#include "net/protocol/session.h"
#include "net/transport/ko_network.h"
#include "server/local_server.h"
#include "support/client/network_sync.h"

namespace {

/// Numbers that no table of the game holds as an id.
constexpr int32_t kUnknownId = 987'654;

// Must wrap the system call directly, since errno is read here and a call in between could change
// it.
int Checked(int result) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), "proxy");
    return result;
}

sockaddr_in Loopback(uint16_t port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

// With `peer` true this is the far end's port: for an accepted socket, the port that the client
// itself is bound to.
uint16_t PortOf(int descriptor, bool peer) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    Checked(peer ? getpeername(descriptor, raw, &size) : getsockname(descriptor, raw, &size));
    return ntohs(address.sin_port);
}

// Without the no-delay option a small frame could wait for earlier bytes to be acknowledged.
// Non-blocking mode lets the read loop end when nothing is left instead of stopping the main
// thread.
void MakeQuick(int descriptor) {
    const int on = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
}

/// Connects to the server at once, or gives -1 when nothing listens there.
int ConnectTo(uint16_t port) {
    const int descriptor = Checked(socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = Loopback(port);
    if (port == 0 ||
        connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(descriptor);
        return -1;
    }
    // Only now made non-blocking: the connect above has to finish or fail before it returns, where
    // a non-blocking one could report that it is still in progress.
    MakeQuick(descriptor);
    return descriptor;
}

/// Reads what is there; false once the peer has closed or failed.
bool ReadAvailable(int descriptor, std::string& into, uint64_t& count) {
    // `into` is appended to, so part of a frame from an earlier call stays in front. `count` grows
    // by the same bytes, and what came before a close is kept even when the result is false.
    std::array<char, 64 * 1024> buffer;
    while (true) {
        const ssize_t got = recv(descriptor, buffer.data(), buffer.size(), 0);
        if (got > 0) {
            into.append(buffer.data(), static_cast<size_t>(got));
            count += static_cast<uint64_t>(got);
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (got < 0 && errno == EINTR) continue;
        // Zero bytes means that the peer closed in good order; other errors end the connection
        // too.
        return false;
    }
}

/// Writes all of it, waiting for room: loopback buffers drain as fast as the peer reads.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the whole process.
        const ssize_t put = send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (put > 0) {
            bytes.remove_prefix(static_cast<size_t>(put));
        } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            usleep(50);
        } else {
            return false;
        }
    }
    return true;
}

/// Takes one whole frame off the front of `bytes`, or nothing while it is incomplete.
std::optional<std::string> TakeFrame(std::string& bytes) {
    if (bytes.size() < frame::kLengthSize) return std::nullopt;
    // The length counts its own field as well. If it reads 100 and 60 bytes are there, nothing is
    // taken; with 130 there, the first 100 leave and 30 stay for the next call.
    const auto length = static_cast<size_t>(frame::ReadLength(bytes));
    // A length of 0 would take nothing off the buffer, and the callers' loops would never end.
    if (length < frame::kLengthSize)
        throw std::runtime_error("proxy: a frame shorter than its length");
    if (bytes.size() < length) return std::nullopt;
    std::string whole = bytes.substr(0, length);
    bytes.erase(0, length);
    return whole;
}

// An id without a name becomes its decimal digits, so it can still be listed among the requests
// and matched by a fault.
std::string NameOf(int32_t id) {
    const auto known = ProtobufMsgID::MsgIDEnum().find(id);
    return known == ProtobufMsgID::MsgIDEnum().end() ? std::to_string(id) : known->second;
}

/// Puts ids that no table holds into a reply of the battle's main road and the entry, where
/// they name things; other replies are left as they are.
template <class Reply>
std::string Retyped(std::string_view body, const std::function<void(Reply&)>& change) {
    auto reply = wire::Decode<Reply>(body);
    change(reply);
    return wire::Encode(reply);
}

// Changes the ids in place and keeps the number of items, so an empty list stays empty.
void Unknown(std::vector<GameClient::TDropItem>& items) {
    for (GameClient::TDropItem& item : items) item.iID = kUnknownId;
}

// Expects the reply type to match the message name. The lists assigned here get exactly one
// unknown id, whatever they held before, while the lists that are walked keep their length.
std::string WithUnknownIds(const std::string& name, std::string_view body) {
    using namespace GameClient;
    if (name == "E_SVR_MSG_ENTER_GAME")
        return Retyped<TEnterGameRsp>(body, [](TEnterGameRsp& reply) {
            reply.iCurHeroID = kUnknownId;
            for (TEquipmentItem& item : reply.reptEquipmentItem) item.nEquipID = kUnknownId;
        });
    if (name == "E_SVR_MSG_ID_BATTLE_START")
        return Retyped<TStartBattleRsp>(body, [](TStartBattleRsp& reply) {
            reply.reptCatchSoldier = {kUnknownId};
            reply.iBestStageChapter = kUnknownId;
        });
    if (name == "E_SVR_MSG_ID_BATTLE_OVER")
        return Retyped<TBattleOverRsp>(body, [](TBattleOverRsp& reply) {
            reply.iBoxChapterId = kUnknownId;
            reply.iStage = kUnknownId;
        });
    if (name == "E_SVR_MSG_ID_MONSTER_DIE")
        return Retyped<TMonsterDieEventRsp>(
            body, [](TMonsterDieEventRsp& reply) { Unknown(reply.reptDropInfo); });
    if (name == "E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING")
        return Retyped<TGameOverAwardClearingRsp>(body, [](TGameOverAwardClearingRsp& reply) {
            Unknown(reply.reptShowAwardList);
            reply.iNewChapterId = kUnknownId;
            reply.reptCatchMonsterList = {kUnknownId};
        });
    if (name == "E_SVR_MSG_ID_SELECT_STAGE")
        return Retyped<TSelectStageRsp>(body,
                                        [](TSelectStageRsp& reply) { reply.iStage = kUnknownId; });
    return std::string(body);
}

/// A reply that holds only a return code, member 1 of every reply on the road: a refusal is read
/// no further.
std::string Refusal(int code) {
    wire::Writer writer;
    writer.Write(1, static_cast<int32_t>(code));
    return writer.Take();
}

}  // namespace

// The names stand in the order of `Trouble`, whose value is the index: `Delay` is 2 and gives
// "delay". A new trouble needs its name at the same place.
const char* TroubleName(Trouble what) {
    constexpr const char* kNames[] = {"cut", "drop", "delay", "error", "empty", "unknown ids"};
    return kNames[static_cast<int>(what)];
}

/// One connection of the client, and the proxy's own to the server.
struct Proxy::Link {
    int client = -1;
    int server = -1;
    uint16_t clientPort = 0;  // the client's own, which its status names
    // The proxy's own port on its connection to the server, by which the server is asked for its
    // progress.
    uint16_t serverSidePort = 0;
    std::string fromClient;
    std::string fromServer;
    // Running totals for the life of the link, which `Settled` compares with what the client and
    // the server have counted themselves.
    uint64_t readFromClient = 0;
    uint64_t sentToServer = 0;
    uint64_t readFromServer = 0;
    uint64_t sentToClient = 0;
    /// The replies on their way to the client, in order, with the clock's time at which each
    /// may go; one held back holds back those behind it.
    std::deque<std::pair<double, std::string>> toClient;
    /// The faults whose replies are awaited, by the request's name.
    std::vector<Fault> awaiting;
    // Once false, the link stays in the list until the end of the next pump, so that code still
    // holding a reference to it stays valid.
    bool open = true;
};

Proxy::Proxy(std::shared_ptr<const Clock> clock, uint16_t serverPort)
    : clock(std::move(clock)), upstreamPort(serverPort) {
    Listen(0);
}

// With 0 the system picks a free port, so the number is read back at the end. Later calls pass
// that number again, and the client's address for the proxy stays the same.
void Proxy::Listen(uint16_t on) {
    listener = Checked(socket(AF_INET, SOCK_STREAM, 0));
    // Lets the same port be bound again while old connections on it are still winding down in the
    // system.
    const int reuse = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    const sockaddr_in address = Loopback(on);
    Checked(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    Checked(listen(listener, 16));
    fcntl(listener, F_SETFL, fcntl(listener, F_GETFL) | O_NONBLOCK);
    port = PortOf(listener, false);
}

// Links that are already open keep their server connection; only those accepted later use the new
// port. The listener changes only when the server goes down or comes back.
void Proxy::SetServerPort(uint16_t serverPort) {
    upstreamPort = serverPort;
    if (serverPort == 0 && listener >= 0) {
        close(listener);
        listener = -1;
    } else if (serverPort != 0 && listener < 0) {
        Listen(port);
    }
}

Proxy::~Proxy() {
    for (const auto& link : links) Close(*link, "");
    if (listener >= 0) close(listener);
}

// A fault whose request has already gone by is no longer in this list: it waits on its link and
// still plays when the reply comes.
std::vector<std::string> Proxy::Disarm() {
    std::vector<std::string> names;
    for (const Fault& fault : std::exchange(faults, {})) names.push_back(fault.request);
    return names;
}

// Replies still queued are lost with their links. The listener stays as it is, so the client may
// connect again.
void Proxy::CutAll() {
    for (const auto& link : links) Close(*link, "cut every connection");
}

void Proxy::Settle(server::LocalServer* server) {
    const Ref<RoDurir::KoNetwork> network = RoDurir::Services::GetNetBehaviour();
    // The client's network has to run while the bytes move, or its counts could not catch up; it
    // is held again below.
    if (network) network->SetHeld(false);
    // Pumps before asking, so the check sees the counts after the latest moves, and even without a
    // network one round is made.
    AwaitOtherThreads([&] {
        Pump();
        return Settled(server);
    });
    if (network) network->SetHeld(true);
}

void Proxy::Pump() {
    Accept();
    for (const auto& link : links) {
        // `open` is asked before each step because the step before may have closed the link. The
        // server is read before delivery, so a reply without delay leaves in the same round.
        if (link->open) FromClient(*link);
        if (link->open) FromServer(*link);
        if (link->open) ToClient(*link);
    }
    std::erase_if(links, [](const auto& link) { return !link->open; });
}

void Proxy::Accept() {
    while (listener >= 0) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0) return;
        MakeQuick(client);
        auto link = std::make_unique<Link>();
        link->client = client;
        link->clientPort = PortOf(client, true);
        // The system may give a new connection the port of an old one. Left in the list, it would
        // make `Settled` take this live connection for a closed one and never agree.
        std::erase(closedPorts, link->clientPort);
        link->server = ConnectTo(upstreamPort);
        if (link->server < 0) {
            // The server is down: the client sees its connection refused, as it would be.
            Close(*link, "");
            continue;
        }
        link->serverSidePort = PortOf(link->server, false);
        links.push_back(std::move(link));
    }
}

void Proxy::FromClient(Link& link) {
    if (!ReadAvailable(link.client, link.fromClient, link.readFromClient)) return Close(link, "");
    while (const auto whole = TakeFrame(link.fromClient)) {
        // A request's envelope starts after the request header, a reply's directly after the
        // length, so the two directions skip different sizes.
        const auto envelope = wire::Decode<RouterClient::TCSPackage>(
            std::string_view(*whole).substr(frame::kRequestHeaderSize));
        const std::string name = NameOf(envelope.iMsgID);
        if (std::ranges::find(requests, name) == requests.end()) requests.push_back(name);
        // Taken before the request is forwarded, since `Drop` must keep it from the server. The
        // other troubles let it through and wait for the reply.
        std::optional<Fault> fault = TakeFault(name);
        if (fault && fault->what == Trouble::Drop) {
            return Close(link, fmt::format("lost the request {} and the connection", name));
        }
        // The client's bytes go on unchanged, which lets `sentToServer` be compared with what the
        // server has served.
        if (!WriteAll(link.server, *whole)) return Close(link, "");
        link.sentToServer += whole->size();
        if (fault) link.awaiting.push_back(std::move(*fault));
    }
}

void Proxy::FromServer(Link& link) {
    // The result is kept for the end, so that whole frames which arrived before the server closed
    // are still handled.
    const bool open = ReadAvailable(link.server, link.fromServer, link.readFromServer);
    while (const auto whole = TakeFrame(link.fromServer)) {
        auto envelope = wire::Decode<RouterClient::TSCPackage>(
            std::string_view(*whole).substr(frame::kLengthSize));
        const std::string name = NameOf(envelope.iMsgID);
        // Only a response can play a fault; another kind of message with the same id passes
        // untouched.
        const bool reply = envelope.eMsgType == RouterClient::E_MSG_TYPE::E_MSG_TYPE_RESPONSE;
        std::string& body = envelope.sMsgBody.Ensure();
        // Counted before any fault touches the body, so a settlement whose reply is then cut or
        // turned into a refusal still counts.
        if (reply && name == "E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING" &&
            wire::Decode<GameClient::TGameOverAwardClearingRsp>(body).iRet == 0)
            ++settlements;
        const auto awaited = std::ranges::find(link.awaiting, name, &Fault::request);
        double due = clock->Monotonic();
        if (reply && awaited != link.awaiting.end()) {
            // Copied first, because erasing the entry ends the life of what `awaited` points to.
            const Fault fault = *awaited;
            link.awaiting.erase(awaited);
            switch (fault.what) {
                case Trouble::Cut:
                    // The server has already answered, so its work stands. Replies queued earlier
                    // on this link and not yet sent are lost too.
                    return Close(link,
                                 fmt::format("lost the reply to {} and the connection", name));
                // Not met here, as `FromClient` closes the link before such a fault could wait for
                // a reply.
                case Trouble::Drop: break;
                case Trouble::Delay: due += fault.delaySeconds; break;
                case Trouble::Error: body = Refusal(fault.code); break;
                case Trouble::Empty: body.clear(); break;
                case Trouble::UnknownIds: body = WithUnknownIds(name, body); break;
            }
            deeds.push_back(fmt::format("{} the reply to {}", TroubleName(fault.what), name));
        }
        // The reply is encoded anew and may differ in size from what the server sent, so bytes
        // read from the server and bytes sent to the client are counted apart.
        link.toClient.emplace_back(due, frame::Reply(wire::Encode(envelope)));
    }
    // The server went away: so does the client's connection, once what it sent is passed on.
    if (!open) {
        // Sends only what is due by now; a reply held back for later is lost when the link closes.
        ToClient(link);
        Close(link, "");
    }
}

void Proxy::ToClient(Link& link) {
    const double now = clock->Monotonic();
    // Only the front is looked at, which keeps the order. With a front due at 105 and the next at
    // 101, nothing goes at 102, and both go at 105.
    while (!link.toClient.empty() && link.toClient.front().first <= now) {
        if (!WriteAll(link.client, link.toClient.front().second)) return Close(link, "");
        link.sentToClient += link.toClient.front().second.size();
        link.toClient.pop_front();
    }
}

// Safe to repeat: only the first call closes the sockets and notes the reason, and an empty reason
// leaves no deed. The client's port is remembered so that `Settled` waits until the client
// notices.
void Proxy::Close(Link& link, const std::string& why) {
    if (!link.open) return;
    link.open = false;
    if (!why.empty()) deeds.push_back(why);
    if (link.client >= 0) {
        closedPorts.push_back(link.clientPort);
        close(link.client);
    }
    if (link.server >= 0) close(link.server);
}

bool Proxy::Settled(server::LocalServer* server) {
    const Ref<RoDurir::KoNetwork> network = RoDurir::Services::GetNetBehaviour();
    if (!network) return true;
    const auto status = network->ConnectionStatus();
    using Phase = RoDurir::SocketConnection::Phase;
    // An attempt to connect is still to be decided, so it is waited for; in a phase that is
    // neither this nor open, no bytes are on their way.
    if (status.phase == Phase::Connecting) return false;
    if (status.phase != Phase::Open) return true;
    // A connection that the proxy closed: the client is about to see it.
    if (std::ranges::find(closedPorts, status.localPort) != closedPorts.end()) return false;
    const auto link = std::ranges::find(links, status.localPort, &Link::clientPort);
    if (link == links.end()) return false;  // not accepted yet
    const Link& current = **link;
    // If the client has queued 300 bytes and 200 were read here, another round is needed. Bytes
    // left in the buffer are part of a frame that is not whole yet.
    if (current.readFromClient != status.bytesQueued || !current.fromClient.empty()) return false;
    if (server) {
        // The server must have served all that was forwarded, and the proxy must have read all
        // that it sent; otherwise a reply could still be on its way.
        const auto progress = server->ProgressOf(current.serverSidePort);
        if (!progress || progress->served != current.sentToServer ||
            progress->sent != current.readFromServer || !current.fromServer.empty())
            return false;
    }
    const double now = clock->Monotonic();
    // Only a reply already due keeps this waiting. One due later does not, so frames go on while
    // it is held back.
    if (!current.toClient.empty() && current.toClient.front().first <= now) return false;
    return current.sentToClient == status.bytesReceived;
}

// Takes the oldest match and just one, so two faults armed for the same name strike two successive
// requests.
std::optional<Fault> Proxy::TakeFault(const std::string& name) {
    const auto found = std::ranges::find(faults, name, &Fault::request);
    if (found == faults.end()) return std::nullopt;
    Fault fault = *found;
    faults.erase(found);
    // No line is noted here for a drop, because the caller records it when it closes the link.
    if (fault.what == Trouble::Drop) return fault;
    deeds.push_back(fmt::format("will {} the reply to {}", TroubleName(fault.what), name));
    return fault;
}
