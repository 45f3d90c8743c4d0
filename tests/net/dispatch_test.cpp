#include "core/env/channel.h"
#include "engine/scene/scene_object.h"
#include "net/codec/msg_encoder.h"
#include "net/heartbeat_mgr.h"
#include "net/login_flags.h"
#include "net/login_identity.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "net/protocol/router/envelope.h"
#include "net/protocol/router/return_code.h"
#include "net/transport/ip_poll_manager.h"
#include "support/engine_test.h"

using namespace GameClient;
using namespace RouterClient;
using WGame::MsgEnDeCode::MsgEncoder::encodeRequest;

namespace {

constexpr auto kHello = msg::E_SVR_MSG_ID_HELLO;

using DispatchTest = EngineTest;

struct Listener final : Object {
    void First(const THelloRsp&) { calls += "1"; }
    void Second(const THelloRsp& reply) {
        calls += "2";
        if (reply.iRet != 0) throw std::runtime_error("failed");
    }
    void Leave(const THelloRsp&) {
        ProtoController::removeRecvHandler(kHello, {this, &Listener::First});
    }

    std::string calls;
};

TEST_F(DispatchTest, CallbacksRunInOrderUntilOneFails) {
    const Ptr<Listener> listener = New<Listener>();
    for (const auto method : {&Listener::First, &Listener::Second, &Listener::First}) {
        ProtoController::addRecvCallback(kHello, {listener, method});
    }
    EXPECT_ANY_THROW(ProtoController::simuRecvMsg(kHello, {.iRet = 1}));
    ProtoController::simuRecvMsg(kHello, {});
    EXPECT_EQ(listener->calls, "12121");
}

TEST_F(DispatchTest, ARemovalCountsFromTheNextMessage) {
    const Ptr<Listener> listener = New<Listener>();
    for (const auto method :
         {&Listener::Leave, &Listener::First, &Listener::Second, &Listener::First}) {
        ProtoController::addRecvCallback(kHello, {listener, method});
    }
    ProtoController::simuRecvMsg(kHello, {});
    ProtoController::simuRecvMsg(kHello, {});
    ProtoController::removeRecvHandler(kHello);
    ProtoController::simuRecvMsg(kHello, {});
    EXPECT_EQ(listener->calls, "1212");
}

TEST_F(DispatchTest, TheHeartbeatReportsTheRoundTripOfTheLastGoodReply) {
    std::vector<THelloReq> sent;
    ProtoController::sendProxy() =
        ProtoController::SendProxy::Unowned([&](const std::string&, const std::string& body) {
            sent.push_back(wire::Decode<THelloReq>(body));
        });
    const Ref<HeartbeatMgr> heartbeat =
        SceneObject::Create("Heartbeat")->AddComponent<HeartbeatMgr>();
    heartbeat->startHeartbeat();
    LoginFlags::Instance().IsLogined = true;
    const auto answer = [&](int code, double afterSeconds) {
        clock->Advance(afterSeconds);
        ProtoController::simuRecvMsg(kHello, {.iRet = code, .lEchoMS = sent.back().lEchoMS});
        heartbeat->sendPack();
    };

    heartbeat->sendPack();
    EXPECT_EQ(sent.at(0).lRTT, clock->UnixMilliseconds() % 1000) << "the clock's milliseconds";
    answer(0, 0.25);
    EXPECT_EQ(sent.at(1).lRTT, 250);
    answer(1, 3);
    EXPECT_EQ(sent.at(2).lRTT, 250) << "a failed hello measures nothing";
    heartbeat->stopHeartbeat();
    answer(0, 2);
    EXPECT_EQ(sent.at(3).lRTT, 250) << "nor one that comes while the heartbeat is off";

    LoginFlags::Instance().IsReconnLogining = true;
    heartbeat->sendPack();
    ASSERT_EQ(sent.size(), 5) << "a direct hello goes even during a relogin";
    for (size_t index = 0; index < sent.size(); ++index) EXPECT_EQ(sent[index].iSeq, index + 1);
}

TCSPackage HelloEnvelope() {
    return wire::Decode<TCSPackage>(encodeRequest("", kHello.name).value());
}

TEST_F(DispatchTest, TheEnvelopeSaysWhoAsks) {
    TCSPackage expected{.eOpenPlatType = E_OPEN_PLAT_TYPE_QORV,
                        .eOSType = 1,
                        .sClientVer = "1.0.1",
                        .sSig = std::string(1, '\0'),
                        .iMsgID = 1,
                        .sMsgBody = ""};
    EXPECT_EQ(HelloEnvelope(), expected);

    LoginIdentity::Instance().SetLoginRsp({.uUin = 4'000'000'000, .sOpenID = "open"});
    LoginIdentity::Instance().SetZoneListRsp({.iNewestZone = 12});
    expected.uUin = 4'000'000'000;
    expected.sOpenID = "open";
    expected.iZoneID = 12;
    EXPECT_EQ(HelloEnvelope(), expected);

    const std::tuple<Channel, SubChannel, int> platforms[] = {
        {Channel::Global, SubChannel::eGuest, 0},
        {Channel::Global, SubChannel::eGooglePlay, 49},
        {Channel::China, SubChannel::eFacebook, 6},
    };
    for (const auto& [channel, subChannel, platform] : platforms) {
        ChannelState::Instance().s_channel = channel;
        ChannelState::Instance().s_subChannel = subChannel;
        EXPECT_EQ(HelloEnvelope().eOpenPlatType, platform);
    }
    EXPECT_FALSE(encodeRequest("", "E_SVR_MSG_ID_ANTI_AUTHENTICATION"));
}

TEST_F(DispatchTest, APickedZoneHoldsUntilTheNextZoneList) {
    LoginIdentity& identity = LoginIdentity::Instance();
    const TGetZoneListRsp zones{.iLastZone = 3, .iNewestZone = 12};
    identity.SetZoneListRsp(zones);
    EXPECT_EQ(identity.GetZoneId(), 3);
    identity.SetZoneId(7);
    identity.SetZoneId();
    EXPECT_EQ(HelloEnvelope().iZoneID, 7);
    identity.SetZoneListRsp(zones);
    EXPECT_EQ(identity.GetZoneId(), 3);
}

TEST_F(DispatchTest, GameEndpointsRotateAndFallBackOnTheLoginReply) {
    LoginIdentity& identity = LoginIdentity::Instance();
    identity.SetLoginRsp({.stServerInfo = TServerInfo{.iPort = 9}});
    EXPECT_EQ(identity.NextEnterGamePoint().iPort, 9);

    const TZoneInfo zone{.reptEndpoint = {{.iPort = 1}, {.iPort = 2}, {.iPort = 3}}};
    identity.SetZoneListRsp({.reptGroupList = {{.reptZoneInfo = {zone}}}});
    for (const int port : {1, 2, 3, 1}) EXPECT_EQ(identity.NextEnterGamePoint().iPort, port);
    identity.SetZoneListRsp({.reptGroupList = {{}}});
    EXPECT_EQ(identity.NextEnterGamePoint().iPort, 2);
}

TEST_F(DispatchTest, AWorkingEndpointJoinsTheRotationOnceAndIsCachedForADay) {
    RoDurir::IpPollManager& endpoints = RoDurir::IpPollManager::Instance();
    endpoints.Init({"host", 1}, {}, true);
    EXPECT_TRUE(endpoints.GetNextIpPort().IsNone());
    for (const char* ip : {"a", "b", "b"}) endpoints.SetIpPortConnectSuccess({ip, 1});
    for (const char* ip : {"b", "a", "b"}) EXPECT_EQ(endpoints.GetNextIpPort().ip, ip);

    endpoints.SaveIpPortToCache({"a", 1});
    clock->Advance(86'000);
    endpoints.SaveIpPortToCache({"a", 1});
    EXPECT_EQ(endpoints.GetCacheMatchIpPort().ip, "a");
    clock->Advance(400);
    EXPECT_TRUE(endpoints.GetCacheMatchIpPort().IsNone());
}

TEST_F(DispatchTest, EveryReturnCodeHasAText) {
    for (int code = 1; code <= E_SVR_RET_HPMAX_UNCHANGE; ++code) {
        if (!IsListed(static_cast<E_SVR_RET>(code))) continue;
        EXPECT_THAT(ProtoErrorTip::GetErrorText(code),
                    testing::Not(testing::EndsWith("错误码未配置")));
    }
    EXPECT_EQ(ProtoErrorTip::GetErrorText(123), "123错误码未配置");
}

}  // namespace
