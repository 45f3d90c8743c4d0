/*
 * Runs the update steps before login as a chain: package, data tables, resources, then the login
 * window. Each step that is not skipped starts a timer and hands its callbacks to a CheckVersion
 * function, which stores them in that step's manager and sends the request. The "got" callback
 * stops the timer, and the completion callback starts the next step whatever its result. A timeout
 * closes the connection and offers a retry of the same step, while a successful reconnection
 * restarts a step chosen by isPkgUpdate.
 */
#include "update/update_controller.h"

#include "actions/node.h"
#include "base/log.h"
#include "config/data_table_mgr.h"
#include "core/env/build.h"
#include "core/env/update_config.h"
#include "login/sdk/sdk_manager.h"
#include "net/net_work_mgr.h"
#include "net/network_state_handler.h"
#include "ui/frame/windows/app_panel.h"
#include "update/data_table_update.h"
#include "update/game_update_panel.h"
#include "update/package_update.h"
#include "update/resource_update.h"

namespace {

// These numbers are text ids, resolved through CommonText where they are shown.
constexpr int kTimeOutTitle = 800030;
constexpr int kTimeOutContent = 1700128;
constexpr int kUpdateTips = 200017;
constexpr int kPkgTitle = 200030;
constexpr int kDataTableTitle = 200029;
constexpr int kResTitle = 200031;

constexpr char kEventType[] = "10001";
constexpr char kPkgChangedEvent[] = "1004";
constexpr char kDataTableChangedEvent[] = "1005";
constexpr char kResChangedEvent[] = "1006";

/// The desktop is always on its local network, as a phone on its wireless one.
constexpr char kReachability[] = "ReachableViaLocalAreaNetwork";

void Report(const char* eventId) {
    SDKManager::Instance().CustomEventReport(eventId, kEventType, "");
}

// The result may be empty, so callers test it before use.
Ref<WGame::NetWork::NetworkStateHandler> Handler() {
    return NetWorkMgr::GetNetStateHandler();
}

}  // namespace

// Each step has a timer node of its own, because stopping a timer unschedules everything on its
// node.
UpdateController::UpdateController()
    : pkgUpdateTimer(New<ZiDadiva::CCNode>()),
      dataTableUpdateTimer(New<ZiDadiva::CCNode>()),
      resUpdateTimer(New<ZiDadiva::CCNode>()) {}

void UpdateController::startPkgUpdate() {
    // Connecting and registering come before the skip test, so they happen even when all updates
    // are skipped; gotoLoginStage then takes the registration back.
    NetWorkMgr::ConnectedToServer(true, false);
    registerReconnection();
    if (UpdateConfig::skipAllUpdate()) {
        logging::Info("UpdateController startPkgUpdate skipAllUpdate networkstatus:{}",
                      kReachability);
        gotoLoginStage();
        return;
    }
    logging::Info("UpdateController startPkgUpdate networkstatus:{}", kReachability);
    isPkgUpdate = true;
    // The timer starts before the request, so that a reply arriving during the call already finds
    // it running and can stop it.
    startPkgUpdateTimer();
    CheckVersion::CheckPackageUpdate({this, &UpdateController::onPkgUpdateOver},
                                     {this, &UpdateController::onPkgUpdateMsgGot});
}

void UpdateController::startDataTableUpdate() {
    logging::Info("UpdateController startDataTableUpdate networkstatus:{}", kReachability);
    // Skipping the data tables leads straight to login, so the resource step does not run either.
    if (UpdateConfig::skipDataTableUpdate()) {
        gotoLoginStage();
        return;
    }
    // The connection made by the package step is normally still there; a new one is needed after
    // OnTimeOut has closed it. isPkgUpdate is left as it is, so after the package step a
    // reconnection during this one begins again at the package check.
    if (!NetWorkMgr::IsConnected()) {
        NetWorkMgr::ConnectedToServer(true, false);
        registerReconnection();
    }
    startDataTableUpdateTimer();
    CheckVersion::CheckDataTableUpdate({this, &UpdateController::onDataTableUpdateComplete},
                                       {this, &UpdateController::onDataTableUpdateMSGot},
                                       {this, &UpdateController::onDataTableUpdateStartDownload});
}

void UpdateController::startResUpdate() {
    logging::Info("UpdateController startResUpdate networkstatus:{}", kReachability);
    // From here on NotifyConnectSuc repeats the resource step instead of going back to the package
    // check.
    isPkgUpdate = false;
    if (UpdateConfig::skipResourceUpdate()) {
        gotoLoginStage();
        return;
    }
    if (!NetWorkMgr::IsConnected()) {
        NetWorkMgr::ConnectedToServer(true, false);
        registerReconnection();
    }
    startResUpdateTimer();
    CheckVersion::CheckResourceUpdate({this, &UpdateController::onResUpdateOver},
                                      {this, &UpdateController::onResUpdateMsgGot},
                                      RoDurir::Build::versionNumber());
}

// The common end of the chain, reached from a skip setting or from the finished resource step.
// Reconnections are no longer reported to this controller once login begins.
void UpdateController::gotoLoginStage() {
    isPkgUpdate = false;
    unRegisterReconnection();
    App_Panel::CloseWindow(WindowID_DataTableUpdate);
    App_Panel::ShowWindow(WindowID_Login);
}

void UpdateController::registerReconnection() {
    // Retries and reconnections run the start methods again, and the flag keeps them from
    // registering this controller twice.
    if (bRegistered) return;
    bRegistered = true;
    NetWorkMgr::RegisterReconnection(Ref<RoDurir::IReconnection>(this));
}

void UpdateController::unRegisterReconnection() {
    // Clearing the flag lets a later retry register again. The call is made without testing it, as
    // gotoLoginStage can come here unregistered.
    bRegistered = false;
    NetWorkMgr::UnRegisterReconnection(Ref<RoDurir::IReconnection>(this));
}

// Shared by the three timers, with retry naming the step to run again when the player answers the
// window. The socket is closed because the data table and resource steps connect and register anew
// only while IsConnected() is false.
void UpdateController::OnTimeOut(void (UpdateController::*retry)()) {
    unRegisterReconnection();
    NetWorkMgr::CloseSocketConnect();
    App_Panel::ShowPopWindowUI(CommonText(kTimeOutTitle), CommonText(kTimeOutContent),
                               {this, retry}, {});
}

void UpdateController::startPkgUpdateTimer() {
    pkgUpdateTimer->ScheduleOnce(
        {this, [this](float) { OnTimeOut(&UpdateController::onPkgUpdateTimeOutRetry); }},
        kPkgTimeOut);
}

void UpdateController::startDataTableUpdateTimer() {
    dataTableUpdateTimer->ScheduleOnce(
        {this, [this](float) { OnTimeOut(&UpdateController::onDataTableUpdateTimeOutRetry); }},
        kDataTableTimeOut);
}

void UpdateController::startResUpdateTimer() {
    resUpdateTimer->ScheduleOnce(
        {this, [this](float) { OnTimeOut(&UpdateController::onResUpdateTimeOutRetry); }},
        kResTimeOut);
}

void UpdateController::stopPkgUpdateTimer() {
    pkgUpdateTimer->UnscheduleAllSelectors();
}

void UpdateController::stopDataTableUpdateTimer() {
    dataTableUpdateTimer->UnscheduleAllSelectors();
}

void UpdateController::stopResUpdateTimer() {
    resUpdateTimer->UnscheduleAllSelectors();
}

void UpdateController::onPkgUpdateMsgGot(bool /*got*/) {
    logging::Info("UpdateController onPkgUpdateMsgGot");
    // The time limit covers only the wait for this callback; what the manager does afterwards,
    // such as a download, is not timed here.
    stopPkgUpdateTimer();
}

void UpdateController::onDataTableUpdateMSGot(bool bChange) {
    // The flag only selects the log text; the manager itself decides whether to download.
    if (bChange) {
        logging::Info("UpdateController onDataTableUpdateMSGot : need update");
    } else {
        logging::Info("UpdateController onDataTableUpdateMSGot : not need update");
    }
    stopDataTableUpdateTimer();
}

void UpdateController::onResUpdateMsgGot(bool /*got*/) {
    logging::Info("UpdateController onResUpdateMsgGot");
    stopResUpdateTimer();
}

void UpdateController::onPkgUpdateOver(bool pkgChanged) {
    logging::Info("UpdateController onPkgUpdateOver : {}", pkgChanged ? "True" : "False");
    // The event is reported before the next step starts, since with skip settings that call can
    // run through to the login window before it returns.
    if (pkgChanged) Report(kPkgChangedEvent);
    startDataTableUpdate();
}

void UpdateController::onDataTableUpdateComplete(bool bChange) {
    if (bChange) {
        Report(kDataTableChangedEvent);
        logging::Info("UpdateController onDataTableUpdateComplete successed!");
    } else {
        logging::Info("UpdateController onDataTableUpdateComplete failed!");
    }
    // The chain goes on for false as well, so a data table update without a change or without
    // success does not block login.
    startResUpdate();
}

void UpdateController::onResUpdateOver(bool resourceChanged) {
    logging::Info("UpdateController onResUpdateOver");
    if (resourceChanged) Report(kResChangedEvent);
    gotoLoginStage();
}

void UpdateController::onDataTableUpdateStartDownload() {
    logging::Info("UpdateController onDataTableUpdateStartDownload");
}

void UpdateController::onPkgUpdateTimeOutRetry() {
    startPkgUpdate();
}

void UpdateController::onDataTableUpdateTimeOutRetry() {
    startDataTableUpdate();
}

void UpdateController::onResUpdateTimeOutRetry() {
    startResUpdate();
}

void UpdateController::NotifyReplayStart() {
    // Keeps a package or resource timeout from closing the socket while the reconnection is under
    // way; the step that NotifyConnectSuc starts sets its timer afresh.
    stopPkgUpdateTimer();
    stopResUpdateTimer();
    logging::Info("UpdateController NotifyReplayStart");
}

void UpdateController::NotifyConnectSuc() {
    logging::Info("UpdateController NotifyConnectSuc");
    // The flag is true from the package step until the resource step begins or login is reached.
    if (isPkgUpdate) {
        startPkgUpdate();
    } else {
        startResUpdate();
    }
    if (const auto handler = Handler()) handler->Reset();
}

void UpdateController::NotifyReplayLoginSuc() {
    logging::Info("UpdateController NotifyReplayLoginSuc");
}

namespace DelegateFun {
namespace {

// Holds one value, so TempEnableReconnect and RebackEnableReconnect must be called in pairs and
// not nested: a second TempEnableReconnect would save the temporary setting over the original one.
bool _saveEnableReconnect = false;

}  // namespace

void TempEnableReconnect(bool b) {
    if (const auto handler = Handler()) {
        _saveEnableReconnect = handler->EnableReconnect();
        handler->SetEnableReconnect(b);
    }
}

void RebackEnableReconnect() {
    if (const auto handler = Handler()) handler->SetEnableReconnect(_saveEnableReconnect);
}

bool IsReConnect() {
    const auto handler = Handler();
    // Without a handler the answer is false.
    return handler && handler->IsReconnect();
}

bool CheckUpdateAble() {
    return true;
}

// Empty on purpose of use: the package and resource managers receive the first two as
// OnStartDownload, so a download start has no effect on this side.
void LoginOutPkgUpdate() {}
void LoginOutResUpdate() {}
void LoginOutDataTableUpdate() {}

}  // namespace DelegateFun

namespace CheckVersion {

void CheckPackageUpdate(const Delegate<void(bool)>& complete, const Delegate<void(bool)>& got) {
    logging::Info("[CheckPackageUpdate]");
    GameUpdatePanel::SeTitleInfo(CommonText(kPkgTitle), CommonText(kUpdateTips));
    auto& manager = GameUpdate::PackageUpdateManager::Instance();
    // The manager is a singleton that keeps its delegates, so each check replaces those of the
    // last one, and does so before the request can bring a reply.
    manager.OnComplete = complete;
    manager.OnGetMssage = got;
    manager.OnStartDownload = Delegate<>::Unowned(&DelegateFun::LoginOutPkgUpdate);
    manager.send_PKG_DOWNLOAD_Req();
}

void CheckDataTableUpdate(const Delegate<void(bool)>& complete, const Delegate<void(bool)>& got,
                          const Delegate<>& startDownload) {
    logging::Info("[CheckDataTableUpdate]");
    GameUpdatePanel::SeTitleInfo(CommonText(kDataTableTitle), CommonText(kUpdateTips));
    auto& manager = DataTableUpdateManager::Instance();
    manager.OnComplete = complete;
    manager.OnGotMsgRsp = got;
    // Unlike the other two checks, this one passes the start of a download on to the caller's
    // delegate.
    manager.OnStartDownload = startDownload;
    manager.send_B_FILE_Req();
}

void CheckResourceUpdate(const Delegate<void(bool)>& complete, const Delegate<void(bool)>& got,
                         int versionNumber) {
    GameUpdatePanel::SeTitleInfo(CommonText(kResTitle), CommonText(kUpdateTips));
    logging::Info("[CheckResourceUpdate]");
    auto& manager = GameUpdate::ResourceUpdateManager::Instance();
    // Must precede the request. The manager keeps the number divided by 100000: 100200300 becomes
    // 1002, the key of version 1.2.
    manager.SetVersionNumber(versionNumber);
    manager.OnComplete = complete;
    manager.OnGetMssage = got;
    manager.OnStartDownload = Delegate<>::Unowned(&DelegateFun::LoginOutResUpdate);
    manager.send_RES_DOWNLOAD_Req();
}

}  // namespace CheckVersion
