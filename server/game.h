#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "net/protocol/router/envelope.h"
#include "server/call.h"
#include "server/features/updates.h"
#include "server/login_throttle.h"
#include "server/options.h"
#include "server/room_maps.h"
#include "server/store/accounts.h"
#include "server/store/database.h"

namespace server {

/// What the server knows of one connection.
struct Session {
    void Push(int32_t id, const std::string& body) const;

    std::function<void(const RouterClient::TSCPackage&)> send;
    /// Told once a reply that was put off has gone, so that the next request may be served.
    std::function<void()> resume;
    std::string peer;  // the address that it comes from
    /// Names the connection to the login throttle; the game gives it at its first request.
    std::string connection;
    uint32_t account = 0;  // logged in with its password
    uint32_t player = 0;   // entered the game with its token
};

/// How the server has slow work done away from the thread that serves requests.
class Errands {
public:
    virtual ~Errands() = default;
    /// Runs `work` on another thread, then `done` back on the serving thread.
    virtual void Offload(std::function<void()> work, std::function<void()> done) = 0;
    /// Runs `task` on the serving thread at `time`, or soon after.
    virtual void At(std::chrono::steady_clock::time_point time, std::function<void()> task) = 0;
    virtual std::chrono::steady_clock::time_point Now() const {
        return std::chrono::steady_clock::now();
    }
};

/// The server less its sockets: it takes envelopes and answers through their sessions. One thread
/// at a time may use it.
class Game {
public:
    /// Without `errands` passwords are hashed at once, on the serving thread.
    explicit Game(Options options, Errands* errands = nullptr);

    /// Serves one request, and always answers: true when it has, otherwise once the request's
    /// password is hashed, and then it calls `session->resume`. Until then the session's next
    /// requests must wait, so that replies keep their order. Throws only `MalformedRequest`.
    bool Handle(const std::shared_ptr<Session>& session, const RouterClient::TCSPackage& request);

    /// Acts as a handler of that player would, without a request. Its pushes reach the player's
    /// connection, if there is one.
    void AsPlayer(uint32_t uin, const std::function<void(Call&)>& action);

private:
    friend class Call;

    /// A request that waits for a password's hash, or for the update offer.
    struct Attempt {
        std::weak_ptr<Session> session;
        std::string connection;
        std::string peer;
        RouterClient::TCSPackage request;
        RequestSecrets secrets;
        HashNeeded need;
        bool needsOffer = false;
    };

    /// A request's reply, and the changes to push once it has gone.
    struct Answered {
        std::string reply;
        std::string afterReply;
    };

    /// False when `attempt` needs a hash first, which it then names, or the update offer.
    bool Serve(const std::shared_ptr<Session>& session, Attempt& attempt);
    /// Has `attempt` wait for what it needs: behind the others, unless it keeps its turn.
    void PutOff(Attempt attempt, bool keepsTurn);
    /// Past `Options::maxWaitingChecks`, the newest waiting check of the address with the most of
    /// them is turned away, as long as that address has two more waiting than `newcomer`'s has:
    /// false when none is, and the newcomer must be turned away itself; false too past
    /// `Options::maxWaitingChecksPerPeer` of the newcomer's address.
    bool MakeRoomToWait(const Attempt& newcomer);
    /// Answers `attempt` with `code` alone, and lets its connection go on.
    static void TurnAway(const Attempt& attempt, RouterClient::E_SVR_RET code);
    /// Hands the hashes of waiting attempts to the workers, one a free worker, as far as the
    /// throttle lets them: first those whose address has failed the least, then those whose
    /// connection has, and among them in the order that they came.
    void StartHashing();
    void Hashed(Attempt attempt, const std::optional<std::string>& hash);
    /// The update offer, unless it is stale and there are workers to read it anew: then it throws
    /// `OfferNeeded`.
    const UpdateOffer& CurrentOffer();
    /// Has a worker read the offer, unless one is at it.
    void ReadOffer();
    /// Serves the requests that waited for the offer; none when it could not be read.
    void OfferRead(std::shared_ptr<const UpdateOffer> read);
    Answered Answer(const std::shared_ptr<Session>& session,
                    const RouterClient::TCSPackage& request);
    /// Runs `action` as one transaction and publishes it; gives the changes that it tells after
    /// the reply, encoded, or empty.
    std::string Transact(const std::shared_ptr<Session>& session,
                         const std::function<void(Call&)>& action);
    static void PushAfterReply(const Session& session, const std::string& changes);
    /// Gives `session` the player, or none for 0.
    void Seat(const std::shared_ptr<Session>& session, uint32_t uin);

    Options options;
    std::shared_ptr<const QELGameDataConfig::TAllGameCfg> tables;
    RoomMaps maps;
    Database database;
    Accounts accounts;
    std::mt19937_64 random;
    int64_t clockShift = 0;  // seconds that the GM console has moved the clock by
    std::map<uint32_t, std::weak_ptr<Session>> seats;
    Errands* errands;
    LoginThrottle throttle;
    /// At most one for each connection, which waits meanwhile. A connection whose check is done
    /// asks again behind all the others, so the workers serve the connections in turn, and a
    /// player's one check waits for no more than one hash of each other connection, or, where
    /// those have failed and the player's has not, for the hashes under way.
    std::list<Attempt> waiting;
    size_t hashing = 0;  // hashes handed to the workers and not yet heard of
    uint64_t connectionsSeen = 0;
    std::shared_ptr<const UpdateOffer> offer;
    bool readingOffer = false;
    std::vector<Attempt> waitingForOffer;
    std::optional<std::chrono::steady_clock::time_point> wakeUp;
};

}  // namespace server
