#include "support/client/network_test.h"

#include "core/env/settings.h"
#include "core/framework/system_manager.h"
#include "engine/scene/scene_object.h"
#include "login/login_flags.h"
#include "login/login_identity.h"
#include "net/heartbeat_mgr.h"
#include "net/net_work_mgr.h"
#include "support/client/network_sync.h"
#include "support/client/server_test.h"

NetworkTest::NetworkTest() {
    const Ref<SceneObject> root = SceneObject::Create("Framework");
    root->AddComponent<RoDurir::SystemManager>();
    root->AddComponent<NetWorkMgr>();
    root->AddComponent<HeartbeatMgr>();
    StartServer();
}

void NetworkTest::StartServer(uint16_t port) {
    server::Options options = TestServerOptions(clock);
    options.port = port;
    Settings::Instance().serverPort = server.emplace(options).Port();
}

void NetworkTest::BeforeFrame() {
    SettleNetwork(server ? &*server : nullptr);
}

uint32_t NetworkTest::EnterGame() {
    LoginIdentity& identity = LoginIdentity::Instance();
    NetWorkMgr::ConnectedToServer(/*bLogin=*/true);
    identity.SetLoginRsp(
        Ask(msg::E_SVR_MSG_ID_PLAT_LOGIN, {.iLoginType = RouterClient::E_LOGIN_TYPE_DEVICE,
                                           .sUserID = "tester",
                                           .sPasswd = "open sesame"}));
    identity.SetZoneListRsp(Ask(msg::E_SVR_MSG_ID_QUERY_ZONE_LIST));

    NetWorkMgr::ConnectedToServer(/*bLogin=*/false);
    EXPECT_EQ(
        Ask(msg::E_SVR_MSG_ENTER_GAME, {.stTokenInfo = identity.LoginRsp()->stTokenInfo}).iRet, 0);
    LoginFlags::Instance().IsLogined = true;
    return identity.GetUin();
}
