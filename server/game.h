#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "net/protocol/router/envelope.h"
#include "server/call.h"
#include "server/options.h"
#include "server/store/accounts.h"
#include "server/store/database.h"

namespace server {

/// What the server knows of one connection.
struct Session {
    void Push(int32_t id, const std::string& body) const;

    std::function<void(const RouterClient::TSCPackage&)> send;
    uint32_t account = 0;  // logged in with its password
    uint32_t player = 0;   // entered the game with its token
};

/// The server less its sockets: it takes envelopes and answers through their sessions. One thread
/// at a time may use it.
class Game {
public:
    explicit Game(Options options);

    /// Serves one request, and always answers. Throws only `MalformedRequest`.
    void Handle(const std::shared_ptr<Session>& session, const RouterClient::TCSPackage& request);

    /// Acts as a handler of that player would, without a request. Its pushes reach the player's
    /// connection, if there is one.
    void AsPlayer(uint32_t uin, const std::function<void(Call&)>& action);

private:
    friend class Call;

    std::string Answer(const std::shared_ptr<Session>& session,
                       const RouterClient::TCSPackage& request);
    void Transact(const std::shared_ptr<Session>& session,
                  const std::function<void(Call&)>& action);
    /// Gives `session` the player, or none for 0.
    void Seat(const std::shared_ptr<Session>& session, uint32_t uin);

    Options options;
    std::shared_ptr<const QELGameDataConfig::TAllGameCfg> tables;
    Database database;
    Accounts accounts;
    std::mt19937_64 random;
    std::map<uint32_t, std::weak_ptr<Session>> seats;
};

}  // namespace server
