/*
 * Wraps an IPv4 loopback TCP socket and throws `std::system_error` when a checked system call
 * fails. Listening, connecting and accepting all pass a new descriptor to the private constructor,
 * which checks it and sets its options. Each object owns its descriptor and holds -1 once it is
 * closed or moved from.
 */
#include "support/raw_socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace {

constexpr timeval kPatience{.tv_sec = 10};

int Checked(int result) {
    if (result < 0) throw std::system_error(errno, std::generic_category());
    return result;
}

sockaddr_in Loopback(uint16_t port, uint8_t host = 1) {
    constexpr uint32_t kNetwork = INADDR_LOOPBACK & ~0xffu;
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(kNetwork | host)}};
}

}  // namespace

RawSocket RawSocket::Listen(int backlog) {
    RawSocket made(socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = Loopback(0);
    Checked(bind(made.descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    Checked(listen(made.descriptor, backlog));
    return made;
}

RawSocket RawSocket::Connect(uint16_t port, uint8_t host) {
    RawSocket made(socket(AF_INET, SOCK_STREAM, 0));
    // Binding before the connect sets the address that the peer sees as the source.
    if (host != 1) {
        const sockaddr_in from = Loopback(0, host);
        Checked(bind(made.descriptor, reinterpret_cast<const sockaddr*>(&from), sizeof from));
    }
    const sockaddr_in address = Loopback(port);
    Checked(connect(made.descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    return made;
}

RawSocket::RawSocket(int opened) : descriptor(Checked(opened)) {
    const int on = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // On Linux this timeout bounds `accept` as well as `recv`, so a peer that never comes causes
    // an exception, not a hang.
    setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
}

RawSocket::RawSocket(RawSocket&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)) {}

// The parameter is taken by value, so the old descriptor leaves with it and is closed there.
RawSocket& RawSocket::operator=(RawSocket other) noexcept {
    std::swap(descriptor, other.descriptor);
    return *this;
}

RawSocket::~RawSocket() {
    Close();
}

uint16_t RawSocket::Port() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    Checked(getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size));
    return ntohs(address.sin_port);
}

RawSocket RawSocket::Accept() const {
    return RawSocket(accept(descriptor, nullptr, nullptr));
}

void RawSocket::Write(std::string_view bytes) const {
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and could end the
    // test program; this way it throws.
    Checked(static_cast<int>(send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL)));
}

std::string RawSocket::Read(size_t count) const {
    std::string bytes(count, '\0');
    const ssize_t read = recv(descriptor, bytes.data(), count, MSG_WAITALL);
    // A reset by the peer counts as an end without data and gives an empty string. Other errors
    // throw.
    bytes.resize(read < 0 && errno == ECONNRESET ? 0 : Checked(static_cast<int>(read)));
    return bytes;
}

void RawSocket::Close() {
    if (descriptor >= 0) close(std::exchange(descriptor, -1));
}
