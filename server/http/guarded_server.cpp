#include "server/http/guarded_server.h"

#include <linux/sockios.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

/// How long a connection that ended with no answer counts against its address: it fades by e in
/// it.
constexpr std::chrono::seconds kUnansweredSpan{10};
constexpr size_t kMostAddressesRemembered = 4096;

constexpr char kBusy[] =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

int64_t Microseconds(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
}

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

/// Makes the close of `fd` drop what is queued for the peer, so that a slow reader does not keep
/// the system sending it long after the host let it go.
void Abort(int fd) {
    const linger now{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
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
/// body bytes that the handler allowed, and holds the body and the answer to the transfer's floor
/// rate and time.
class GuardedServer::Connection final : public httplib::Stream {
public:
    Connection(GuardedServer& server, socket_t fd, std::string address)
        : server(server), fd(fd), address(std::move(address)) {}

    bool is_readable() const override {
        return begin < end || (inHeader ? Ready(fd, POLLIN, headerDeadline)
                                        : AwaitClient(POLLIN, Duration(server.read_timeout_sec_,
                                                                       server.read_timeout_usec_)));
    }

    bool is_writable() const override {
        return AwaitClient(POLLOUT,
                           Duration(server.write_timeout_sec_, server.write_timeout_usec_));
    }

    ssize_t read(char* bytes, size_t size) override {
        if (refused) return -1;
        if (begin == end) {
            // A request that ran out of time ends its connection, whatever the library answers.
            const ssize_t got = is_readable() ? ::recv(fd, buffer, sizeof buffer, 0) : -1;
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
            moved += taken;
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
        for (;;) {
            if (!is_writable()) return -1;
            // Only what the system takes at once, so that no write outlasts the floor's window.
            const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent >= 0) {
                moved += static_cast<uint64_t>(sent);
                return sent;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
        }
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
        BeginTransfer(deadline);
    }

    /// The time that the transfer under way has spent waiting on its client, up to now.
    int64_t Waited() const {
        const int64_t began = waitBegan;
        return waitedMicroseconds + (began ? Microseconds(Clock::now()) - began : 0);
    }

    /// Bytes moved for each second spent waiting on the client, in the transfer under way.
    double Rate() const {
        const auto waiting = std::max<int64_t>(Waited(), 1);
        return static_cast<double>(moved) * 1e6 / static_cast<double>(waiting);
    }
    /// Whether the transfer under way gives way to a newcomer of its own address: once it has
    /// waited on its client a whole floor window, or a tenth of one longer than its bytes would
    /// take at the floor rate.
    bool Behind() const {
        const double waited = static_cast<double>(Waited()) / 1e6;
        const double window = std::chrono::duration<double>(server.limits.floorWindow).count();
        return waited >= window ||
               (waited - window / 10) * static_cast<double>(server.limits.floorBytesPerSecond) >
                   static_cast<double>(moved);
    }

    GuardedServer& server;
    const socket_t fd;
    const std::string address;  // the client's

    // Guarded by the server's mutex.
    bool unansweredNoted = false;
    bool waiting = false;  // for its next request, and so may make room for a new connection
    Clock::time_point waitingSince;

    // Of the connection's own thread.
    mutable bool refused = false;
    mutable bool cut = false;            // for being slow, and so not owed the bytes queued for it
    std::atomic<bool> answered = false;  // a request of it at least
    bool endAfterReply = false;
    size_t bodyLeft = 0;

private:
    void BeginTransfer(Clock::time_point from) const {
        transferEnd = from + server.limits.transferTime;
        moved = windowMoved = 0;
        waitedMicroseconds = 0;
        windowWaited = {};
    }

    /// Waits up to `timeout` for the client to make `events` possible; false also once the
    /// transfer is past its time, or has moved too little in a window of waiting, which ends it.
    bool AwaitClient(short events, std::chrono::microseconds timeout) const {
        const HttpLimits& limits = server.limits;
        const Clock::time_point giveUp = std::min(Clock::now() + timeout, transferEnd);
        for (;;) {
            const Clock::time_point now = Clock::now();
            if (now >= transferEnd) return Cut();
            const auto windowLeft =
                std::chrono::duration_cast<Clock::duration>(limits.floorWindow) - windowWaited;
            const Clock::time_point until = std::min(giveUp, now + windowLeft);
            waitBegan = Microseconds(now);
            const bool ready = Ready(fd, events, until);
            const Clock::time_point after = Clock::now();
            const Clock::duration waited = after - now;
            windowWaited += waited;
            waitedMicroseconds += Microseconds(after) - Microseconds(now);
            waitBegan = 0;
            if (windowWaited >= limits.floorWindow) {
                const auto floor = static_cast<uint64_t>(
                    static_cast<double>(limits.floorBytesPerSecond) *
                    std::chrono::duration<double>(limits.floorWindow).count());
                const uint64_t delivered = Delivered();
                if (delivered - windowMoved < floor) return Cut();
                windowMoved = delivered;
                windowWaited = {};
            }
            if (ready) return true;
            if (after >= transferEnd) return Cut();
            if (after >= giveUp || after < until) return false;  // out of time, or a failed wait
        }
    }

    /// The bytes of the transfer that have reached the client: what the system still holds to
    /// send is not, or a reader that takes nothing would pass for as long as that lasts.
    uint64_t Delivered() const {
        int queued = 0;
        if (::ioctl(fd, SIOCOUTQ, &queued) != 0 || queued < 0) queued = 0;
        return moved - std::min<uint64_t>(moved, static_cast<uint64_t>(queued));
    }

    bool Cut() const {
        refused = cut = true;
        return false;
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
                BeginTransfer(Clock::now());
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

    // The transfer under way: the body and the answer of one request. Written by the
    // connection's own thread, also from the library's constant calls; the two counters are read
    // by the server to choose which transfer gives way.
    mutable Clock::time_point transferEnd;
    mutable std::atomic<uint64_t> moved = 0;
    mutable std::atomic<int64_t> waitedMicroseconds = 0;  // in the waits that are over
    mutable std::atomic<int64_t> waitBegan = 0;           // of the wait under way, or 0
    mutable uint64_t windowMoved = 0;
    mutable Clock::duration windowWaited{};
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
    reaper = std::thread([this] { Reap(); });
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
    std::string address;
    int port = 0;
    Address(sock, true, address, port);
    auto connection = std::make_shared<Connection>(*this, sock, std::move(address));
    const std::lock_guard lock(mutex);
    if (!ending && !MakeRoom(connection->address)) {
        ::send(sock, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close(sock);
        return false;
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
    ++openByAddress[connection->address];
    const uint64_t id = nextThread++;
    try {
        threads.emplace(id, std::thread([this, connection, id] {
                            Serve(*connection);
                            Finish(connection, id);
                        }));
    } catch (const std::system_error&) {
        Drop(std::prev(open.end()));
        ::close(sock);
        return false;
    }
    return true;
}

bool GuardedServer::MakeRoom(const std::string& address) {
    const auto own = openByAddress.find(address);
    const size_t ofOwn = own == openByAddress.end() ? 0 : own->second;
    const bool ownFull = ofOwn >= limits.maxConnectionsPerAddress;
    if (!ownFull && open.size() < limits.maxConnections) return true;
    // The whole host is full: the busiest address gives way, which is the newcomer's own unless
    // another has more. Of addresses that keep as many, those whose connections of late have
    // most often ended with no answer, as one: a flood that comes again whenever it is ended,
    // from many addresses of one each, and not whichever's name comes first.
    const Clock::time_point now = Clock::now();
    const auto weight = [&](const std::string& of, size_t count) {
        const auto ended = unanswered.find(of);
        return std::pair(count, ended == unanswered.end() ? 0 : std::lround(ended->second.At(now)));
    };
    std::pair<size_t, long> busiest{};
    if (!ownFull)
        for (const auto& [from, count] : openByAddress)
            busiest = std::max(busiest, weight(from, count));
    const bool lighter = busiest.first > ofOwn;
    const auto givesWay = [&](const Connection& candidate) {
        return lighter ? weight(candidate.address, openByAddress.at(candidate.address)) == busiest
                       : candidate.address == address;
    };
    auto victim = open.end();
    for (auto connection = open.begin(); connection != open.end(); ++connection) {
        const Connection& candidate = **connection;
        if (!givesWay(candidate) || (!candidate.waiting && !lighter && !candidate.Behind()))
            continue;
        if (victim == open.end()) {
            victim = connection;
            continue;
        }
        const Connection& chosen = **victim;
        if (candidate.waiting != chosen.waiting ? candidate.waiting
            : candidate.waiting                 ? candidate.waitingSince < chosen.waitingSince
                                                : candidate.Rate() < chosen.Rate())
            victim = connection;
    }
    if (victim == open.end()) return false;
    // Counted at once, so that the next newcomer, which its end may well bring, knows of it.
    NoteUnanswered(**victim);
    if (!(*victim)->waiting) Abort((*victim)->fd);
    ::shutdown((*victim)->fd, SHUT_RDWR);
    Drop(victim);
    return true;
}

double GuardedServer::Fading::At(Clock::time_point now) const {
    return count * std::exp(-std::chrono::duration<double>(now - at) / kUnansweredSpan);
}

void GuardedServer::NoteUnanswered(Connection& connection) {
    if (connection.answered || std::exchange(connection.unansweredNoted, true)) return;
    const Clock::time_point now = Clock::now();
    // The addresses that have faded away are forgotten once many are remembered, so that a flood
    // from ever new addresses holds no more than a bounded map.
    if (unanswered.size() >= kMostAddressesRemembered)
        std::erase_if(unanswered, [&](const auto& of) { return of.second.At(now) < 1; });
    Fading& of = unanswered[connection.address];
    of.count = of.At(now) + 1;
    of.at = now;
}

void GuardedServer::Drop(std::vector<std::shared_ptr<Connection>>::iterator connection) {
    const auto count = openByAddress.find((*connection)->address);
    if (--count->second == 0) openByAddress.erase(count);
    open.erase(connection);
}

void GuardedServer::Serve(Connection& connection) {
    current = &connection;
    for (size_t left = keep_alive_max_count_; left > 0; --left) {
        bool closed = false;
        const bool served = process_request(connection, left == 1, closed, nullptr);
        if (served && !connection.refused) connection.answered = true;
        if (!served || closed || connection.refused || connection.endAfterReply) break;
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
    if (const auto found = std::ranges::find(open, connection); found != open.end()) Drop(found);
    NoteUnanswered(*connection);
    if (connection->cut) Abort(connection->fd);
    ::close(connection->fd);
    finished.push_back(thread);
    reap.notify_one();
}

void GuardedServer::Reap() {
    std::unique_lock lock(mutex);
    for (;;) {
        reap.wait(lock, [this] { return ending || !finished.empty(); });
        if (ending) return;
        std::vector<std::thread> done;
        for (const uint64_t id : std::exchange(finished, {})) {
            if (const auto thread = threads.find(id); thread != threads.end()) {
                done.push_back(std::move(thread->second));
                threads.erase(thread);
            }
        }
        lock.unlock();
        for (std::thread& thread : done) thread.join();
        lock.lock();
    }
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
    reap.notify_one();
    if (reaper.joinable()) reaper.join();
    for (auto& [id, thread] : all) thread.join();
}

}  // namespace server
