#pragma once

#include <string_view>

namespace RoDurir {

/// Hears what happens to a `SocketConnection`, on whichever thread it happens. The connection may
/// hold its lock meanwhile, so a listener never calls back into it.
class ISocketStateListener {
public:
    virtual ~ISocketStateListener() = default;

    virtual void onCreate(std::string_view description, int socketID) = 0;
    virtual void onConnecting(std::string_view description, int socketID) = 0;
    virtual void onConnected(std::string_view description, int socketID) = 0;
    virtual void onReady(std::string_view description, int socketID) = 0;
    virtual void onClose(std::string_view description, int socketID) = 0;
    virtual void onError(std::string_view description, int socketID) = 0;

    /// The sender or the receiver thread.
    virtual void onStartThread(std::string_view description, int socketID) = 0;
    virtual void onCloseThread(std::string_view description, int socketID) = 0;

    virtual void onSend(std::string_view bytes, int socketID) = 0;
    virtual void onReceive(std::string_view bytes, int socketID) = 0;
};

}  // namespace RoDurir
