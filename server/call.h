#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/protocol/message_ids.h"
#include "net/protocol/router/return_code.h"
#include "net/protocol/router/router.h"

namespace QELGameDataConfig {
struct TAllGameCfg;
}

namespace server {

class Accounts;
class Game;
class RoomMaps;
struct Options;
struct Session;
struct UpdateOffer;

/// Ends a request with a code in place of its reply.
struct Refusal : std::exception {
    explicit Refusal(RouterClient::E_SVR_RET code) : code(code) {}
    const char* what() const noexcept override { return "refused"; }

    RouterClient::E_SVR_RET code;
};

/// Refuses the request unless `condition` holds. Nothing that it changed or pushed remains, so a
/// handler may take a cost first and find out later that it cannot go on.
void Require(bool condition, RouterClient::E_SVR_RET code);

/// The row whose `iID` is `id`, or null.
template <class Row>
const Row* FindRow(const std::vector<Row>& table, int id) {
    const auto found = std::ranges::find(table, id, &Row::iID);
    return found == table.end() ? nullptr : &*found;
}

/// The row whose `iID` is `id`; without one the request is refused.
template <class Row>
const Row& RequireRow(const std::vector<Row>& table, int id,
                      RouterClient::E_SVR_RET code = RouterClient::E_SVR_RET_GET_CFG_FAIL) {
    const Row* row = FindRow(table, id);
    Require(row != nullptr, code);
    return *row;
}

/// Everything that a handler may touch while it serves one request. Its changes are one
/// transaction: they are stored, then the pushes go out in order, then the reply, then what is
/// told after it.
class Call {
public:
    Call(Game& game, std::shared_ptr<Session> session);
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    /// The account number of the player who has entered the game, or 0.
    uint32_t Uin() const { return uin; }
    /// Unix seconds. It stands still during the call.
    int64_t Now() const { return now; }
    /// From `min` up to but not including `max`; `min` when that leaves nothing.
    int Random(int min, int max);
    const QELGameDataConfig::TAllGameCfg& Tables() const;
    const Options& ServerOptions() const;
    RoomMaps& Maps() const;
    /// What the updates folder offers now. When that is still to be read, the request is put off
    /// until it has been (`OfferNeeded`).
    const UpdateOffer& Updates() const;
    /// Whether the server's development switch lets the GM console's requests through.
    bool GmCommands() const;
    /// Sets the server's clock `shift` seconds off the real one, for every request after this one,
    /// until the server stops.
    void ShiftClock(int64_t shift);
    int64_t ClockShift() const;

    /// The player's one stored record of this message type, to read or change; all defaults until
    /// it is first changed. A feature keeps its own records in a .proto file beside its handlers.
    template <wire::Message T>
    T& State() {
        auto& record = records[T::kTypeName];
        if (!record) record = std::make_unique<RecordOf<T>>(Load(T::kTypeName));
        return static_cast<RecordOf<T>&>(*record).message;
    }

    template <class Request, class Reply>
    void Push(const TypedMsgId<Request, Reply>& id, const std::type_identity_t<Reply>& body) {
        pushes.push_back({id.number, wire::Encode(body)});
    }

    /// Reports a changed value. All the changes of a call travel in one push, ahead of any other.
    void Notify(RouterClient::EN_NotifyType type, RouterClient::TDataNotifyItem item);
    /// Reports a value that the client may take only once it holds the reply, as it holds its
    /// account only once the entry's reply has come. These travel in a push of their own, right
    /// behind the reply.
    void NotifyAfterReply(RouterClient::EN_NotifyType type, RouterClient::TDataNotifyItem item);
    void NotifyProfile(RouterClient::EN_NotifySubType value, int total);
    void NotifyTasks(RouterClient::TTaskNotify tasks);

    // For the handlers that log in and out.
    Accounts& GetAccounts();
    uint16_t AdvertisedPort() const;
    /// The account that last logged in on this connection, or 0.
    uint32_t LoggedInAs() const { return account; }
    void LogIn(uint32_t accountUin) { account = accountUin; }
    /// Makes this the player's connection; one that had the player before is kicked out.
    void Enter(uint32_t playerUin);
    void Leave();

private:
    friend class Game;

    struct Record {
        explicit Record(std::string stored) : stored(std::move(stored)) {}
        virtual ~Record() = default;
        virtual std::string Encode() const = 0;

        std::string stored;
    };

    template <class T>
    struct RecordOf final : Record {
        explicit RecordOf(const std::string& bytes)
            : Record(bytes), message(wire::Decode<T>(bytes)) {}
        std::string Encode() const override { return wire::Encode(message); }

        T message;
    };

    struct PendingPush {
        int32_t id;
        std::string body;
    };

    std::string Load(std::string_view type) const;
    void StoreChanges();
    /// Tells the connection what the call did, once that is committed, up to the reply.
    void Publish();
    /// The push that must follow the reply, or empty.
    std::string AfterReply() const;

    Game& game;
    std::shared_ptr<Session> session;
    int64_t now;
    uint32_t account;
    uint32_t uin;
    std::map<std::string_view, std::unique_ptr<Record>> records;
    RouterClient::TDataNotify changes;
    RouterClient::TDataNotify afterReply;
    std::vector<PendingPush> pushes;
};

}  // namespace server
