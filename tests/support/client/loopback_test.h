#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "net/proto_controller.h"
#include "net/protocol/session.h"
#include "server/local_server.h"
#include "support/engine_test.h"

namespace server {
class Call;
}

/// Keeps every message of one id that the client dispatches while it exists.
template <class Reply>
class Inbox {
public:
    template <class Request>
    explicit Inbox(const TypedMsgId<Request, Reply>& id) {
        const auto keep = [weak = std::weak_ptr(messages)](const Reply& reply) {
            if (const auto list = weak.lock()) list->push_back(reply);
        };
        ProtoController::addRecvCallback(id, Delegate<void(const Reply&)>::Unowned(keep));
    }

    size_t Count() const { return messages->size(); }
    const Reply& operator[](size_t index) const { return messages->at(index); }

private:
    std::shared_ptr<std::vector<Reply>> messages = std::make_shared<std::vector<Reply>>();
};

/// The client, whole or in part, and a local server on loopback that shares its clock. A frame
/// begins only once every reply is queued.
class LoopbackTest : public EngineTest {
protected:
    /// Where the server keeps its accounts: nowhere, or in the data folder, where they outlast it.
    enum class Accounts { Forgotten, Kept };

    explicit LoopbackTest(Accounts accounts) : accounts(accounts) {}

    /// Also points the client's settings at it. Port 0 takes a free one.
    void StartServer(uint16_t port = 0);
    void BeforeFrame() override;

    /// Sends a request and runs frames until its reply has been dispatched.
    template <class Request, class Reply>
    Reply Ask(const TypedMsgId<Request, Reply>& id,
              const std::type_identity_t<Request>& request = {}) {
        const Inbox replies(id);
        ProtoController::sendMsg(id, request);
        EXPECT_TRUE(RunUntil([&] { return replies.Count() > 0; })) << "no reply to " << id.name;
        return replies[0];
    }

    /// Connects to the login server, logs in on a device account and takes the zone list.
    void LogIn();
    /// Asks the game server to enter with the login's token.
    GameClient::TEnterGameRsp Enter();
    /// Logs in, connects to the game server and enters on a record that `prepare` changes first,
    /// as the login window does. Gives the entry's reply.
    GameClient::TEnterGameRsp LogInAndEnter(const std::function<void(server::Call&)>& prepare = {});
    /// The same, and gives the account's number.
    uint32_t EnterGame();

    /// Reads or changes the stored records of the account that the client logged in on.
    void AsPlayer(const std::function<void(server::Call&)>& action);
    /// A copy of one of that account's stored records.
    template <class T>
    T Stored() {
        T copy;
        // Generic, since `server::Call` is complete only where a test reads a record.
        AsPlayer([&copy](auto& call) { copy = call.template State<T>(); });
        return copy;
    }

    std::optional<server::LocalServer> server;
    /// The compiled tables that the next `StartServer` gives the server; empty for the client's.
    std::filesystem::path serverTables;
    /// Whether the next `StartServer` turns the server's development switch on.
    bool serverGmCommands = false;
    /// The folder of updates that the next `StartServer` offers; none when empty.
    std::filesystem::path serverUpdates;

private:
    Accounts accounts;
};
