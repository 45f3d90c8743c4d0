#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "net/protocol/account.h"
#include "net/protocol/session.h"
#include "server/game.h"

/// Options for a server in a test: quick hashing, a fixed seed, and no files.
server::Options TestServerOptions(std::shared_ptr<Clock> clock);

/// One connection to a `server::Game`, without a client or a socket. Every call is synchronous.
class Peer {
public:
    explicit Peer(server::Game& game);
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    template <class Request, class Reply>
    Reply Ask(const TypedMsgId<Request, Reply>& id,
              const std::type_identity_t<Request>& request = {}) {
        return wire::Decode<Reply>(AskRaw(id.number, wire::Encode(request)));
    }
    std::string AskRaw(int32_t id, const std::string& body);

    /// The pushes of that id since they were last taken.
    template <class Request, class Body>
    std::vector<Body> TakePushes(const TypedMsgId<Request, Body>& id) {
        std::vector<Body> bodies;
        for (const std::string& body : TakeRaw(id.number))
            bodies.push_back(wire::Decode<Body>(body));
        return bodies;
    }

    /// Logs in to a device account, which is made at its first use.
    GameClient::TPlatLoginRsp LogIn(const std::string& name = "tester");
    GameClient::TEnterGameRsp Enter(const GameClient::TPlatLoginRsp& login);

private:
    std::vector<std::string> TakeRaw(int32_t id);

    server::Game& game;
    std::shared_ptr<server::Session> session = std::make_shared<server::Session>();
    std::vector<RouterClient::TSCPackage> received;
};

/// For testing handlers: a server, and a new player who has entered the game.
class ServerTest : public testing::Test {
protected:
    ServerTest();
    /// The same, on a server whose options `adjust` changes first.
    explicit ServerTest(const std::function<void(server::Options&)>& adjust);

    /// Reads or changes the player's stored state.
    void AsPlayer(const std::function<void(server::Call&)>& action) {
        game.AsPlayer(login.uUin, action);
    }

    template <class T>
    T Stored() {
        T copy;
        AsPlayer([&](server::Call& call) { copy = call.State<T>(); });
        return copy;
    }

    const std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    server::Game game;
    Peer player;
    GameClient::TPlatLoginRsp login;
    GameClient::TEnterGameRsp entry;
};
