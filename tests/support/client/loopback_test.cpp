/*
 * Runs the client's login against a server in the same process, one frame at a time. `StartServer`
 * builds the server on the fixture's clock and tells the client its port, and `BeforeFrame` lets
 * the traffic settle before each frame. `LogIn` stores the reply whose token `Enter` sends, so it
 * has to come first; `LogInAndEnter` keeps that order.
 */
#include "support/client/loopback_test.h"

#include "core/env/settings.h"
#include "net/login_flags.h"
#include "net/login_identity.h"
#include "net/net_work_mgr.h"
#include "net/protocol/account.h"
#include "net/protocol/zone.h"
#include "support/client/network_sync.h"
#include "support/client/server_test.h"

void LoopbackTest::StartServer(uint16_t port) {
    server::Options options = TestServerOptions(clock);
    options.port = port;
    options.tablesFile = serverTables;
    options.gmCommands = serverGmCommands;
    options.updatesDir = serverUpdates;
    if (accounts == Accounts::Kept) options.dataDir = dataFolder.Path() + "/server";
    // The port is read back from the running server, since a requested 0 is resolved only there.
    Settings::Instance().serverPort = server.emplace(options).Port();
}

void LoopbackTest::BeforeFrame() {
    SettleNetwork(server ? &*server : nullptr);
}

void LoopbackTest::LogIn() {
    LoginIdentity& identity = LoginIdentity::Instance();
    NetWorkMgr::ConnectedToServer(/*bLogin=*/true);
    identity.SetLoginRsp(
        Ask(msg::E_SVR_MSG_ID_PLAT_LOGIN, {.iLoginType = RouterClient::E_LOGIN_TYPE_DEVICE,
                                           .sUserID = "tester",
                                           .sPasswd = "open sesame"}));
    identity.SetZoneListRsp(Ask(msg::E_SVR_MSG_ID_QUERY_ZONE_LIST));
}

GameClient::TEnterGameRsp LoopbackTest::Enter() {
    return Ask(msg::E_SVR_MSG_ENTER_GAME,
               {.stTokenInfo = LoginIdentity::Instance().LoginRsp()->stTokenInfo});
}

// A refused entry fails the test without stopping it: `prepare` is then skipped and the refusal is
// returned.
GameClient::TEnterGameRsp LoopbackTest::LogInAndEnter(
    const std::function<void(server::Call&)>& prepare) {
    LogIn();
    NetWorkMgr::ConnectedToServer(/*bLogin=*/false);
    GameClient::TEnterGameRsp entry = Enter();
    EXPECT_EQ(entry.iRet, 0);
    if (prepare && entry.iRet == 0) {
        // The record is made at the first entry; the second brings it changed.
        AsPlayer(prepare);
        entry = Enter();
    }
    LoginFlags::Instance().IsLogined = true;
    return entry;
}

uint32_t LoopbackTest::EnterGame() {
    LogInAndEnter();
    return LoginIdentity::Instance().GetUin();
}

// Needs a started server and a finished login, which supplies the account number.
void LoopbackTest::AsPlayer(const std::function<void(server::Call&)>& action) {
    server->AsPlayer(LoginIdentity::Instance().GetUin(), action);
}
