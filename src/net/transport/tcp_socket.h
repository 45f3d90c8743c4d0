#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace RoDurir {

/// One resolved address, with its port.
struct SocketAddress {
    std::string Text() const;
    const char* FamilyName() const;

    sockaddr_storage storage{};
    socklen_t size = 0;
};

/// Blocks until the name is resolved, or gives nothing as soon as `abandoned` says so. Throws
/// `std::system_error` for a name that does not resolve.
std::vector<SocketAddress> ResolveHost(const std::string& host, uint16_t port,
                                       const std::function<bool()>& abandoned);

/// A client socket whose blocking calls another thread can end. Failures throw
/// `std::system_error`. The descriptor stays open until the socket is destroyed, so no thread can
/// find its number reused.
class TcpSocket {
public:
    explicit TcpSocket(const SocketAddress& address);
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;
    ~TcpSocket();

    /// Blocks until the peer has accepted.
    void Connect();
    /// Blocks until something has come; 0 means that the peer has closed.
    size_t Read(std::span<char> buffer, std::chrono::milliseconds timeOut);
    void Write(std::string_view bytes);
    /// Ends the connection, and makes every blocked or later call fail.
    void Interrupt();

    uint16_t LocalPort() const;

private:
    void Await(short events, int timeOutMs) const;

    SocketAddress address;
    int descriptor;
    int interruption;  // an eventfd that stays readable once it is written
};

}  // namespace RoDurir
