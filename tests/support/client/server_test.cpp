/*
 * Drives a `server::Game` by direct calls. A `Peer` gathers every envelope its session sends in
 * `received`; `AskRaw` takes out the reply, and `TakeRaw` takes the envelopes of one id.
 * `ServerTest` logs a player in and enters before the test body runs.
 */
#include "support/client/server_test.h"

#include <algorithm>

using namespace GameClient;
using namespace RouterClient;

server::Options TestServerOptions(std::shared_ptr<Clock> clock) {
    return {.clock = std::move(clock), .seed = 1, .passwordRounds = 1};
}

Peer::Peer(server::Game& game) : game(game) {
    // The callback holds `this`, so a `Peer` must stay where it was built.
    session->send = [this](const TSCPackage& envelope) { received.push_back(envelope); };
}

std::string Peer::AskRaw(int32_t id, const std::string& body) {
    game.Handle(session, {.iMsgID = id, .sMsgBody = body});
    // What is told after the reply follows it.
    const auto reply = std::ranges::find(received.rbegin(), received.rend(), E_MSG_TYPE_RESPONSE,
                                         &TSCPackage::eMsgType);
    if (reply == received.rend()) {
        ADD_FAILURE() << "no reply to " << id;
        return "";
    }
    EXPECT_EQ(reply->iMsgID, id);
    const std::string answer = reply->sMsgBody.value_or("");
    // `std::next(reply).base()` is the forward iterator to the same element. From push, reply,
    // push, only the reply goes and both pushes stay for `TakeRaw`.
    received.erase(std::next(reply).base());
    return answer;
}

TPlatLoginRsp Peer::LogIn(const std::string& name) {
    return Ask(msg::E_SVR_MSG_ID_PLAT_LOGIN,
               {.iLoginType = E_LOGIN_TYPE_DEVICE, .sUserID = name, .sPasswd = "open sesame"});
}

TEnterGameRsp Peer::Enter(const TPlatLoginRsp& login) {
    return Ask(msg::E_SVR_MSG_ENTER_GAME, {.stTokenInfo = login.stTokenInfo});
}

std::vector<std::string> Peer::TakeRaw(int32_t id) {
    std::vector<std::string> bodies;
    for (const TSCPackage& envelope : received) {
        if (envelope.iMsgID == id) bodies.push_back(*envelope.sMsgBody);
    }
    std::erase_if(received, [&](const TSCPackage& envelope) { return envelope.iMsgID == id; });
    return bodies;
}

ServerTest::ServerTest() : ServerTest([](server::Options&) {}) {}

// Members are initialised in the order of their declaration: the clock exists before the options
// take it, and `login` before `entry` uses it.
ServerTest::ServerTest(const std::function<void(server::Options&)>& adjust)
    : game([&] {
          server::Options options = TestServerOptions(clock);
          adjust(options);
          return options;
      }()),
      player(game),
      login(player.LogIn()),
      entry(player.Enter(login)) {}
