/*
 * Resolves host names and runs a non-blocking TCP socket whose waits another thread can end.
 * Connecting, reading and writing all wait in `Await`, which polls the socket together with an
 * eventfd. `Interrupt` writes to that eventfd and nothing reads it back, so the current wait and
 * every later one throw. A caller resolves the host, builds the socket from one address and
 * connects before it reads or writes. Failures come out as `std::system_error`.
 */
#include "net/transport/tcp_socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstring>
#include <future>
#include <system_error>
#include <thread>

namespace RoDurir {
namespace {

constexpr int kForever = -1;
constexpr std::chrono::milliseconds kAbandonCheckInterval{20};

[[noreturn]] void Throw(int error) {
    throw std::system_error(error, std::generic_category());
}

// Reads `errno`, so it must directly follow the failed call. EAGAIN can come even after a
// successful poll, since readiness is only a hint; the caller then waits again.
bool ShouldRetry() {
    return errno == EAGAIN || errno == EINTR;
}

struct Lookup {
    int result = 0;
    std::vector<SocketAddress> addresses;
};

Lookup LookUp(const std::string& host, uint16_t port, int flags) {
    const addrinfo hints{.ai_flags = flags | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* list = nullptr;
    Lookup lookup{.result = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list)};
    for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
        SocketAddress& address = lookup.addresses.emplace_back();
        // The list is freed below, so each address is copied out; `sockaddr_storage` has room for
        // every family.
        std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
        address.size = entry->ai_addrlen;
    }
    if (list) freeaddrinfo(list);
    return lookup;
}

}  // namespace

std::string SocketAddress::Text() const {
    char text[NI_MAXHOST] = "";
    getnameinfo(reinterpret_cast<const sockaddr*>(&storage), size, text, sizeof text, nullptr, 0,
                NI_NUMERICHOST);
    return text;
}

const char* SocketAddress::FamilyName() const {
    return storage.ss_family == AF_INET ? "IPv4" : "IPv6";
}

std::vector<SocketAddress> ResolveHost(const std::string& host, uint16_t port,
                                       const std::function<bool()>& abandoned) {
    Lookup lookup = LookUp(host, port, AI_NUMERICHOST);
    if (lookup.result == 0) return lookup.addresses;

    // The resolver cannot be interrupted, so it gets a thread that owns all it uses and that
    // nobody has to wait for.
    std::packaged_task<Lookup()> task([host, port] { return LookUp(host, port, 0); });
    std::future<Lookup> answer = task.get_future();
    std::thread(std::move(task)).detach();
    while (answer.wait_for(kAbandonCheckInterval) != std::future_status::ready) {
        // The future of a packaged task does not block when it is destroyed, so returning really
        // leaves the lookup behind; its late result is dropped.
        if (abandoned()) return {};
    }
    lookup = answer.get();
    if (lookup.result != 0) {
        throw std::system_error(std::make_error_code(std::errc::host_unreachable),
                                gai_strerror(lookup.result));
    }
    // Only the first address is tried, and servers (the local one too) often lack IPv6.
    std::ranges::stable_partition(lookup.addresses, [](const SocketAddress& address) {
        // The stable partition keeps the resolver's order within each family: IPv6 A, IPv4 B, IPv4
        // C becomes B, C, A.
        return address.storage.ss_family == AF_INET;
    });
    return lookup.addresses;
}

TcpSocket::TcpSocket(const SocketAddress& address)
    : address(address),
      descriptor(socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    if (descriptor < 0) Throw(errno);
    interruption = eventfd(0, EFD_CLOEXEC);
    if (interruption < 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here. The
        // error is saved first because `close` may change `errno`.
        const int error = errno;
        close(descriptor);
        Throw(error);
    }
}

TcpSocket::~TcpSocket() {
    close(descriptor);
    close(interruption);
}

void TcpSocket::Connect() {
    const auto* target = reinterpret_cast<const sockaddr*>(&address.storage);
    if (connect(descriptor, target, address.size) != 0 && errno != EINPROGRESS) Throw(errno);
    Await(POLLOUT, kForever);

    int error = 0;
    socklen_t size = sizeof error;
    // Becoming writable only means that the attempt has ended; SO_ERROR tells how, for example
    // ECONNREFUSED when nobody listens on the port.
    getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size);
    if (error != 0) Throw(error);
    const int on = 1;
    // Without Nagle's algorithm a small frame leaves at once instead of waiting for earlier data
    // to be acknowledged.
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

size_t TcpSocket::Read(std::span<char> buffer, std::chrono::milliseconds timeOut) {
    while (true) {
        // The time-out covers one wait, so it starts afresh after a retry.
        Await(POLLIN, static_cast<int>(timeOut.count()));
        const ssize_t count = recv(descriptor, buffer.data(), buffer.size(), 0);
        if (count >= 0) return static_cast<size_t>(count);
        if (!ShouldRetry()) Throw(errno);
    }
}

void TcpSocket::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        Await(POLLOUT, kForever);
        // Without the flag, a peer that has gone would kill the process.
        const ssize_t count = send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count >= 0) {
            // `send` may take only a part: of 1000 bytes it may accept 600, and the other 400 go
            // round the loop again.
            bytes.remove_prefix(static_cast<size_t>(count));
        } else if (!ShouldRetry()) {
            Throw(errno);
        }
    }
}

void TcpSocket::Interrupt() {
    // The eventfd comes first, so that a wait woken by the shutdown already finds the interruption
    // and throws, rather than taking it for a close by the peer.
    eventfd_write(interruption, 1);
    shutdown(descriptor, SHUT_RDWR);
}

uint16_t TcpSocket::LocalPort() const {
    // Both families keep the port at the same place.
    sockaddr_in6 local{};
    socklen_t size = sizeof local;
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &size);
    return ntohs(local.sin6_port);
}

void TcpSocket::Await(short events, int timeOutMs) const {
    pollfd watched[] = {{.fd = descriptor, .events = events},
                        {.fd = interruption, .events = POLLIN}};
    int ready = 0;
    while ((ready = poll(watched, std::size(watched), timeOutMs)) < 0) {
        if (errno != EINTR) Throw(errno);
    }
    if (ready == 0) Throw(ETIMEDOUT);
    // Checked even when the socket is ready too, so an interruption wins over waiting data. Errors
    // and hang-ups of the socket itself pass, and the caller's next system call reports them.
    if (watched[1].revents != 0) Throw(ECANCELED);
}

}  // namespace RoDurir
