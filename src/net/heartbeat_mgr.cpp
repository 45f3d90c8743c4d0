/*
 * Sends a hello at intervals while the heartbeat runs for a logged-in player, and turns each
 * successful reply into the round trip that the next hello reports. The frame callback decides
 * when to send, and the reply handler only updates the stored figure, so a lost or refused reply
 * leaves the previous one in use. Replies reach the first instance created in a boot, the same one
 * that getInstance returns.
 */
#include "net/heartbeat_mgr.h"

#include "base/log.h"
#include "base/numbers.h"
#include "core/timing/date_time.h"
#include "engine/loop/time.h"
#include "net/login_flags.h"
#include "net/proto_controller.h"
#include "net/protocol/router/router.h"

REGISTER_COMPONENT(HeartbeatMgr);

namespace {

constexpr int64_t kSecondsFromYearOneTo1970 = 62'135'596'800;

/// The server expects the local clock counted from the year 1.
int64_t EchoMilliseconds() {
    // Both terms in the brackets are seconds. At Unix time 0 in a zone of +28,800 seconds the
    // result is 62,135,625,600,000.
    return Time::UnixMilliseconds() + (kSecondsFromYearOneTo1970 + Time::ZoneOffset()) * 1000;
}

}  // namespace

Ref<HeartbeatMgr> HeartbeatMgr::getInstance() {
    return PerBoot<Ref<HeartbeatMgr>>();
}

void HeartbeatMgr::OnCreated() {
    if (!getInstance()) {
        PerBoot<Ref<HeartbeatMgr>>() = this;
        ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_HELLO, {this, &HeartbeatMgr::OnHello});
    }
    // Until a reply has been measured, hellos report this placeholder, the millisecond part of the
    // clock, 0 to 999.
    lastRttMs = Time::UnixMilliseconds() % 1000;
}

void HeartbeatMgr::OnFrame() {
    const LoginFlags& login = LoginFlags::Instance();
    if (!running || !login.IsLogined) return;
    const int64_t now = Time::UnixSeconds();
    // A clock that is set back would otherwise silence the heartbeat until it has caught up.
    if (static_cast<float>(std::abs(now - LastSendTime)) <= interval) return;
    // Stamped even when a relogin suppresses the hello, so the skipped turn is not made up
    // afterwards: the next one waits a full interval.
    LastSendTime = now;
    if (!login.IsReconnLogining) sendPack();
}

void HeartbeatMgr::startHeartbeat() {
    logging::Info("Heartbeat:startHeartbeat");
    running = true;
}

void HeartbeatMgr::stopHeartbeat() {
    logging::Info("Heartbeat:stopHeartbeat");
    running = false;
}

void HeartbeatMgr::setInterval(float seconds, std::string_view reason) {
    logging::Info("Heartbeat:更新心跳间隔为：{}，原因：{}", seconds, reason);
    interval = seconds;
}

void HeartbeatMgr::sendPack() {
    ProtoController::sendMsg(
        msg::E_SVR_MSG_ID_HELLO,
        {.iSeq = ++nIndex_hello, .lRTT = lastRttMs, .lEchoMS = EchoMilliseconds()});
    logging::Info("Heartbeat:sendPack:{},time:{}", nIndex_hello, DateTime::Now().ToString());
}

void HeartbeatMgr::OnHello(const RouterClient::THelloRsp& reply) {
    logging::Info("Heartbeat:recvPack:{},time:{}", reply.iSeq, DateTime::Now().ToString());
    // The round trip is the present echo time less the one in the reply: 5,080 against 5,000
    // stores 80.
    if (running && LoginFlags::Instance().IsLogined && reply.iRet == 0) {
        lastRttMs = num::WrapSub(EchoMilliseconds(), reply.lEchoMS);
    }
}
