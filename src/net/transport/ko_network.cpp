/*
 * Drives the connection from the main thread, one frame at a time: it opens a requested
 * connection, checks the connect deadline, takes over decoded messages, runs them and then checks
 * for silence. The monitor stays for the life of the service, while each request brings a new
 * connection and each opening a new decoder. `socketID` grows with each attempt, so that relayed
 * calls which arrive late can be told from those of the present one.
 */
#include "net/transport/ko_network.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "core/env/version_info.h"
#include "core/fsm/visual_fsm.h"
#include "core/threads/main_thread.h"
#include "engine/device/device.h"
#include "engine/loop/time.h"
#include "net/net_links.h"

namespace RoDurir {
namespace {

constexpr float kConnectTimeOutSeconds = 6;
constexpr double kReachabilityCheckSeconds = 6;
constexpr double kSilenceLimitSeconds = 90;

double RealSeconds() {
    return Time::RealClock()->Monotonic();
}

bool IsDebugBuild() {
    return VuzavErizevo::VersionInfo::BuildMode() == "debug";
}

}  // namespace

void KoNetwork::OnCreated() {
    KoBehaviour::OnCreated();
    using main_thread::Relay;
    ConnectionMonitor::Relays relays{
        .stateChanged = Relay<EConnectState>({this, &KoNetwork::NotifyState}),
        .ready = Relay<int>({this, &KoNetwork::OnReady}),
        .firstBytes = Relay<int>({this, &KoNetwork::SaveCacheIpPort}),
        .speedChanged = Relay<int>({this, [this](int time) { SpeedMsgCallBack(time); }}),
    };
    // Must exist before `Init`, which hands it to the connection.
    monitor = std::make_shared<ConnectionMonitor>(Time::RealClock(), std::move(relays));
    Init();
    netFSM = VisualFSM::StartFSM<EConnectState>("net_state_machine");
    // Later than the quit hooks, one of which sends a last request.
    boot::AtShutdown(boot::Stage::JoinThreads, Delegate<>(this, &KoNetwork::Exit));
}

void KoNetwork::OnFrame() {
    // The request stays pending until the state machine has loaded, so its first states are not
    // lost on it.
    if (requestOpenConnect && netFSM && netFSM->Loaded()) OpenConnection();
    CheckConnectTimeOut();
    if (!Error() && IsConnected()) {
        if (unlockTime && RealSeconds() > *unlockTime) UnlockMsgProcess();
        FetchMessages();
        HandleMessageQueue();
        CheckHealth();
    }
    monitor->ReportSlowReply();
}

void KoNetwork::OnDestroyed() {
    // Exit also runs as a shutdown step, and is skipped here while the state still says so.
    if (ConnectState() != EConnectState::Exit) Exit();
    KoBehaviour::OnDestroyed();
}

void KoNetwork::RequestConnect() {
    connection->Close();
    decoder.reset();
    // The new connection is made now and not at the opening, because a closed one drops what is
    // sent while an idle one queues it.
    Init();
    // While the error stands, the monitor only logs the progress of an attempt and does not change
    // its state.
    monitor->ClearError();
    requestOpenConnect = true;
}

void KoNetwork::Close() {
    retrying = false;
    // A close outlasts a reconnect asked for in the same frame, or a logout would reopen it.
    requestOpenConnect = false;
    connection->Close();
    decoder.reset();
    logging::Info("KoNetwork Socket Connect Close");
}

void KoNetwork::SetRecvTimeOut(std::chrono::milliseconds timeOut) {
    recvTimeOut = std::max(timeOut, SocketConnection::kDefaultReceiveTimeOut);
    connection->SetReceiveTimeOut(recvTimeOut);
}

void KoNetwork::LockMsgProcess(float timeOutSeconds) {
    msgLocked = true;
    // A new lock replaces the time-out of an earlier one, even when it has none itself.
    unlockTime.reset();
    if (timeOutSeconds > 0) unlockTime = RealSeconds() + timeOutSeconds;
}

void KoNetwork::UnlockMsgProcess() {
    msgLocked = false;
    unlockTime.reset();
}

void KoNetwork::AddParsedMsg(int32_t msgID, std::any message) {
    // Without a decoder, between a close and the next opening, the message is dropped. Otherwise
    // it goes through the same queue as received ones and counts as a sign of life for the silence
    // limit.
    if (decoder && message.has_value()) decoder->AddToMsgQueue({msgID, std::move(message)});
}

void KoNetwork::SetHeld(bool value) {
    held = value;
    connection->SetHeld(value);
}

void KoNetwork::Init() {
    connection = std::make_shared<SocketConnection>(monitor);
    // The settings are kept here because each new connection starts without them.
    connection->SetReceiveTimeOut(recvTimeOut);
    connection->SetHeld(held);
    connectDeadline.reset();
}

void KoNetwork::OpenConnection() {
    requestOpenConnect = false;
    monitor->SetState(EConnectState::ENotConnected);
    decoder = CreateDecoder();
    if (!decoder) return logging::Error("[Error]CreateDecoder is NULL");

    // Both limits count from the opening, or a long pause before it would look like silence.
    lastMsgTime = lastReachabilityCheck = RealSeconds();
    connectDeadline = Time::UnscaledNow() + kConnectTimeOutSeconds;
    // Before `ConnectServer`, whose thread may report at once and needs the monitor to know this
    // id and decoder.
    monitor->BeginAttempt(++socketID, decoder);
    const IpPort endpoint = InitConnectIpPort();
    connection->ConnectServer(endpoint.ip, endpoint.port, socketID);
}

IpPort KoNetwork::InitConnectIpPort() {
    IpPollManager& endpoints = IpPollManager::Instance();
    // `exchange` marks the attempt whatever is chosen. The first attempt finds false and takes the
    // host; a second one, with nothing received and no `Close` between, finds true and takes the
    // next entry of the poll list. With an empty list it is the host again.
    if (!std::exchange(retrying, true) || !endpoints.HasPollList()) {
        const IpPort& host = endpoints.GetHost();
        if (IsDebugBuild()) {
            logging::Info("********************connect by HostUrl ={} {}********************",
                          host.ip, host.port);
        }
        return host;
    }

    IpPort next = endpoints.GetNextIpPort();
    // An entry with only an address or only a port is cleared entirely. The connector then fails
    // on the empty host.
    if (next.IsNone()) {
        logging::Info("KoNetWork InitConnectIpPort GetNextIpPort is null");
        next = {};
    }
    if (IsDebugBuild()) {
        net_links::ShowCommonTip(Format("正在IP轮询：{0}:{1}", next.ip, next.port));
        logging::Info("********************connect by poll IpPort ={} {}********************",
                      next.ip, next.port);
    }
    return next;
}

void KoNetwork::CheckConnectTimeOut() {
    if (!connectDeadline || Time::UnscaledNow() < *connectDeadline) return;
    connectDeadline.reset();
    // The deadline is not cancelled on success, so it may pass on an open or closed connection,
    // where it means nothing.
    if (ConnectionStatus().phase != SocketConnection::Phase::Connecting) return;
    logging::Warning("onConnectTimeoutCallback:Time Out");
    monitor->onError("Connected timeOut", socketID);
}

void KoNetwork::FetchMessages() {
    for (DecoderData& entry : decoder->FetchAllMsgQueue()) {
        msgQueue.push_back(std::move(entry));
        // Moves only when a message was taken over; bytes that do not yet make a frame do not
        // count here.
        lastMsgTime = RealSeconds();
    }
}

void KoNetwork::HandleMessageQueue() {
    bool ranOne = false;
    for (size_t index = 0; index < msgQueue.size();) {
        // With ids 5, 9, 7 queued and 9 listed, this frame runs 5 and 9, and 7 waits. When
        // processing is locked, only 9 runs. A listed message that comes first also uses up the
        // frame's turn for unlisted ones.
        if ((ranOne || msgLocked) && !unlockList.contains(msgQueue[index].msgID)) {
            ++index;
            continue;
        }
        const std::any message = std::move(msgQueue[index].msg);
        // Removed before it runs, so a message that throws is not run again. The next one moves
        // into the same index, which is why the index stands still.
        msgQueue.erase(msgQueue.begin() + static_cast<ptrdiff_t>(index));
        ranOne = true;
        try {
            ExcuteMsg(message);
        } catch (const std::exception& error) {
            logging::Error("HandleMessageQueue error:{}", error.what());
        }
    }
}

void KoNetwork::CheckHealth() {
    // The message that just ran may have closed the connection, or asked for another.
    if (!IsConnected()) return;

    const double now = RealSeconds();
    // The monitor stamps `EndTestTime` by the same real clock, so received bytes put the
    // reachability check off.
    lastReachabilityCheck = std::max(lastReachabilityCheck, GetTraffic().EndTestTime);
    if (now - lastReachabilityCheck > kReachabilityCheckSeconds) {
        lastReachabilityCheck = now;
        if (!Device::Instance().networkReachable) return FailAndClose("没有连接网络。");
    }
    if (now - lastMsgTime > kSilenceLimitSeconds) FailAndClose("网络异常，消息超时，请重试。");
}

void KoNetwork::FailAndClose(std::string_view description) {
    // The error comes first, so the notifier hears ERROR and then the ENotConnected of the close.
    // The error flag outlasts the close.
    monitor->onError(description, socketID);
    Close();
}

void KoNetwork::Exit() {
    Close();
    // After the close, which reports ENotConnected.
    monitor->SetState(EConnectState::Exit);
}

void KoNetwork::NotifyState(EConnectState state) {
    if (netFSM) netFSM->CrossFadeTriggerState(state);
    if (netStateNotifyer) netStateNotifyer->NotifyState(state);
}

void KoNetwork::OnReady(int readySocketID) {
    // The call was relayed, and a newer attempt may have begun since; its status would give the
    // wrong address.
    if (readySocketID == socketID) {
        const SocketConnection::Status status = ConnectionStatus();
        IpPollManager::Instance().SetCurrConnectIpPort({status.reachedIp, status.reachedPort});
    }
    ConnectReadyRaise();
}

void KoNetwork::SaveCacheIpPort(int heardSocketID) {
    if (heardSocketID != socketID) return;
    // The server has answered, so the next attempt starts at the configured host again.
    retrying = false;
    if (ConnectState() != EConnectState::EConnected) return;
    IpPollManager& endpoints = IpPollManager::Instance();
    // Stored by `OnReady`, which is relayed before the first bytes of the same attempt.
    const IpPort reached = endpoints.GetConnSuccess();
    endpoints.SaveIpPortToCache(reached);
    endpoints.SetIpPortConnectSuccess(reached);
}

}  // namespace RoDurir
