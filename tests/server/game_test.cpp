/*
 * Runs a game server inside the test process and checks what it answers, stores and pushes.
 * Requests travel through a Peer as a client's would, while AsPlayer and Stored reach a player's
 * state directly, so a test can plant a value or read one back without a request. Tests that use
 * the fixture's `player`, `login` and `entry` begin with a player already in the game; those about
 * logging in make a Peer of their own, and the restart test builds its server itself.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/format.h"
#include "net/protocol/gm.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;
using testing::HasSubstr;
using testing::Not;

namespace {

// Needs a session, so the tests use it as a probe: its code tells whether the connection is in the
// game.
constexpr auto kGetProfile = msg::E_SVR_MSG_ID_QUERY_USER_BASE_INFO;
constexpr auto kChanges = msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE;

TEST_F(ServerTest, RegistersAndChecksCredentials) {
    Peer peer(game);
    const auto enrol = [&](const std::string& name, const std::string& password) {
        return peer
            .Ask(msg::E_SVR_MSG_ID_PLAT_REGISTRY,
                 {.iLoginType = E_LOGIN_TYPE_USERNAME, .sUserID = name, .sPasswd = password})
            .iRet;
    };
    // The quote would break an SQL statement that had the name pasted into it.
    EXPECT_EQ(enrol("o'neill", "secret"), E_SVR_RET_SUCC);
    // The login with "secret" below also shows that this refused attempt did not replace the
    // password.
    EXPECT_EQ(enrol("o'neill", "other"), E_SVR_RET_REGISTRY_DUPLICATE);
    EXPECT_EQ(enrol("", "secret"), E_SVR_RET_NAME_WRONG_LEN);
    EXPECT_EQ(enrol("ann", ""), E_SVR_RET_PASWD_WRONG_LEN);
    // A quick registration sends neither name nor password; the reply brings both, and the second
    // login row uses them.
    const auto guest =
        peer.Ask(msg::E_SVR_MSG_ID_PLAT_REGISTRY, {.iLoginType = E_LOGIN_TYPE_QUICK});

    // "Secret" differs from the password in case alone, and the device row shows that another
    // login type does not skip the password.
    const struct {
        int type;
        std::string name, password;
        E_SVR_RET code;
    } logins[] = {
        {E_LOGIN_TYPE_USERNAME, "o'neill", "secret", E_SVR_RET_SUCC},
        {E_LOGIN_TYPE_QUICK, guest.sUserID, guest.sPasswd, E_SVR_RET_SUCC},
        {E_LOGIN_TYPE_USERNAME, "o'neill", "Secret", E_SVR_RET_PASSWD_ERROR},
        {E_LOGIN_TYPE_DEVICE, "o'neill", "guess", E_SVR_RET_PASSWD_ERROR},
        {E_LOGIN_TYPE_USERNAME, "nobody", "secret", E_SVR_RET_NOT_REGISTER},
        {E_LOGIN_TYPE_VERIFY_PLAT, "o'neill", "", E_SVR_RET_VERIFY_FAILED},
    };
    for (const auto& [type, name, password, code] : logins) {
        const auto reply = peer.Ask(msg::E_SVR_MSG_ID_PLAT_LOGIN,
                                    {.iLoginType = type, .sUserID = name, .sPasswd = password});
        EXPECT_EQ(reply.iRet, code) << name << " " << password;
        // A token comes with success and with no other code.
        EXPECT_EQ(reply.stTokenInfo.has_value(), code == E_SVR_RET_SUCC);
    }
}

TEST_F(ServerTest, ServesGameRequestsOnlyBetweenEntryAndLogout) {
    Peer peer(game);
    EXPECT_EQ(peer.Ask(msg::E_SVR_MSG_ID_HELLO, {.lEchoMS = 7}).lEchoMS, 7);
    // Logging in yields a token but opens no session, so the query that follows is still refused.
    const TPlatLoginRsp other = peer.LogIn("other");
    EXPECT_EQ(peer.Ask(kGetProfile).iRet, E_SVR_RET_NO_SESSION);

    // A missing token and an empty one get the same code, and neither opens a session.
    EXPECT_EQ(peer.Enter({}).iRet, E_SVR_RET_TOKEN_EXPIRE);
    EXPECT_EQ(peer.Enter({.stTokenInfo = TTokenInfo{}}).iRet, E_SVR_RET_TOKEN_EXPIRE);
    EXPECT_EQ(peer.Ask(kGetProfile).iRet, E_SVR_RET_NO_SESSION);

    EXPECT_TRUE(peer.Enter(other).bNewUser);
    // The same token serves again on the same connection, and the player is not kicked out by
    // their own second entry.
    EXPECT_FALSE(peer.Enter(other).bNewUser);
    EXPECT_EQ(peer.Ask(kGetProfile).iRet, E_SVR_RET_SUCC);
    EXPECT_TRUE(peer.TakePushes(msg::E_SVR_MSG_ID_KICKEDOUT).empty());

    peer.Ask(msg::E_SVR_MSG_ID_LOGOUT);
    EXPECT_EQ(peer.Ask(kGetProfile).iRet, E_SVR_RET_NO_SESSION);
}

TEST_F(ServerTest, ANewPlayerHasNoNameUntilOneIsChosenAndKeepsAChosenOne) {
    // Each client shows an unnamed player in its own language, so the server stores no words.
    EXPECT_EQ(entry.stAccountInfo->stBasic->sName, "");
    EXPECT_EQ(player.Ask(kGetProfile).stBasicInfo->sName, "");
    // The English name that an earlier server stored in place of a choice is forgotten.
    const std::string stored = Format("Adventurer {0:D4}", login.uUin);
    // D4 pads to four digits: number 7 gives "Adventurer 0007". The "Adventurer 7" planted next
    // has another form, so it counts as chosen and stays.
    AsPlayer([&](server::Call& call) { call.State<TBasic>().sName = stored; });
    EXPECT_EQ(player.Enter(login).stAccountInfo->stBasic->sName, "");
    AsPlayer([](server::Call& call) { call.State<TBasic>().sName = "Adventurer 7"; });
    EXPECT_EQ(player.Enter(login).stAccountInfo->stBasic->sName, "Adventurer 7");
}

TEST_F(ServerTest, ASecondEntryKicksOutTheFirst) {
    Peer elsewhere(game);
    EXPECT_EQ(elsewhere.Enter(elsewhere.LogIn()).stAccountInfo->uUin, login.uUin);

    EXPECT_EQ(player.TakePushes(msg::E_SVR_MSG_ID_KICKEDOUT).size(), 1);
    EXPECT_EQ(player.Ask(kGetProfile).iRet, E_SVR_RET_NO_SESSION);
    EXPECT_EQ(player.Enter(login).iRet, E_SVR_RET_TOKEN_EXPIRE);
}

TEST_F(ServerTest, PutsACodeWhereEachContractKeepsIt) {
    EXPECT_EQ(wire::Decode<TCertificateRsp>(player.AskRaw(100009, "")).iRet, E_SVR_RET_FAILED);
    EXPECT_EQ(Peer(game).Ask(msg::E_SVR_MSG_ID_ADD_OFFLINE_TM).iRet, E_SVR_RET_NO_SESSION);
}

TEST_F(ServerTest, ARefusalLeavesNoChangeAndNoPush) {
    const auto pay = [&](int gold, bool allowed) {
        AsPlayer([&](server::Call& call) {
            call.State<TBasic>().nCoins = gold;
            call.NotifyProfile(NotifySubType_Coin, gold);
            call.GetAccounts().Create(std::to_string(gold), "made in passing", 0);
            // Comes after the three changes, so a refusal has coins, a push and an account to
            // undo.
            server::Require(allowed, E_SVR_RET_GOLD_NOT_ENOUGH);
        });
    };
    pay(5, true);
    EXPECT_THROW(pay(9, false), server::Refusal);

    EXPECT_EQ(Stored<TBasic>().nCoins, 5);
    const std::vector<TDataNotify> pushes = player.TakePushes(kChanges);
    ASSERT_EQ(pushes.size(), 1);
    // The one push left carries 5, from the allowed call; the 9 was dropped with its call.
    EXPECT_EQ(pushes[0].reptDataGroup.at(0).reptDataItem.at(0).iTotalCnt, 5);
    AsPlayer([](server::Call& call) { EXPECT_FALSE(call.GetAccounts().FindByName("9")); });
}

TEST(ServerStore, KeepsProgressAndTokensAcrossARestartButNoSecretInTheClear) {
    server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
    options.dataDir = testing::TempDir() + "brightmoor-server-" + std::to_string(getpid());
    TPlatLoginRsp login;
    {
        // The block ends this server before its file is read and before a second one opens the
        // same folder.
        server::Game game(options);
        Peer peer(game);
        peer.Enter(login = peer.LogIn());
        game.AsPlayer(login.uUin, [](server::Call& call) { call.State<TBasic>().nDiamonds = 77; });
    }
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(options.dataDir).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(options.dataDir / "server.sqlite").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    std::ostringstream file;
    file << std::ifstream(options.dataDir / "server.sqlite").rdbuf();
    // Text that must be found shows that the file was really read; without it the two absences
    // below would prove nothing.
    EXPECT_THAT(file.str(), HasSubstr("tester"));
    EXPECT_THAT(file.str(), Not(HasSubstr("open sesame")));
    EXPECT_THAT(file.str(), Not(HasSubstr(login.stTokenInfo->strAccessToken)));

    server::Game game(options);
    // Enters with the old token and no new login, so the token has to outlive the first server
    // too.
    EXPECT_EQ(Peer(game).Enter(login).stAccountInfo->stBasic->nDiamonds, 77);
    std::filesystem::remove_all(options.dataDir);
}

}  // namespace
