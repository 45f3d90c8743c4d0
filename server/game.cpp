/*
 * Runs client requests against the database and sends their replies, putting off those that need
 * slow work. Handle wraps a request in an Attempt, and Serve runs its handler inside a
 * transaction. A handler that lacks a password hash or a current update offer throws, the attempt
 * waits, and the work goes to a worker through errands; then the whole handler runs again from its
 * start with the result at hand. The queues, counters and seats are used without a lock, so the
 * completion functions given to errands must run on the serving thread. Attempts hold their
 * session weakly, since a client may leave while it waits.
 */
#include "server/game.h"

#include <algorithm>

#include "base/log.h"
#include "net/protocol/session.h"
#include "server/handlers.h"
#include "server/tables.h"

namespace server {

using namespace RouterClient;

namespace {

/// A reply of any contract that holds nothing but its code.
std::string CodeAlone(int32_t id, E_SVR_RET code) {
    const uint32_t tag = id == msg::E_SVR_MSG_ID_ADD_OFFLINE_TM.number ? 2 : 1;
    wire::Writer reply;
    reply.Write(tag, code);
    return reply.Take();
}

}  // namespace

void Session::Push(int32_t id, const std::string& body) const {
    // A session without `send` belongs to a player who is not connected (see AsPlayer); its pushes
    // are dropped.
    if (send) send({.iMsgID = id, .eMsgType = E_MSG_TYPE_NOTIFY, .sMsgBody = body});
}

// The options are moved into the member first, and the later initialisers read that member, so it
// has to stay declared before them. A given seed makes the random draws repeatable.
Game::Game(Options givenOptions, Errands* errands)
    : options(std::move(givenOptions)),
      tables(LoadTables(options.tablesFile)),
      maps(options.mapsDir),
      database(options.dataDir),
      accounts(database, options.passwordRounds),
      random(options.seed ? *options.seed : std::random_device()()),
      errands(errands),
      throttle(options.accountConnectionDelays, options.connectionDelays) {}

// True when the request has been answered, be it with a refusal. False means that the reply comes
// later, and the session's `resume` is called after it.
bool Game::Handle(const std::shared_ptr<Session>& session, const TCSPackage& request) {
    if (session->connection.empty()) session->connection = std::to_string(++connectionsSeen);
    Attempt attempt{.session = session,
                    .connection = session->connection,
                    .peer = session->peer,
                    .request = request};
    if (Serve(session, attempt)) return true;
    // A flood of checks may not hold every place of the server while it waits for the workers.
    if (!attempt.needsOffer && !MakeRoomToWait(attempt)) {
        TurnAway(attempt, E_SVR_RET_LOGIN_OVERLOAD);
        return true;
    }
    PutOff(std::move(attempt), false);
    StartHashing();
    return false;
}

bool Game::MakeRoomToWait(const Attempt& newcomer) {
    std::erase_if(waiting, [](const Attempt& attempt) { return attempt.session.expired(); });
    std::map<std::string_view, size_t> byPeer;
    for (const Attempt& attempt : waiting) ++byPeer[attempt.peer];
    // Looking up the newcomer also adds its peer with a count of 0, so `byPeer` is not empty when
    // the busiest is sought below.
    if (byPeer[newcomer.peer] >= options.maxWaitingChecksPerPeer) return false;
    if (waiting.size() < options.maxWaitingChecks) return true;
    const auto busiest = std::ranges::max_element(
        byPeer, [](const auto& one, const auto& other) { return one.second < other.second; });
    // A place changes hands only if that evens things out. With 3 waiting against the newcomer's
    // 1, both end at 2; with 2 against 1 they would merely swap, so the newcomer is refused.
    if (busiest->second < byPeer[newcomer.peer] + 2) return false;

    // The keys of `byPeer` are views into the waiting attempts, so the name is copied before one
    // of them is moved away and erased.
    const std::string peer(busiest->first);
    const auto newest = std::find_if(waiting.rbegin(), waiting.rend(),
                                     [&](const Attempt& attempt) { return attempt.peer == peer; });
    const Attempt displaced = std::move(*newest);
    // A reverse iterator's base is the element after its own, hence the step before taking it.
    waiting.erase(std::next(newest).base());
    TurnAway(displaced, E_SVR_RET_LOGIN_OVERLOAD);
    // Handle returned false for the displaced request, so its session is still waiting to be
    // resumed. The newcomer's has not been put off yet.
    if (const auto session = displaced.session.lock(); session && session->resume) {
        session->resume();
    }
    return true;
}

void Game::TurnAway(const Attempt& attempt, E_SVR_RET code) {
    if (const auto session = attempt.session.lock()) {
        session->send({.iMsgID = attempt.request.iMsgID,
                       .eMsgType = E_MSG_TYPE_RESPONSE,
                       .sMsgBody = CodeAlone(attempt.request.iMsgID, code)});
    }
}

// An attempt that needs the offer starts the reading here; for one that needs a hash, the caller
// has to call StartHashing afterwards.
void Game::PutOff(Attempt attempt, bool keepsTurn) {
    if (attempt.needsOffer) {
        waitingForOffer.push_back(std::move(attempt));
        return ReadOffer();
    }
    if (keepsTurn) {
        waiting.push_front(std::move(attempt));
    } else {
        waiting.push_back(std::move(attempt));
    }
}

bool Game::Serve(const std::shared_ptr<Session>& session, Attempt& attempt) {
    // Accounts points into the attempt only while its handler runs. The destructor clears the
    // pointer also when the handler throws, before the attempt is moved to a queue.
    struct Keeping {
        Keeping(Accounts& accounts, RequestSecrets* secrets) : accounts(accounts) {
            accounts.Keep(secrets);
        }
        ~Keeping() { accounts.Keep(nullptr); }
        Accounts& accounts;
    };

    Answered answered;
    try {
        // These belong to one run and start afresh, whereas the hashes gathered so far are kept
        // for the handler that runs again.
        attempt.secrets.nextDrawn = 0;
        attempt.secrets.wrongPassword = false;
        attempt.needsOffer = false;
        const Keeping keeping(accounts, errands ? &attempt.secrets : nullptr);
        // HashNeeded and OfferNeeded must get through Answer to be caught here, so neither may
        // derive from std::exception, which Answer turns into a failure reply.
        answered = Answer(session, attempt.request);
    } catch (HashNeeded& need) {
        attempt.need = std::move(need);
        return false;
    } catch (const OfferNeeded&) {
        attempt.needsOffer = true;
        return false;
    }
    session->send({.iMsgID = attempt.request.iMsgID,
                   .eMsgType = E_MSG_TYPE_RESPONSE,
                   .sMsgBody = answered.reply});
    PushAfterReply(*session, answered.afterReply);
    return true;
}

void Game::StartHashing() {
    const auto now = errands->Now();
    std::optional<std::chrono::steady_clock::time_point> soonest;
    // No more hashes are handed out than there are workers, so that the choice below is not
    // undone by a queue of the workers' own.
    const auto workers = static_cast<size_t>(std::max(1, options.passwordWorkers));
    while (hashing < workers) {
        // Of the attempts free to go, the first of those whose address, then connection, has
        // failed the least: a guesser's waits behind a player's that has not failed, even where
        // the guesser opens a new connection for every guess.
        auto chosen = waiting.end();
        LoginThrottle::Standing best;
        for (auto next = waiting.begin(); next != waiting.end();) {
            const auto attempt = next++;
            if (attempt->session.expired()) {
                waiting.erase(attempt);
                continue;
            }
            const LoginThrottle::Names names{attempt->need.subject, attempt->connection,
                                             attempt->peer};
            const auto freeAt = throttle.FreeAt(names, now);
            // A busy name is looked at again when its check ends.
            if (!freeAt) continue;
            if (*freeAt > now) {
                // Remembers the earliest moment at which a held-back attempt may go, for the timer
                // below.
                soonest = std::min(soonest.value_or(*freeAt), *freeAt);
                continue;
            }
            const LoginThrottle::Standing standing = throttle.StandingOf(names, now);
            // On equal standing the earlier attempt in the queue stays chosen.
            if (chosen == waiting.end() || standing < best) {
                chosen = attempt;
                best = standing;
            }
        }
        if (chosen == waiting.end()) break;

        // Marks the names as busy until Hashed calls End, so that they are not chosen again in the
        // next round of this loop.
        throttle.Begin({chosen->need.subject, chosen->connection, chosen->peer});
        auto started = std::make_shared<Attempt>(std::move(*chosen));
        waiting.erase(chosen);
        ++hashing;
        // Stays empty when hashing throws, which Hashed takes as a failure. The worker touches
        // nothing but this and the started attempt.
        auto hash = std::make_shared<std::optional<std::string>>();
        errands->Offload(
            [started, hash] {
                try {
                    *hash = Accounts::Hash(started->need.input);
                } catch (const std::exception& error) {
                    logging::Error("Server: {}", error.what());
                }
            },
            [this, started, hash] { Hashed(std::move(*started), *hash); });
    }
    // A timer is set only if it is earlier than the one pending. With one due in 10 seconds and an
    // attempt free in 4, a second is set; the later one then merely looks through the queue again.
    if (soonest && (!wakeUp || *soonest < *wakeUp)) {
        wakeUp = soonest;
        errands->At(*soonest, [this] {
            wakeUp.reset();
            StartHashing();
        });
    }
}

void Game::Hashed(Attempt attempt, const std::optional<std::string>& hash) {
    --hashing;
    const LoginThrottle::Names names{attempt.need.subject, attempt.connection, attempt.peer};
    const std::shared_ptr<Session> session = attempt.session.lock();
    bool answered = true;
    // Stays Unknown when the password was not judged: the client left, the hash failed, or the
    // handler needs something more.
    auto outcome = LoginThrottle::Outcome::Unknown;
    if (session && hash) {
        attempt.secrets.hashes.emplace_back(attempt.need.input, *hash);
        answered = Serve(session, attempt);
        if (answered) {
            outcome = attempt.secrets.wrongPassword ? LoginThrottle::Outcome::WrongPassword
                                                    : LoginThrottle::Outcome::Passed;
        }
    } else {
        TurnAway(attempt, E_SVR_RET_FAILED);
    }
    // Frees the names before StartHashing below, which would otherwise pass over their next
    // attempts as busy.
    throttle.End(names, outcome, errands->Now());

    if (!answered) {
        // It asks for another hash, since what it read has changed meanwhile; it keeps its turn.
        PutOff(std::move(attempt), true);
    } else if (session && session->resume) {
        session->resume();
    }
    StartHashing();
}

const UpdateOffer& Game::CurrentOffer() {
    if (offer && !offer->IsStale()) return *offer;
    // With errands the serving thread must not read whole packages, so the request is put off
    // until OfferRead. Without them there is nobody to hand the work to, and it is read in place.
    if (errands) throw OfferNeeded{};
    offer = UpdateOffer::Read(options);
    return *offer;
}

void Game::ReadOffer() {
    // One reading at a time serves all that wait; attempts that come meanwhile join the same list.
    if (readingOffer) return;
    readingOffer = true;
    auto read = std::make_shared<std::shared_ptr<const UpdateOffer>>();
    errands->Offload(
        [options = options, read] {
            try {
                *read = UpdateOffer::Read(options);
            } catch (const std::exception& error) {
                logging::Error("Server: cannot read the updates: {}", error.what());
            }
        },
        [this, read] { OfferRead(std::move(*read)); });
}

void Game::OfferRead(std::shared_ptr<const UpdateOffer> read) {
    // Cleared first, so that an attempt put off again below can start another reading.
    readingOffer = false;
    offer = std::move(read);
    // The list is emptied before the loop, since PutOff may add to it while the old attempts are
    // gone through.
    for (Attempt& attempt : std::exchange(waitingForOffer, {})) {
        const std::shared_ptr<Session> session = attempt.session.lock();
        if (!session) continue;
        if (!offer) {
            session->send({.iMsgID = attempt.request.iMsgID,
                           .eMsgType = E_MSG_TYPE_RESPONSE,
                           .sMsgBody = CodeAlone(attempt.request.iMsgID, E_SVR_RET_FAILED)});
        } else if (!Serve(session, attempt)) {
            // The files changed again while they were read.
            PutOff(std::move(attempt), true);
            continue;
        }
        if (session->resume) session->resume();
    }
    StartHashing();
}

// Uses the player's live session if there is one, so that pushes reach the client. Otherwise a
// session without `send` stands in: the changes are stored all the same, and nothing is pushed.
void Game::AsPlayer(uint32_t uin, const std::function<void(Call&)>& action) {
    const std::shared_ptr<Session> seated = seats[uin].lock();
    const auto session = seated ? seated : std::make_shared<Session>(Session{.player = uin});
    // There is no reply to wait for.
    PushAfterReply(*session, Transact(session, action));
}

Game::Answered Game::Answer(const std::shared_ptr<Session>& session, const TCSPackage& request) {
    const Handler* handler = FindHandler(request.iMsgID);
    try {
        const bool open = handler && handler->access == Access::Anyone;
        // Comes before the check for an unknown id, so a client that is not logged in gets
        // E_SVR_RET_NO_SESSION for that too.
        Require(open || session->player != 0, E_SVR_RET_NO_SESSION);
        Require(handler != nullptr, E_SVR_RET_FAILED);

        Answered answered;
        answered.afterReply = Transact(session, [&](Call& call) {
            answered.reply = handler->run(call, request.sMsgBody.value_or(""));
        });
        return answered;
    } catch (const Refusal& refusal) {
        return {.reply = CodeAlone(request.iMsgID, refusal.code)};
    } catch (const MalformedRequest&) {
        // Passed on to the caller instead of being answered; this clause must stay ahead of the
        // general one.
        throw;
    } catch (const std::exception& error) {
        logging::Error("Server: request {} failed: {}", request.iMsgID, error.what());
        return {.reply = CodeAlone(request.iMsgID, E_SVR_RET_FAILED)};
    }
}

std::string Game::Transact(const std::shared_ptr<Session>& session,
                           const std::function<void(Call&)>& action) {
    Database::Transaction transaction(database);
    Call call(*this, session);
    action(call);
    // The changed state is stored within the transaction, and published only after the commit, so
    // that nobody hears of changes that did not last. An action that throws skips all three steps.
    call.StoreChanges();
    transaction.Commit();
    call.Publish();
    return call.AfterReply();
}

void Game::PushAfterReply(const Session& session, const std::string& changes) {
    if (!changes.empty()) session.Push(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE.number, changes);
}

void Game::Seat(const std::shared_ptr<Session>& session, uint32_t uin) {
    // Giving up the old seat first keeps a session that logs in again as the same player from
    // finding itself below and kicking itself out.
    seats.erase(session->player);
    session->player = uin;
    if (uin == 0) return;

    // The older connection stays open: a client that saw it close would never read the push.
    if (const std::shared_ptr<Session> older = seats[uin].lock()) {
        // Without a player the older connection's further requests are refused, unless open to
        // anyone, and its own later Seat cannot erase the seat that the new session takes here.
        older->player = 0;
        const GameClient::TKickOutNotify kick{.iReason = GameClient::E_KICKOUT_LAST_CONNECT};
        older->Push(msg::E_SVR_MSG_ID_KICKEDOUT.number, wire::Encode(kick));
    }
    seats[uin] = session;
}

}  // namespace server
