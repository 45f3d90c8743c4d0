#include "server/game.h"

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
    if (send) send({.iMsgID = id, .eMsgType = E_MSG_TYPE_NOTIFY, .sMsgBody = body});
}

Game::Game(Options givenOptions)
    : options(std::move(givenOptions)),
      tables(LoadTables(options.tablesFile)),
      database(options.dataDir),
      accounts(database, options.passwordRounds),
      random(options.seed ? *options.seed : std::random_device()()) {}

void Game::Handle(const std::shared_ptr<Session>& session, const TCSPackage& request) {
    const std::string reply = Answer(session, request);
    session->send({.iMsgID = request.iMsgID, .eMsgType = E_MSG_TYPE_RESPONSE, .sMsgBody = reply});
}

void Game::AsPlayer(uint32_t uin, const std::function<void(Call&)>& action) {
    const std::shared_ptr<Session> seated = seats[uin].lock();
    Transact(seated ? seated : std::make_shared<Session>(Session{.player = uin}), action);
}

std::string Game::Answer(const std::shared_ptr<Session>& session, const TCSPackage& request) {
    const Handler* handler = FindHandler(request.iMsgID);
    try {
        const bool open = handler && handler->access == Access::Anyone;
        Require(open || session->player != 0, E_SVR_RET_NO_SESSION);
        Require(handler != nullptr, E_SVR_RET_FAILED);

        std::string reply;
        Transact(session,
                 [&](Call& call) { reply = handler->run(call, request.sMsgBody.value_or("")); });
        return reply;
    } catch (const Refusal& refusal) {
        return CodeAlone(request.iMsgID, refusal.code);
    } catch (const MalformedRequest&) {
        throw;
    } catch (const std::exception& error) {
        logging::Error("Server: request {} failed: {}", request.iMsgID, error.what());
        return CodeAlone(request.iMsgID, E_SVR_RET_FAILED);
    }
}

void Game::Transact(const std::shared_ptr<Session>& session,
                    const std::function<void(Call&)>& action) {
    Database::Transaction transaction(database);
    Call call(*this, session);
    action(call);
    call.StoreChanges();
    transaction.Commit();
    call.Publish();
}

void Game::Seat(const std::shared_ptr<Session>& session, uint32_t uin) {
    seats.erase(session->player);
    session->player = uin;
    if (uin == 0) return;

    // The older connection stays open: a client that saw it close would never read the push.
    if (const std::shared_ptr<Session> older = seats[uin].lock()) {
        older->player = 0;
        const GameClient::TKickOutNotify kick{.iReason = GameClient::E_KICKOUT_LAST_CONNECT};
        older->Push(msg::E_SVR_MSG_ID_KICKEDOUT.number, wire::Encode(kick));
    }
    seats[uin] = session;
}

}  // namespace server
