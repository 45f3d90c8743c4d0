#include "server/local_server.h"

#include <algorithm>
#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>
#include <asio/write.hpp>
#include <cerrno>
#include <cmath>
#include <future>
#include <map>
#include <thread>
#include <tuple>

#include "base/log.h"
#include "net/protocol/frame.h"
#include "server/features/updates.h"
#include "server/game.h"
#include "server/handlers.h"
#include "server/http/http_host.h"
#include "server/http/log_reports.h"

namespace server {
namespace {

using asio::ip::tcp;
using SteadyTime = std::chrono::steady_clock::time_point;

constexpr size_t kReadSize = 16 * 1024;
constexpr std::chrono::milliseconds kAcceptRetry{100};
/// How many of `Options::busyInterval` a connection's frames are counted over to tell whether it
/// is busy: long enough that a burst of requests, as a player's window sends when it opens, is
/// not busy, short enough that a flood is found out within seconds.
constexpr int kBusySpan = 10;
/// The load of a connection that has sent a frame every `Options::busyInterval` for long.
const double kBusyLoad = 1 / -std::expm1(-1.0 / kBusySpan);

/// What one connection may cost the server.
struct ConnectionLimits {
    std::chrono::milliseconds idleTimeout;
    size_t maxRequestBytes;
    size_t maxQueuedBytes;
    /// How long a frame counts towards how busy a connection is: its weight fades by e in it.
    std::chrono::milliseconds busySpan;
};

/// One client's socket. Its pending reads and writes, and its idle deadline, keep it alive.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    /// `loggedIn` hears of each account that it logs in or enters as.
    Connection(tcp::socket socket, std::string peer, Game& game, const ConnectionLimits& limits,
               std::function<void(const Connection&)> loggedIn)
        : socket(std::move(socket)),
          game(game),
          limits(limits),
          loggedIn(std::move(loggedIn)),
          deadline(this->socket.get_executor()) {
        session->peer = std::move(peer);
    }

    void Start() {
        asio::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        clientPort = socket.remote_endpoint(ignored).port();
        session->send = [weak = weak_from_this()](const RouterClient::TSCPackage& envelope) {
            if (const auto self = weak.lock()) self->Send(frame::Reply(wire::Encode(envelope)));
        };
        session->resume = [weak = weak_from_this()] {
            if (const auto self = weak.lock()) self->Resume();
        };
        WatchUntil(lastFrame + limits.idleTimeout);
        Read();
    }

    void Close() {
        asio::error_code ignored;
        socket.close(ignored);
        deadline.cancel();
    }

    bool IsOpen() const { return socket.is_open(); }
    bool IsOpenFrom(uint16_t port) const { return socket.is_open() && clientPort == port; }
    const std::string& Peer() const { return session->peer; }
    /// The account that it has entered the game as, else the one it has logged in as, or 0.
    uint32_t Holder() const { return session->player != 0 ? session->player : session->account; }
    SteadyTime LastFrame() const { return lastFrame; }
    /// How many frames it has sent of late, each fading as it ages (`ConnectionLimits::busySpan`).
    double Load(SteadyTime now) const {
        const std::chrono::duration<double> age = now - loadAt;
        const std::chrono::duration<double> span = limits.busySpan;
        return load * std::exp(-age / span);
    }
    /// When it logged in, or entered the game, as the account that it holds now.
    SteadyTime LoggedInAt() const { return loggedInAt; }
    /// Whether the reply to its last frame is put off: the server is checking its password, or
    /// reading the update offer, so the wait is not the client's doing.
    bool Waits() const { return putOff != 0; }
    const LocalServer::Progress& GetProgress() const { return progress; }

private:
    void Read() {
        socket.async_read_some(asio::buffer(chunk),
                               [self = shared_from_this()](asio::error_code error, size_t size) {
                                   if (error) return self->Close();
                                   self->unread.append(self->chunk.data(), size);
                                   self->ServeUnread();
                               });
    }

    /// Serves the next whole frame that has come, or reads on once none is left, unless a reply
    /// is put off: the client then waits, and so does what it sends meanwhile. The frame after it
    /// waits its turn behind the other connections' work, so that a client that sends many
    /// requests at once holds up no one else for longer than one of them takes.
    void ServeUnread() {
        try {
            std::string_view rest = unread;
            const bool served = socket.is_open() && putOff == 0 && ServeFrame(rest);
            unread.erase(0, unread.size() - rest.size());
            if (!socket.is_open() || putOff != 0) return;
            if (!served) return Read();
            asio::post(socket.get_executor(), [self = shared_from_this()] { self->ServeUnread(); });
        } catch (const MalformedRequest& error) {
            logging::Warning("Server: closing a connection: {}", error.what());
            Close();
        }
    }

    /// Takes the first frame off `bytes` and serves it; false until all of it has come.
    bool ServeFrame(std::string_view& bytes) {
        if (bytes.size() < frame::kLengthSize) return false;
        const size_t length = static_cast<uint32_t>(frame::ReadLength(bytes));
        if (length < frame::kRequestHeaderSize || length > limits.maxRequestBytes) {
            throw MalformedRequest(fmt::format("a frame of {} bytes", length));
        }
        if (bytes.size() < length) return false;
        if (!bytes.substr(frame::kLengthSize).starts_with(frame::kRequestMark)) {
            throw MalformedRequest("a frame without its mark");
        }

        lastFrame = std::chrono::steady_clock::now();
        load = Load(lastFrame) + 1;
        loadAt = lastFrame;
        const std::string_view envelope = bytes.substr(0, length).substr(frame::kRequestHeaderSize);
        const bool answered =
            game.Handle(session, DecodeRequest<RouterClient::TCSPackage>(envelope));
        bytes.remove_prefix(length);
        (answered ? progress.served : putOff) += length;
        if (answered) NoteHolder();
        return true;
    }

    /// Its next frame waits its turn, as after any other request: the game may be in the middle
    /// of its own work when it resumes a connection.
    void Resume() {
        progress.served += putOff;
        putOff = 0;
        NoteHolder();
        if (socket.is_open()) {
            asio::post(socket.get_executor(), [self = shared_from_this()] { self->ServeUnread(); });
        }
    }

    void NoteHolder() {
        const uint32_t holder = Holder();
        if (holder == heardHolder) return;
        heardHolder = holder;
        loggedInAt = std::chrono::steady_clock::now();
        if (holder != 0 && socket.is_open()) loggedIn(*this);
    }

    /// Closes the connection at `time` unless a whole frame has come meanwhile, or its reply is
    /// put off, which is the server's doing and not the client's.
    void WatchUntil(SteadyTime time) {
        deadline.expires_at(time);
        deadline.async_wait([self = shared_from_this()](asio::error_code error) {
            if (error || !self->socket.is_open()) return;
            const SteadyTime now = std::chrono::steady_clock::now();
            const SteadyTime due = self->lastFrame + self->limits.idleTimeout;
            if (self->putOff != 0) return self->WatchUntil(now + self->limits.idleTimeout);
            if (due > now) return self->WatchUntil(due);
            logging::Info("Server: closing a connection that sent no whole frame for {} ms",
                          self->limits.idleTimeout.count());
            self->Close();
        });
    }

    void Send(const std::string& bytes) {
        if (!socket.is_open()) return;
        const size_t queued = writing.size() + unsent.size() + bytes.size();
        if (queued > limits.maxQueuedBytes) {
            logging::Warning(
                "Server: closing a connection from {} that leaves its replies unread: {} bytes "
                "would wait, where {} may",
                Peer(), queued, limits.maxQueuedBytes);
            std::string().swap(unsent);
            return Close();
        }
        progress.sent += bytes.size();
        unsent += bytes;
        Write();
    }

    void Write() {
        if (!writing.empty() || unsent.empty()) return;
        writing.swap(unsent);
        asio::async_write(socket, asio::buffer(writing),
                          [self = shared_from_this()](asio::error_code error, size_t) {
                              self->writing.clear();
                              error ? self->Close() : self->Write();
                          });
    }

    tcp::socket socket;
    Game& game;
    const ConnectionLimits& limits;
    std::function<void(const Connection&)> loggedIn;
    uint32_t heardHolder = 0;
    std::shared_ptr<Session> session = std::make_shared<Session>();
    uint16_t clientPort = 0;
    SteadyTime lastFrame = std::chrono::steady_clock::now();  // or when it opened
    SteadyTime loggedInAt;
    double load = 0;
    SteadyTime loadAt;
    asio::steady_timer deadline;
    size_t putOff = 0;  // the length of the frame whose reply is put off
    std::array<char, kReadSize> chunk{};
    std::string unread;
    std::string writing;
    std::string unsent;
    LocalServer::Progress progress;
};

Options Advertising(Options options, uint16_t port) {
    if (options.advertisedPort == 0) options.advertisedPort = port;
    return options;
}

}  // namespace

class LocalServer::Listener final : public Errands {
public:
    explicit Listener(const Options& options)
        : acceptor(context, {asio::ip::address_v4::loopback(), options.port}),
          port(acceptor.local_endpoint().port()),
          limits{.idleTimeout = options.idleTimeout,
                 .maxRequestBytes = std::min(options.maxRequestBytes, frame::kMaxSize),
                 .maxQueuedBytes = options.maxQueuedBytes,
                 .busySpan = kBusySpan * options.busyInterval},
          maxConnections(options.maxConnections),
          maxConnectionsPerPeer(options.maxConnectionsPerPeer),
          maxLoginsPerAccount(options.maxLoginsPerAccount),
          maxLoginsPerPeer(options.maxLoginsPerPeer),
          missedHeartbeat(options.missedHeartbeat),
          game(Advertising(options, port), options.passwordWorkers > 0 ? this : nullptr) {
        if (options.passwordWorkers > 0) {
            workers.emplace(static_cast<size_t>(options.passwordWorkers));
        }
        Accept();
        thread = std::thread([this] { context.run(); });
    }

    ~Listener() override {
        context.stop();
        thread.join();
        // A hash still under way posts its end to the stopped context, which drops it.
        if (workers) {
            workers->stop();
            workers->join();
        }
    }

    uint16_t Port() const { return port; }

    /// Runs `task` on the server's thread, and waits for it.
    void Run(const std::function<void(Game&)>& task) {
        auto packaged = std::make_shared<std::packaged_task<void()>>([&] { task(game); });
        std::future<void> done = packaged->get_future();
        asio::post(context, [packaged] { (*packaged)(); });
        done.get();
    }

    void ForEachConnection(const std::function<void(Connection&)>& visit) {
        Run([&](Game&) {
            for (const auto& weak : connections) {
                if (const auto connection = weak.lock()) visit(*connection);
            }
        });
    }

    void Offload(std::function<void()> work, std::function<void()> done) override {
        asio::post(*workers, [this, work = std::move(work), done = std::move(done)]() mutable {
            work();
            asio::post(context, std::move(done));
        });
    }

    void At(SteadyTime time, std::function<void()> task) override {
        auto timer = std::make_shared<asio::steady_timer>(context, time);
        timer->async_wait([timer, task = std::move(task)](asio::error_code error) {
            if (!error) task();
        });
    }

private:
    void Accept() {
        acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
            if (error) return AcceptLater(error);
            Admit(std::move(socket));
            Accept();
        });
    }

    /// Past a cap, a connection makes room (see `MakeRoom`), so that a new player gets in.
    void Admit(tcp::socket socket) {
        asio::error_code error;
        const tcp::endpoint remote = socket.remote_endpoint(error);
        if (error) return;
        const std::string peer = remote.address().to_string();

        std::erase_if(connections, [](const auto& weak) {
            const auto connection = weak.lock();
            return !connection || !connection->IsOpen();
        });
        const auto fromPeer = std::ranges::count_if(
            connections, [&](const auto& weak) { return weak.lock()->Peer() == peer; });
        const bool full =
            static_cast<size_t>(fromPeer) >= maxConnectionsPerPeer
                ? !MakeRoom([&](const Connection& other) { return other.Peer() == peer; })
                : connections.size() >= maxConnections &&
                      !MakeRoom([](const Connection&) { return true; });
        if (full) {
            logging::Warning("Server: refusing a connection from {}: every place is taken", peer);
            return;
        }

        const auto connection =
            std::make_shared<Connection>(std::move(socket), peer, game, limits,
                                         [this](const Connection& player) { MakeRoomFor(player); });
        connections.push_back(connection);
        connection->Start();
    }

    /// Past a cap of logins, as one account or from one address, another of those that count
    /// towards it makes room for `player`, who has just logged in.
    void MakeRoomFor(const Connection& player) {
        const uint32_t holder = player.Holder();
        const std::string& peer = player.Peer();
        KeepWithin(maxLoginsPerAccount, player,
                   [&](const Connection& other) { return other.Holder() == holder; });
        KeepWithin(maxLoginsPerPeer, player, [&](const Connection& other) {
            return other.Holder() != 0 && other.Peer() == peer;
        });
    }

    void KeepWithin(size_t cap, const Connection& player,
                    const std::function<bool(const Connection&)>& counts) {
        const auto open = std::ranges::count_if(connections, [&](const auto& weak) {
            const auto connection = weak.lock();
            return connection && connection->IsOpen() && counts(*connection);
        });
        for (auto over = static_cast<size_t>(open); over > cap; --over) {
            if (!MakeRoom(
                    [&](const Connection& other) { return &other != &player && counts(other); })) {
                return;
            }
        }
    }

    /// Closes one of the open connections that `among` takes; false when none may go. One whose
    /// password is being checked never goes: it waits for the server, not the other way round,
    /// and a flood would otherwise close a player's login before its check. First go those that
    /// have not logged in, of the address with the most of them and the longest idle first: the
    /// new one may be a player, while a flood's connections stay idle, and one that has only
    /// just come, whose login is yet to be read, is not closed for a flood that came after it. Then
    /// players who have missed the heartbeat, the longest silent first. Then busy players, of the
    /// address with the most players and the busiest first. Then, of the address with the most
    /// players, its newest login. So a flood of logins that comes again and again makes room for
    /// itself, busy or not, and a player who keeps to the heartbeat is never closed for it, unless
    /// he came after it and it keeps as quiet as he.
    bool MakeRoom(const std::function<bool(const Connection&)>& among) {
        const SteadyTime now = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<Connection>> candidates;
        std::map<std::string_view, size_t> players, newcomers;
        for (const auto& weak : connections) {
            const auto connection = weak.lock();
            if (!connection || !connection->IsOpen() || !among(*connection)) continue;
            if (connection->Holder() == 0) ++newcomers[connection->Peer()];
            if (connection->Waits()) continue;
            candidates.push_back(connection);
            if (connection->Holder() != 0) ++players[connection->Peer()];
        }
        // The smallest goes: first its kind, then the order within it.
        const auto rank = [&](const Connection& connection) {
            const auto since = [](SteadyTime time) { return time.time_since_epoch().count(); };
            const auto idleSince = static_cast<double>(since(connection.LastFrame()));
            if (connection.Holder() == 0)
                return std::tuple(0, -static_cast<double>(newcomers[connection.Peer()]), idleSince);
            if (now - connection.LastFrame() >= missedHeartbeat)
                return std::tuple(1, idleSince, 0.0);
            const auto crowd = -static_cast<double>(players[connection.Peer()]);
            const double load = connection.Load(now);
            if (load > kBusyLoad) return std::tuple(2, crowd, -load);
            return std::tuple(3, crowd, -static_cast<double>(since(connection.LoggedInAt())));
        };
        const auto chosen = std::ranges::min_element(
            candidates, {}, [&](const auto& connection) { return rank(*connection); });
        if (chosen == candidates.end()) return false;
        logging::Info("Server: closing a connection from {} to make room", (*chosen)->Peer());
        (*chosen)->Close();
        return true;
    }

    /// Running out of descriptors, say, would otherwise spin. When they have run out, an idle
    /// connection gives up its own, so that a player who is waiting gets in.
    void AcceptLater(const asio::error_code& error) {
        if ((error == asio::error::no_descriptors || error.value() == ENFILE) &&
            MakeRoom([](const Connection&) { return true; })) {
            return Accept();
        }
        logging::Warning("Server: cannot accept a connection: {}", error.message());
        retry.expires_after(kAcceptRetry);
        retry.async_wait([this](asio::error_code) { Accept(); });
    }

    asio::io_context context;
    std::optional<asio::thread_pool> workers;
    tcp::acceptor acceptor;
    asio::steady_timer retry{context};
    uint16_t port;
    ConnectionLimits limits;
    size_t maxConnections;
    size_t maxConnectionsPerPeer;
    size_t maxLoginsPerAccount;
    size_t maxLoginsPerPeer;
    std::chrono::milliseconds missedHeartbeat;
    Game game;
    std::vector<std::weak_ptr<Connection>> connections;
    std::thread thread;
};

LocalServer::LocalServer(Options options) {
    // The updates folder is served by the HTTP host, whose folder it is unless another is named.
    if (options.httpRoot.empty()) options.httpRoot = options.updatesDir;
    if (!options.httpRoot.empty()) {
        std::filesystem::create_directories(options.httpRoot);
        http = std::make_unique<HttpHost>(options.httpRoot, options.httpPort);
        // Beside what the host serves, so that no one fetches another player's logs.
        AddLogReportRoute(
            *http, (options.dataDir.empty() ? options.httpRoot.parent_path() : options.dataDir) /
                       "log_reports");
    }
    if (!options.updatesDir.empty()) {
        options.updatesUrl = updatesUrl = http->Url("/" + UpdatesPath(options));
        ServeUpdateFiles(*http, options);
    }
    listener = std::make_unique<Listener>(options);
}

std::string LocalServer::UpdatesUrl() const {
    return updatesUrl;
}

LocalServer::~LocalServer() = default;

uint16_t LocalServer::Port() const {
    return listener->Port();
}

void LocalServer::AsPlayer(uint32_t uin, const std::function<void(Call&)>& action) {
    listener->Run([&](Game& game) { game.AsPlayer(uin, action); });
}

void LocalServer::DropConnections() {
    listener->ForEachConnection([](Connection& connection) { connection.Close(); });
}

std::optional<LocalServer::Progress> LocalServer::ProgressOf(uint16_t clientPort) {
    std::optional<Progress> progress;
    listener->ForEachConnection([&](Connection& connection) {
        if (connection.IsOpenFrom(clientPort)) progress = connection.GetProgress();
    });
    return progress;
}

}  // namespace server
