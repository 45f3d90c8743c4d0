/*
 * Holds the client's state of the advert prize wheel and runs the cooldown between spins. A panel
 * reply brings the pool, the draws made and the time of the day change, opens the panel and, the
 * first time, restores the cooldown from Preferences; a draw reply stores its result and then
 * tells the UI to spin. Cooldown marks are not clock times but readings of NextRefreshTime, the
 * seconds left to the day change, so mCrossDayTime has to be known before a mark can be compared.
 */
#include "features/shop/ad_turn_table_module.h"

#include <cstdlib>

#include "base/parse.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/shop_tables.h"
#include "config/schema/tuning.h"
#include "core/timing/time_util.h"
#include "core/timing/timer_service.h"
#include "engine/device/preferences.h"
#include "features/social/server_clock.h"
#include "net/login_flags.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

constexpr int kDrawsPerDayRow = 97;
constexpr int kCoolingSecondsRow = 314;
constexpr const char* kTimerKey = "AdTurnTableCooling";

// A missing row or a parameter that is not a number gives 0, which means no draws left or a
// cooldown of no length.
int GlobalNumber(int id) {
    const auto row = DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, id);
    return row ? parse::TryInt(row->sParam1).value_or(0) : 0;
}

}  // namespace

void MainUIAdTurnTableProxy::OnCreate() {
    using Self = MainUIAdTurnTableProxy;
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GGZP, {this, &Self::GGZPRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GGZP_PANEL, {this, &Self::GGZPPanelRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_KICKEDOUT, {this, &Self::OnKickOut});
}

void MainUIAdTurnTableProxy::SendTGGZPPanelReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GGZP_PANEL);
}

void MainUIAdTurnTableProxy::SendTGGZPReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GGZP, {.iFunctionVersion = 2});
}

// With a limit of 5 and 3 draws made, 2 are left; a count above the limit gives 0 and not a
// negative number.
int MainUIAdTurnTableProxy::GetLeftDrawCount() const {
    return std::max(GlobalNumber(kDrawsPerDayRow) - moduleData.mDrawCount, 0);
}

int64_t MainUIAdTurnTableProxy::NextRefreshTime() {
    if (!LoginFlags::Instance().IsLogined) return 0;
    const auto crossDay = static_cast<int32_t>(GetModule().moduleData.mCrossDayTime);
    // The delay shifts the server's time so that it can be set against the local Now().
    const DateTime change =
        TimeUtil::GetDataTimeByTimestamp(crossDay - ServerClock::DelaySeconds());
    return static_cast<int64_t>(TimeUtil::GetDateTimeSpan(change, DateTime::Now()).TotalSeconds());
}

// An sItem of 1|2001|5 gives 1 for part 0, 2001 for part 1 and 5 for part 2. A missing row, a
// missing part or a part that is not a number gives -1.
int MainUIAdTurnTableProxy::AwardPart(int id, size_t part) {
    const auto row = CDTMgr::Instance().DT_Advertising.GetItemByID(id);
    if (!row) return -1;
    const std::vector<std::string> parts = CDTMgr::SpliteStrToString(row->sItem, '|');
    return parts.size() > part ? parse::TryInt(parts[part]).value_or(-1) : -1;
}

std::vector<MainUIAdTurnTableProxy::Award> MainUIAdTurnTableProxy::PoolOf(int poolId) {
    std::vector<Award> pool;
    // -1 is what the pool ids hold until a reply sets them.
    if (poolId == -1) return pool;
    for (const auto& row : CDTMgr::Instance().DT_Advertising.GetAwardPoolByPoolId(poolId))
        pool.emplace_back(row);
    return pool;
}

void MainUIAdTurnTableProxy::InitLocalCooling() {
    TotalCoolingTime = GlobalNumber(kCoolingSecondsRow);
    EndCoolingTime =
        parse::TryLong(Preferences::Instance().GetString(kCoolingKey, "0")).value_or(0);
    IsCooling = EndCoolingTime >= 1 && NextRefreshTime() - EndCoolingTime < TotalCoolingTime;
    TryStartCoolingTimer();
}

void MainUIAdTurnTableProxy::TryStartCoolingTimer() {
    // The timing flag prevents a second registration under the same key.
    if (GetLeftDrawCount() < 1 || !IsCooling || timing) return;
    timing = true;
    Ko::Util::TimerUI::Register(kTimerKey, 1, 1,
                                {this, &MainUIAdTurnTableProxy::UpdateRedPointState},
                                Ko::Util::TimerService::kForever);
}

void MainUIAdTurnTableProxy::TryStopCoolingTimer() {
    if (!std::exchange(timing, false)) return;
    Ko::Util::TimerUI::Unregister(std::string(kTimerKey));
}

void MainUIAdTurnTableProxy::UpdateRedPointState() {
    // NextRefreshTime falls as time passes, so the mark minus the present reading is the time that
    // has run: a mark of 5000 and a reading of 4970 mean 30 seconds.
    if (EndCoolingTime - NextRefreshTime() < TotalCoolingTime) return;
    TryStopCoolingTimer();
    IsCooling = false;
    CUIFrame::SendNotification(NotifyStrings::MainUIAdTurnTableUI::UPDATE_REDPOINT);
}

void MainUIAdTurnTableProxy::GGZPRsp(const TGGZPRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) {
        // No spin follows, so the welfare window's buttons, held while the advert ran, come back.
        CUIFrame::SendNotification(NotifyStrings::MainUIAdTurnTableUI::NotifyUpdateBtnState, true);
        return;
    }
    // The whole result is stored before START_DRAW goes out, since its listeners read it through
    // the getters.
    moduleData.mCurPoolId = rsp.iCurPoolID;
    moduleData.mNextPoolId = rsp.iNextPoolID;
    moduleData.mAwardId = rsp.iAwardID;
    moduleData.mDrawCount = rsp.iDrawCount;
    moduleData.reptItemInfo =
        rsp.reptItemInfo.empty() ? std::nullopt : std::optional(rsp.reptItemInfo);
    CUIFrame::SendNotification(NotifyStrings::MainUIAdTurnTableUI::START_DRAW);
}

void MainUIAdTurnTableProxy::GGZPPanelRsp(const TGGZPPanelRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    moduleData.mCurPoolId = rsp.iCurPoolID;
    moduleData.mDrawCount = rsp.iDrawCount;
    moduleData.mCrossDayTime = rsp.lNextCrossDayTime;
    CUIFrame::SendNotification(NotifyStrings::MainUIAdTurnTableUI::OPEN_PANEL);
    // Restoring comes after the fields above are set, because it reads the draw count and, through
    // NextRefreshTime, the day change. Later replies leave the running cooldown alone.
    if (!isCoolingStateInit) {
        InitLocalCooling();
        isCoolingStateInit = true;
    }
}

void MainUIAdTurnTableProxy::OnKickOut(const TKickOutNotify&) {
    App_Panel::CloseWindow(WindowID_HarvestWindow);
}

REGISTER_MODULE(MainUIAdTurnTableProxy);
