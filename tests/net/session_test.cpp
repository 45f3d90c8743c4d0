// The whole network layer against the local server, over loopback.

#include "net/protocol/session.h"
#include "net/heartbeat_mgr.h"
#include "net/login_flags.h"
#include "net/login_identity.h"
#include "net/net_work_mgr.h"
#include "net/network_state_handler.h"
#include "server/call.h"
#include "support/client/network_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr auto kGetProfile = msg::E_SVR_MSG_ID_QUERY_USER_BASE_INFO;

class SessionTest : public NetworkTest {
protected:
    SessionTest() { NetWorkMgr::RegisterReconnection(reconnects); }

    static Ref<WGame::NetWork::NetworkStateHandler> Handler() {
        return NetWorkMgr::GetNetStateHandler();
    }

    void GiveGold(int total) {
        server->AsPlayer(uin, [&](server::Call& call) {
            call.State<TBasic>().nCoins = total;
            call.NotifyProfile(NotifySubType_Coin, total);
        });
    }

    const uint32_t uin = EnterGame();
    const Ptr<ReconnectLog> reconnects = New<ReconnectLog>();
};

TEST_F(SessionTest, TalksLosesTheConnectionAndGetsItBack) {
    const Inbox changes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    GiveGold(250);
    RunFrames(1);
    EXPECT_EQ(changes[0].reptDataGroup.at(0).reptDataItem.at(0).iTotalCnt, 250);
    EXPECT_EQ(Ask(kGetProfile).stBasicInfo->nCoins, 250);

    server->DropConnections();
    ASSERT_TRUE(RunUntil([&] { return reconnects->successes == 1; }));
    EXPECT_EQ(reconnects->starts, 1);
    EXPECT_EQ(Ask(kGetProfile).iRet, E_SVR_RET_NO_SESSION);
    EXPECT_TRUE(Handler()->IsReconnect()) << "a success resets nothing";

    // Entering again starts on a new connection, and so with a new handler.
    NetWorkMgr::ConnectedToServer(/*bLogin=*/false);
    EXPECT_FALSE(Handler()->IsReconnect());
    EXPECT_EQ(Handler()->ReconnectCount(), 0);

    const auto token = LoginIdentity::Instance().LoginRsp()->stTokenInfo;
    EXPECT_EQ(Ask(msg::E_SVR_MSG_ENTER_GAME, {.stTokenInfo = token}).stAccountInfo->stBasic->nCoins,
              250);
    GiveGold(300);
    RunFrames(1);
    EXPECT_EQ(changes.Count(), 2);
}

TEST_F(SessionTest, RequestsOnAClosedConnectionShareOneReconnect) {
    RoDurir::Services::GetNetBehaviour()->Close();
    Handler()->Reset();
    const Inbox hellos(msg::E_SVR_MSG_ID_HELLO);
    for (const int sequence : {1, 2})
        ProtoController::sendMsg(msg::E_SVR_MSG_ID_HELLO, {.iSeq = sequence});
    ASSERT_TRUE(RunUntil([&] { return hellos.Count() == 2; }));
    EXPECT_EQ(reconnects->starts, 1);
}

TEST_F(SessionTest, AnExplicitCloseEndsEvenAReconnectThatIsAboutToStart) {
    NetWorkMgr::Reconnect();
    NetWorkMgr::CloseSocketConnect();
    RunSeconds(1);
    EXPECT_FALSE(NetWorkMgr::IsConnected());
    EXPECT_FALSE(Handler());
}

TEST_F(SessionTest, TheLoginConnectionIsKeptUnlessForced) {
    NetWorkMgr::ConnectedToServer(true, false);
    EXPECT_EQ(Ask(kGetProfile).iRet, E_SVR_RET_SUCC);
    NetWorkMgr::ConnectedToServer(true, true);
    EXPECT_EQ(Ask(kGetProfile).iRet, E_SVR_RET_NO_SESSION);
}

TEST_F(SessionTest, TheHeartbeatGoesEveryTwentyOneSecondsExceptInARelogin) {
    const Inbox hellos(msg::E_SVR_MSG_ID_HELLO);
    HeartbeatMgr::getInstance()->startHeartbeat();
    RunFrames(2);
    EXPECT_EQ(hellos.Count(), 1);
    RunSeconds(106);
    ASSERT_EQ(hellos.Count(), 6);
    EXPECT_EQ(hellos[5].iSeq, 6);
    EXPECT_EQ(hellos[5].lSvrTime - hellos[4].lSvrTime, 21);
    EXPECT_EQ(reconnects->starts, 0);

    LoginFlags::Instance().IsReconnLogining = true;
    RunSeconds(30);
    EXPECT_EQ(hellos.Count(), 6);
}

}  // namespace
