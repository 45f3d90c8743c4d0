#include "server/local_server.h"

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <future>
#include <thread>

#include "base/log.h"
#include "net/protocol/frame.h"
#include "server/game.h"
#include "server/handlers.h"

namespace server {
namespace {

using asio::ip::tcp;

constexpr size_t kReadSize = 16 * 1024;
/// A client that lets more than this pile up is not reading.
constexpr size_t kMaxUnsent = 8 * frame::kMaxSize;
constexpr std::chrono::milliseconds kAcceptRetry{100};

/// One client's socket. Its pending reads and writes keep it alive.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, Game& game) : socket(std::move(socket)), game(game) {}

    void Start() {
        asio::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        clientPort = socket.remote_endpoint(ignored).port();
        session->send = [weak = weak_from_this()](const RouterClient::TSCPackage& envelope) {
            if (const auto self = weak.lock()) self->Send(frame::Reply(wire::Encode(envelope)));
        };
        Read();
    }

    void Close() {
        asio::error_code ignored;
        socket.close(ignored);
    }

    bool IsOpenFrom(uint16_t port) const { return socket.is_open() && clientPort == port; }
    const LocalServer::Progress& GetProgress() const { return progress; }

private:
    void Read() {
        socket.async_read_some(asio::buffer(chunk),
                               [self = shared_from_this()](asio::error_code error, size_t size) {
                                   error ? self->Close() : self->OnRead(size);
                               });
    }

    void OnRead(size_t size) {
        unread.append(chunk.data(), size);
        try {
            std::string_view rest = unread;
            while (socket.is_open() && ServeFrame(rest)) {
            }
            unread.erase(0, unread.size() - rest.size());
            Read();
        } catch (const MalformedRequest& error) {
            logging::Warning("Server: closing a connection: {}", error.what());
            Close();
        }
    }

    /// Takes the first frame off `bytes` and serves it; false until all of it has come.
    bool ServeFrame(std::string_view& bytes) {
        if (bytes.size() < frame::kLengthSize) return false;
        const size_t length = static_cast<uint32_t>(frame::ReadLength(bytes));
        if (length < frame::kRequestHeaderSize || length > frame::kMaxSize) {
            throw MalformedRequest(fmt::format("a frame of {} bytes", length));
        }
        if (bytes.size() < length) return false;
        if (!bytes.substr(frame::kLengthSize).starts_with(frame::kRequestMark)) {
            throw MalformedRequest("a frame without its mark");
        }

        const std::string_view envelope = bytes.substr(0, length).substr(frame::kRequestHeaderSize);
        game.Handle(session, DecodeRequest<RouterClient::TCSPackage>(envelope));
        bytes.remove_prefix(length);
        progress.served += length;
        return true;
    }

    void Send(const std::string& bytes) {
        if (unsent.size() > kMaxUnsent) return Close();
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
    std::shared_ptr<Session> session = std::make_shared<Session>();
    uint16_t clientPort = 0;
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

class LocalServer::Listener {
public:
    explicit Listener(const Options& options)
        : acceptor(context, {asio::ip::address_v4::loopback(), options.port}),
          port(acceptor.local_endpoint().port()),
          game(Advertising(options, port)) {
        Accept();
        thread = std::thread([this] { context.run(); });
    }

    ~Listener() {
        context.stop();
        thread.join();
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

private:
    void Accept() {
        acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
            if (error) return AcceptLater(error);
            const auto connection = std::make_shared<Connection>(std::move(socket), game);
            std::erase_if(connections, [](const auto& weak) { return weak.expired(); });
            connections.push_back(connection);
            connection->Start();
            Accept();
        });
    }

    /// Running out of descriptors, say, would otherwise spin.
    void AcceptLater(const asio::error_code& error) {
        logging::Warning("Server: cannot accept a connection: {}", error.message());
        retry.expires_after(kAcceptRetry);
        retry.async_wait([this](asio::error_code) { Accept(); });
    }

    asio::io_context context;
    tcp::acceptor acceptor;
    asio::steady_timer retry{context};
    uint16_t port;
    Game game;
    std::vector<std::weak_ptr<Connection>> connections;
    std::thread thread;
};

LocalServer::LocalServer(Options options) : listener(std::make_unique<Listener>(options)) {}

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
