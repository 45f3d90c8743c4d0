#pragma once

#include <string_view>

namespace RoDurir {

/// Hears what happens to a `SocketConnection`, on whichever thread it happens. The connection may
/// hold its lock meanwhile, so a listener never calls back into it.
class NetStateListener {
public:
    virtual ~NetStateListener() = default;

    virtual void onCreate(std::string_view description, int socketID) = 0;
    virtual void onConnecting(std::string_view description, int socketID) = 0;
    virtual void onConnected(std::string_view description, int socketID) = 0;
    virtual void onReady(std::string_view description, int socketID) = 0;
    virtual void onClose(std::string_view description, int socketID) = 0;
    virtual void onError(std::string_view description, int socketID) = 0;

    virtual void onSend(std::string_view bytes, int socketID) = 0;
    virtual void onReceive(std::string_view bytes, int socketID) = 0;
};

/// Also hears the sender and the receiver thread begin and end.
class ISocketStateListener : public NetStateListener {
public:
    virtual void onStartSenderThread(std::string_view description, int socketID) = 0;
    virtual void onStartReceiveThread(std::string_view description, int socketID) = 0;
    virtual void onCloseSenderThread(std::string_view description, int socketID) = 0;
    virtual void onCloseReceiveThread(std::string_view description, int socketID) = 0;
};

}  // namespace RoDurir
