#include "server/http/guarded_server.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kBusy[] =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

std::chrono::microseconds Duration(time_t seconds, time_t microseconds) {
    return std::chrono::seconds(seconds) + std::chrono::microseconds(microseconds);
}

/// Whether `fd` is ready for `events` before `deadline`; a hang-up or an error counts as ready,
/// so that the read or write that follows reports it.
bool Ready(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd watched{.fd = fd, .events = events, .revents = 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(std::max<int64_t>(left, 0)));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

void Address(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* const any = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? ::getpeername(fd, any, &length) : ::getsockname(fd, any, &length)) != 0) return;
    char host[NI_MAXHOST], service[NI_MAXSERV];
    if (::getnameinfo(any, length, host, sizeof host, service, sizeof service,
                      NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

}  // namespace

/// One client's connection, read through a buffer of its own. While a request's line and headers
/// come in, it counts them and holds them to their deadline; after them it hands out only the
/// body bytes that the handler allowed.
class GuardedServer::Connection final : public httplib::Stream {
public:
    Connection(GuardedServer& server, socket_t fd) : server(server), fd(fd) {}

    bool is_readable() const override { return begin < end || Ready(fd, POLLIN, ReadDeadline()); }

    bool is_writable() const override {
        return Ready(
            fd, POLLOUT,
            Clock::now() + Duration(server.write_timeout_sec_, server.write_timeout_usec_));
    }

    ssize_t read(char* bytes, size_t size) override {
        if (refused) return -1;
        if (begin == end) {
            // A request that ran out of time ends its connection, whatever the library answers.
            const ssize_t got =
                Ready(fd, POLLIN, ReadDeadline()) ? ::recv(fd, buffer, sizeof buffer, 0) : -1;
            if (got < 0) refused = true;
            if (got <= 0) return got;
            begin = 0;
            end = static_cast<size_t>(got);
        }
        size_t taken = std::min(size, end - begin);
        if (inHeader) {
            taken = HeaderBytes(taken);
        } else {
            taken = std::min(taken, bodyLeft);
            bodyLeft -= taken;
        }
        if (taken == 0) {
            refused = true;
            return -1;
        }
        std::memcpy(bytes, buffer + begin, taken);
        begin += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* bytes, size_t size) override {
        if (!is_writable()) return -1;
        const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        return sent < 0 ? -1 : sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Address(fd, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Address(fd, false, ip, port);
    }
    socket_t socket() const override { return fd; }

    void BeginRequest(Clock::time_point deadline) {
        inHeader = true;
        headerDeadline = deadline;
        headerBytes = headerLines = lineLength = 0;
        bodyLeft = 0;
        endAfterReply = false;
    }

    GuardedServer& server;
    const socket_t fd;

    // Guarded by the server's mutex.
    bool waiting = false;  // for its next request, and so may make room for a new connection
    Clock::time_point waitingSince;

    // Of the connection's own thread.
    bool refused = false;
    bool endAfterReply = false;
    size_t bodyLeft = 0;

private:
    Clock::time_point ReadDeadline() const {
        return inHeader
                   ? headerDeadline
                   : Clock::now() + Duration(server.read_timeout_sec_, server.read_timeout_usec_);
    }

    /// How many of the next `count` buffered bytes belong to the request's line and headers,
    /// which end at the first empty line; none once they are over a limit.
    size_t HeaderBytes(size_t count) {
        for (size_t index = 0; index < count; ++index) {
            if (++headerBytes > server.limits.maxHeaderBytes) return 0;
            const char byte = buffer[begin + index];
            const char before = std::exchange(previous, byte);
            if (byte != '\n') {
                ++lineLength;
                continue;
            }
            const bool empty = lineLength == 0 || (lineLength == 1 && before == '\r');
            lineLength = 0;
            if (++headerLines > 1 && empty) {
                inHeader = false;
                server.HeaderDone(*this);
                return index + 1;
            }
            if (headerLines > server.limits.maxHeaderLines + 1) return 0;
        }
        return count;
    }

    bool inHeader = true;
    Clock::time_point headerDeadline;
    size_t headerBytes = 0, headerLines = 0, lineLength = 0;
    char previous = 0;  // the byte before the one being counted
    char buffer[4096];
    size_t begin = 0, end = 0;
};

/// Hands each connection to the server at once, which gives it a thread of its own: the
/// library's pool would leave a fair request queued behind connections that never send theirs.
class GuardedServer::Queue final : public httplib::TaskQueue {
public:
    explicit Queue(GuardedServer& server) : server(server) {}
    void enqueue(std::function<void()> serve) override { serve(); }
    void shutdown() override { server.EndAll(); }

private:
    GuardedServer& server;
};

thread_local GuardedServer::Connection* GuardedServer::current = nullptr;

GuardedServer::GuardedServer(const HttpLimits& limits) : limits(limits) {
    new_task_queue = [this] { return new Queue(*this); };
}

GuardedServer::~GuardedServer() {
    EndAll();
}

void GuardedServer::DeepenBacklog() {
    ::listen(svr_sock_, limits.backlog);
}

void GuardedServer::AllowBody(size_t bytes) {
    if (current) current->bodyLeft = bytes;
}

void GuardedServer::EndAfterReply() {
    if (current) current->endAfterReply = true;
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    auto connection = std::make_shared<Connection>(*this, sock);
    const std::lock_guard lock(mutex);
    for (const uint64_t done : finished) {
        if (const auto thread = threads.find(done); thread != threads.end()) {
            thread->second.join();
            threads.erase(thread);
        }
    }
    finished.clear();
    if (!ending && open.size() >= limits.maxConnections) {
        const auto oldest = std::ranges::min_element(open, [](const auto& a, const auto& b) {
            return a->waiting > b->waiting ||
                   (a->waiting == b->waiting && a->waitingSince < b->waitingSince);
        });
        if (oldest == open.end() || !(*oldest)->waiting) {
            ::send(sock, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(sock);
            return false;
        }
        ::shutdown((*oldest)->fd, SHUT_RDWR);
        open.erase(oldest);
    }
    if (ending) {
        ::close(sock);
        return false;
    }
    // Waiting from now, so that the order of making room is the order of coming.
    const Clock::time_point now = Clock::now();
    connection->BeginRequest(now + limits.requestTime);
    connection->waiting = true;
    connection->waitingSince = now;
    open.push_back(connection);
    const uint64_t id = nextThread++;
    try {
        threads.emplace(id, std::thread([this, connection, id] {
                            Serve(*connection);
                            Finish(connection, id);
                        }));
    } catch (const std::system_error&) {
        open.pop_back();
        ::close(sock);
        return false;
    }
    return true;
}

void GuardedServer::Serve(Connection& connection) {
    current = &connection;
    for (size_t left = keep_alive_max_count_; left > 0; --left) {
        bool closed = false;
        if (!process_request(connection, left == 1, closed, nullptr) || closed ||
            connection.refused || connection.endAfterReply)
            break;
        WaitForRequest(connection);
    }
    current = nullptr;
}

void GuardedServer::WaitForRequest(Connection& connection) {
    const Clock::time_point now = Clock::now();
    connection.BeginRequest(now + limits.requestTime);
    const std::lock_guard lock(mutex);
    connection.waiting = true;
    connection.waitingSince = now;
}

void GuardedServer::HeaderDone(Connection& connection) {
    const std::lock_guard lock(mutex);
    connection.waiting = false;
}

void GuardedServer::Finish(const std::shared_ptr<Connection>& connection, uint64_t thread) {
    const std::lock_guard lock(mutex);
    // Closed under the lock, so that no other connection's end reaches a number reused.
    std::erase(open, connection);
    ::close(connection->fd);
    finished.push_back(thread);
}

void GuardedServer::EndAll() {
    std::map<uint64_t, std::thread> all;
    {
        const std::lock_guard lock(mutex);
        ending = true;
        for (const auto& connection : open) ::shutdown(connection->fd, SHUT_RDWR);
        all.swap(threads);
        finished.clear();
    }
    for (auto& [id, thread] : all) thread.join();
}

}  // namespace server
