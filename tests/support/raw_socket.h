#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// A blocking loopback socket, for playing a peer that misbehaves. No call waits longer than a few
/// seconds.
class RawSocket {
public:
    /// On a free port. With no backlog, and one connection waiting, further ones hang.
    static RawSocket Listen(int backlog = 8);
    /// From 127.0.0.`host`, an address of the loopback network like any other.
    static RawSocket Connect(uint16_t port, uint8_t host = 1);

    RawSocket(RawSocket&& other) noexcept;
    RawSocket& operator=(RawSocket other) noexcept;
    ~RawSocket();

    uint16_t Port() const;
    RawSocket Accept() const;
    void Write(std::string_view bytes) const;
    /// Fewer than `count` bytes only when the peer has closed.
    std::string Read(size_t count) const;
    void Close();

private:
    explicit RawSocket(int descriptor);

    int descriptor;
};
