// The client booted whole, as main() boots it, against the local server over loopback.

#include "login/login_flags.h"
#include "login/login_identity.h"
#include "net/net_work_mgr.h"
#include "net/network_state_handler.h"
#include "net/protocol/account.h"
#include "net/protocol/session.h"
#include "net/protocol/zone.h"
#include "server/call.h"
#include "support/client/client_test.h"
#include "support/client/network_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

struct ReconnectLog final : Object, RoDurir::IReconnection {
    void NotifyReplayStart() override { ++starts; }
    void NotifyConnectSuc() override { ++successes; }

    int starts = 0;
    int successes = 0;
};

class BootedClientTest : public ClientTest {
protected:
    template <class Request, class Reply>
    Reply Ask(const TypedMsgId<Request, Reply>& id,
              const std::type_identity_t<Request>& request = {}) {
        const Inbox replies(id);
        ProtoController::sendMsg(id, request);
        EXPECT_TRUE(RunUntil([&] { return replies.Count() > 0; })) << "no reply to " << id.name;
        return replies[0];
    }

    TEnterGameRsp Enter() {
        const auto token = LoginIdentity::Instance().LoginRsp()->stTokenInfo;
        return Ask(msg::E_SVR_MSG_ENTER_GAME, {.stTokenInfo = token});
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
    EXPECT_EQ(Ask(msg::E_SVR_MSG_ID_QUERY_USER_BASE_INFO).iRet, E_SVR_RET_NO_SESSION);

    NetWorkMgr::ConnectedToServer(/*bLogin=*/false);
    ASSERT_EQ(Enter().iRet, E_SVR_RET_SUCC);
    LoginFlags::Instance().IsLogined = true;
    const Ptr<ReconnectLog> reconnects = New<ReconnectLog>();
    NetWorkMgr::RegisterReconnection(reconnects);

    const Inbox changes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    server->AsPlayer(identity.GetUin(), [](server::Call& call) {
        call.State<TBasic>().nCoins = 70;
        call.NotifyProfile(NotifySubType_Coin, 70);
    });
    ASSERT_TRUE(RunUntil([&] { return changes.Count() == 1; }));
    EXPECT_EQ(changes[0].reptDataGroup.at(0).reptDataItem.at(0).iTotalCnt, 70);

    server->DropConnections();
    ASSERT_TRUE(RunUntil([&] { return reconnects->successes == 1; }));
    EXPECT_EQ(reconnects->starts, 1);
    EXPECT_EQ(Enter().stAccountInfo->stBasic->nCoins, 70);
    EXPECT_EQ(Ask(msg::E_SVR_MSG_ID_QUERY_USER_BASE_INFO).stBasicInfo->nCoins, 70);
}

}  // namespace
