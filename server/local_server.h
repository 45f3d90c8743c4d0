#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/options.h"

namespace server {

class Call;
class HttpHost;

/// A stand-in for the game's servers, on a thread of its own. It plays the login role and the game
/// role on one loopback port, from construction to destruction.
class LocalServer {
public:
    /// How far the server has come with one connection, in bytes since it opened.
    struct Progress {
        uint64_t served = 0;  // of requests that are answered
        uint64_t sent = 0;    // of replies and pushes, whether or not they have left yet
    };

    /// Throws when the port is taken, or the tables or the database cannot be opened.
    explicit LocalServer(Options options = {});
    ~LocalServer();

    uint16_t Port() const;
    /// The HTTP host, when the options name a folder for it; routes may be added at any time.
    HttpHost* Http() const { return http.get(); }
    /// The address of the updates folder on that host, empty without an updates folder.
    std::string UpdatesUrl() const;

    // Each of these waits until the server's thread has done it.

    /// See `Game::AsPlayer`. What `action` throws is thrown here.
    void AsPlayer(uint32_t uin, const std::function<void(Call&)>& action);
    void DropConnections();
    /// Nothing unless a connection from that port is open.
    std::optional<Progress> ProgressOf(uint16_t clientPort);

private:
    class Listener;

    std::unique_ptr<HttpHost> http;
    std::string updatesUrl;
    std::unique_ptr<Listener> listener;
};

}  // namespace server
