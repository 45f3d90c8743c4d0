// The client booted whole, as main() boots it, against the local server over loopback.

#include "battle/session/game_battle_module.h"
#include "config/data_table_mgr.h"
#include "core/game/game_mgr.h"
#include "engine/ui/text/text.h"
#include "net/login_flags.h"
#include "net/login_identity.h"
#include "net/net_work_mgr.h"
#include "net/network_state_handler.h"
#include "net/protocol/account.h"
#include "net/protocol/session.h"
#include "net/protocol/zone.h"
#include "server/call.h"
#include "support/client/client_test.h"
#include "support/client/network_test.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

// Connects a whole client to the local server, breaks the connection in different ways and checks
// what the client does next: reconnect by itself, ask the player, or release a request whose
// answer was lost. A ReconnectLog registered with NetWorkMgr counts starts and successes, and the
// tests compare those counts with the window that asks. DropConnections cuts the line but leaves
// the server up, so a retry can succeed; resetting server takes it away, so retries fail until
// StartServer.
class BootedClientTest : public ClientTest {
protected:
    // Null once the socket connection is closed, so a test connects before using it.
    static Ref<WGame::NetWork::NetworkStateHandler> Handler() {
        return NetWorkMgr::GetNetStateHandler();
    }

    static std::string TextOf(std::string_view path) {
        return Find(WindowID_PopWindow, path)->GetComponent<Text>()->GetText();
    }

    /// Connects to the login server, and then starts to count the reconnects.
    Ptr<ReconnectLog> Connect() {
        NetWorkMgr::ConnectedToServer(/*bLogin=*/true);
        // The echoed sequence number proves a full round trip, so the connection really stands
        // before the log is registered and the first connect cannot slip into its counts.
        EXPECT_EQ(Ask(msg::E_SVR_MSG_ID_HELLO, {.iSeq = 1}).iSeq, 1);
        const Ptr<ReconnectLog> reconnects = New<ReconnectLog>();
        NetWorkMgr::RegisterReconnection(reconnects);
        return reconnects;
    }
};

TEST_F(BootedClientTest, TalksLosesTheServerAndGetsItBack) {
    LoginIdentity& identity = LoginIdentity::Instance();
    NetWorkMgr::ConnectedToServer(/*bLogin=*/true);
    EXPECT_EQ(Ask(msg::E_SVR_MSG_ID_HELLO, {.iSeq = 1}).iSeq, 1);
    identity.SetLoginRsp(
        Ask(msg::E_SVR_MSG_ID_PLAT_LOGIN,
            {.iLoginType = E_LOGIN_TYPE_DEVICE, .sUserID = "booted", .sPasswd = "open sesame"}));
    identity.SetZoneListRsp(Ask(msg::E_SVR_MSG_ID_QUERY_ZONE_LIST));
    // The login connection has no session yet. The same query answers with the coins at the end of
    // the test, after Enter.
    EXPECT_EQ(Ask(msg::E_SVR_MSG_ID_QUERY_USER_BASE_INFO).iRet, E_SVR_RET_NO_SESSION);

    NetWorkMgr::ConnectedToServer(/*bLogin=*/false);
    ASSERT_EQ(Enter().iRet, E_SVR_RET_SUCC);
    LoginFlags::Instance().IsLogined = true;
    const Ptr<ReconnectLog> reconnects = New<ReconnectLog>();
    NetWorkMgr::RegisterReconnection(reconnects);

    // Set up before the server changes anything, so the push cannot arrive unseen.
    const Inbox changes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    AsPlayer([](server::Call& call) {
        call.State<TBasic>().nCoins = 70;
        call.NotifyProfile(NotifySubType_Coin, 70);
    });
    ASSERT_TRUE(RunUntil([&] { return changes.Count() == 1; }));
    EXPECT_EQ(changes[0].reptDataGroup.at(0).reptDataItem.at(0).iTotalCnt, 70);

    // The server keeps running, so the first try gets through: one start, one success.
    server->DropConnections();
    ASSERT_TRUE(RunUntil([&] { return reconnects->successes == 1; }));
    EXPECT_EQ(reconnects->starts, 1);
    // The 70 coins were set on the server before the drop, so reading them again after the
    // reconnect shows that the player's state outlived the connection.
    EXPECT_EQ(Enter().stAccountInfo->stBasic->nCoins, 70);
    EXPECT_EQ(Ask(msg::E_SVR_MSG_ID_QUERY_USER_BASE_INFO).stBasicInfo->nCoins, 70);
}

TEST_F(BootedClientTest, AListenerWithoutAHandlerToAskWaitsForTheNext) {
    NetWorkMgr::CloseSocketConnect();
    ASSERT_FALSE(Handler());
    const Ptr<ReconnectLog> early = New<ReconnectLog>();
    // There is no handler to attach to at this point, so the registration has to be kept until one
    // exists. The second listener is withdrawn during the same gap and must not be attached later.
    NetWorkMgr::RegisterReconnection(early);
    const Ptr<ReconnectLog> gone = New<ReconnectLog>();
    NetWorkMgr::RegisterReconnection(gone);
    NetWorkMgr::UnRegisterReconnection(gone);
    NetWorkMgr::ConnectedToServer(/*bLogin=*/true);
    EXPECT_EQ(Ask(msg::E_SVR_MSG_ID_HELLO, {.iSeq = 1}).iSeq, 1);
    // The first connect may already have counted as a success, so the test looks for growth and
    // not for a fixed number.
    const int before = early->successes;
    server->DropConnections();
    ASSERT_TRUE(RunUntil([&] { return early->successes > before; }));
    EXPECT_EQ(gone->starts, 0);
}

TEST_F(BootedClientTest, AReviveWhoseAnswerAReconnectLostCanBeAskedForAgain) {
    NetWorkMgr::ConnectedToServer(/*bLogin=*/true);
    EXPECT_EQ(Ask(msg::E_SVR_MSG_ID_HELLO, {.iSeq = 1}).iSeq, 1);
    const Inbox answers(msg::E_SVR_MSG_ID_BATTLE_REVIVE);
    GameBattle_Module& battle = GameBattle_Module::GetModule();
    battle.SendBattleRebornReq(EN_REVIVE_TYPE_DIAMON);
    // The connection goes before a frame could read the answer.
    NetWorkMgr::Reconnect();
    ASSERT_TRUE(RunUntil([&] { return !battle.IsWaitReborn; })) << "the revive buttons are dead";
    // No answer has come in, so it was the reconnect that ended the wait and not a late reply.
    EXPECT_EQ(answers.Count(), 0u);
    battle.SendBattleRebornReq(EN_REVIVE_TYPE_DIAMON);
    EXPECT_TRUE(RunUntil([&] { return answers.Count() == 1; }));
}

TEST_F(BootedClientTest, TriesThreeTimesThenPausesTheBattleOnceAndAsks) {
    const Ptr<ReconnectLog> reconnects = Connect();
    // A battle's settlement: the fight is over, but its scene stands until the lobby opens.
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    // Read while the server still exists, so that a new one can later listen where the client
    // expects it.
    const uint16_t port = server->Port();
    server.reset();
    ASSERT_TRUE(AwaitWindow(WindowID_PopWindow));
    EXPECT_EQ(reconnects->starts, 3);
    EXPECT_EQ(TextOf("Text_Title"), CommonText(800030));
    EXPECT_EQ(TextOf("Text_Content"), CommonText(200013));
    EXPECT_TRUE(CGameMgr::Paused());
    // Once the question is up the client waits for the player: ten more seconds add no start to
    // the 3.
    RunSeconds(10);
    EXPECT_EQ(reconnects->starts, 3);

    // Either button starts a new round of three, which ends in the same question.
    finger.Tap(Find(WindowID_PopWindow, "Button_Refuse"));
    ASSERT_TRUE(AwaitWindow(WindowID_PopWindow));
    // The second round adds four starts and not three, because the press brings one of its own: 3
    // + 1 + 3 = 7.
    EXPECT_EQ(reconnects->starts, 7);
    EXPECT_TRUE(LoginFlags::Instance().IsLoginPaused);
    // The question has come up twice by now, yet a single release must let the game run again.
    CGameMgr::SetPause(false);
    EXPECT_FALSE(CGameMgr::Paused()) << "paused more than once";

    StartServer(port);
    finger.Tap(Find(WindowID_PopWindow, "Button_Sure"));
    // Every earlier try failed, so this is the first success counted, and it also takes the
    // question away.
    EXPECT_TRUE(RunUntil([&] { return reconnects->successes == 1; }));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_PopWindow));
}

TEST_F(BootedClientTest, AsksAtOnceWhileReconnectingIsOff) {
    const Ptr<ReconnectLog> reconnects = Connect();
    Handler()->SetEnableReconnect(false);
    // The server would accept a retry, so the question comes from the switch and not from failed
    // tries.
    server->DropConnections();
    ASSERT_TRUE(AwaitWindow(WindowID_PopWindow, 1));
    EXPECT_EQ(Handler()->ReconnectCount(), 0);
    EXPECT_EQ(reconnects->starts, 0);
}

TEST_F(BootedClientTest, AReconnectFromElsewhereTakesTheQuestionAwaySoTheNextFailureAsksAgain) {
    const Ptr<ReconnectLog> reconnects = Connect();
    server.reset();
    ASSERT_TRUE(AwaitWindow(WindowID_PopWindow));
    NetWorkMgr::Reconnect();
    // No frame runs between the call and this check, so Reconnect itself has to close the window.
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_PopWindow));
    EXPECT_TRUE(AwaitWindow(WindowID_PopWindow));
    // Counted as after a button press: the first 3, the outside call, and 3 more tries against a
    // server that is still gone.
    EXPECT_EQ(reconnects->starts, 7);
}

}  // namespace
