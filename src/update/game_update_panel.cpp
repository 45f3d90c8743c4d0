/*
 * Draws the update window from one shared progress record: SetProgressInfo and SeTitleInfo write
 * it, and the open window polls it and turns it into a bar value, a tips line and a speed line.
 * The two writers touch no widget, so a step can report progress while no window exists. OnOpen
 * sets two deadlines that OnFrame compares with unscaled time, so polling and heartbeats run only
 * between OnOpen and OnClose. Making the window's control starts the update chain in
 * UpdateController.
 */
#include "update/game_update_panel.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "config/data_table_mgr.h"
#include "core/env/build.h"
#include "engine/loop/time.h"
#include "engine/ui/text/text.h"
#include "net/heartbeat_mgr.h"
#include "net/net_work_mgr.h"
#include "ui/widgets/common/progress_event.h"
#include "update/update_controller.h"

REGISTER_COMPONENT(GameUpdatePanel);
REGISTER_CONTROL(DataTableUpdate_Control);

namespace {

using STATE = GameUpdatePanel::STATE;

constexpr int kDownloadingText = 200017;
constexpr int kSpeedText = 200023;
constexpr float kMiB = 1048576;

/// The common text that leads the tips line in each state, where one does.
int StateText(STATE state) {
    // NONE and REINIT fall to 0, which is never looked up as a text: TipsLine answers for those
    // two states itself.
    switch (state) {
        case STATE::DOWNLAOD: return kDownloadingText;
        case STATE::PATCH: return 200018;
        case STATE::CHECK_CRC: return 200019;
        case STATE::SETUP: return 200020;
        case STATE::UNZIP: return 200021;
        case STATE::RELOAD: return 200022;
        default: return 0;
    }
}

// The total alone picks the precision, so both figures keep one form through a download: 5.5 of 50
// MiB reads "5MB/50MB", as the casts cut the fraction off, and 0 of 5 MiB reads "0.1MB/5.0MB" by
// the floor of 0.1.
std::string Sizes(int downloaded, int total) {
    const float d = std::max(static_cast<float>(downloaded) / kMiB, 0.1f);
    const float t = static_cast<float>(total) / kMiB;
    if (t > 10) return Format("{0}MB/{1}MB", static_cast<int>(d), static_cast<int>(t));
    if (t > 1) return Format("{0:F1}MB/{1:F1}MB", d, t);
    return Format("{0:F2}MB/{1:F2}MB", d, t);
}

}  // namespace

GameUpdatePanel::Progress& GameUpdatePanel::Record() {
    return PerBoot<Progress>();
}

void GameUpdatePanel::SeTitleInfo(const std::string& titleStr, const std::string& tipsStr) {
    Record().TitleStr = titleStr;
    Record().TipsStr = tipsStr;
}

void GameUpdatePanel::SetProgressInfo(STATE state, int downloaded, int total, int speed) {
    Progress& record = Record();
    record.State = state;
    record.DownloadedBytes = downloaded;
    record.TotalBytes = total;
    record.Net_Speed = speed;
    logging::Info("GameUpdatePanel SetProgressInfo:{},_TotalBytes:{},_net_Speed:{}", downloaded,
                  total, speed);
}

std::string GameUpdatePanel::getDotTick(int timesCount) {
    constexpr const char* kDots[] = {"   ", ".  ", ".. ", "..."};
    // The second modulo brings a negative count into range: -1 gives -1, then 3, which is "...".
    // The four texts are equally long, so the line keeps its length.
    return kDots[((timesCount % 4) + 4) % 4];
}

std::string GameUpdatePanel::TipsLine(const Progress& progress, int timesCount) {
    const std::string dots = getDotTick(timesCount);
    switch (progress.State) {
        case STATE::NONE: return dots;
        case STATE::DOWNLAOD:
            return CommonText(kDownloadingText) + " " +
                   Sizes(progress.DownloadedBytes, progress.TotalBytes) + dots;
        case STATE::PATCH:
        case STATE::CHECK_CRC:
        case STATE::SETUP:
        case STATE::UNZIP:
        case STATE::RELOAD: return CommonText(StateText(progress.State)) + dots;
        // REINIT lands here and shows the stored tips without dots.
        default: return progress.TipsStr;
    }
}

std::string GameUpdatePanel::SpeedLine(const Progress& progress) {
    if (progress.State != STATE::DOWNLAOD || progress.Net_Speed < 0) return "";
    // The speed comes in KB: 1536 reads "1.5MB/s", while 1024 itself still reads "1024KB/s".
    const std::string speed =
        progress.Net_Speed > 1024
            ? Format("{0:F1}", static_cast<float>(progress.Net_Speed) / 1024) + "MB/s"
            : Format("{0}", progress.Net_Speed) + "KB/s";
    return CommonText(kSpeedText) + speed;
}

void GameUpdatePanel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("loadingProgress", loadingProgress)("TipsText", TipsText);
    fields("netWork_Speed", netWork_Speed)("trans_Content", trans_Content);
}

void GameUpdatePanel::OnCreated() {
    CPanelBase::OnCreated();
    if (RoDurir::Build::govVersion()) SetHide();
    // The window may be made while a step is already running, so the record decides whether the
    // bar starts visible.
    SetShowProgress(Record().State != STATE::NONE);
}

void GameUpdatePanel::SetShowProgress(bool bShow) {
    // ShowProgress calls this at each refresh; the comparison leaves the node alone unless its
    // visibility changes.
    if (loadingProgress && loadingProgress->Node()->ActiveSelf() != bShow) {
        loadingProgress->Node()->SetActive(bShow);
    }
}

void GameUpdatePanel::SetHide() {
    // A widget that is not bound gives an empty Ref, which the loop skips.
    for (const Ref<SceneObject>& part :
         {TipsText ? TipsText->Node() : Ref<SceneObject>(),
          netWork_Speed ? netWork_Speed->Node() : Ref<SceneObject>(), trans_Content,
          loadingProgress ? loadingProgress->Node() : Ref<SceneObject>()}) {
        if (part) part->SetActive(false);
    }
}

void GameUpdatePanel::OnOpen() {
    CPanelBase::OnOpen();
    if (loadingProgress) loadingProgress->SetText(Record().TitleStr);
    if (TipsText) TipsText->SetText(Record().TipsStr);
    opened = true;
    openTime = Time::UnscaledNow();
    nextRefresh = kFirstRefresh;
    nextHeartBeat = kFirstHeartBeat;
}

void GameUpdatePanel::OnClose() {
    CPanelBase::OnClose();
    opened = false;
}

void GameUpdatePanel::OnFrame() {
    if (!opened) return;
    // The two repeating calls of the open window, on the engine's unscaled clock.
    const float since = Time::UnscaledNow() - openTime;
    if (since >= nextRefresh) {
        // The deadline moves by a whole period from the last deadline, not from now, so late
        // frames add no drift: 0.1, 0.6, 1.1 s. After a long stall the missed refreshes run one a
        // frame.
        nextRefresh += kRefreshPeriod;
        ShowProgress();
    }
    if (since >= nextHeartBeat) {
        nextHeartBeat += kHeartBeatPeriod;
        SendHeartBeat();
    }
}

void GameUpdatePanel::ShowProgress() {
    const Progress& record = Record();
    if (loadingProgress) loadingProgress->SetText(record.TitleStr);
    if (TipsText) TipsText->SetText(record.TipsStr);
    SetShowProgress(record.State != STATE::NONE);
    if (timesCount < 0) return;
    if (loadingProgress) {
        // A total below 1 gives an empty bar instead of a division by zero; 3 of 12 MiB gives
        // 0.25.
        loadingProgress->SetValue(record.TotalBytes >= 1
                                      ? static_cast<float>(record.DownloadedBytes) /
                                            static_cast<float>(record.TotalBytes)
                                      : 0);
    }
    // Replaces the stored tips set above in the same call, so those stay visible only where
    // TipsLine returns them.
    if (TipsText) TipsText->SetText(TipsLine(record, timesCount));
    if (netWork_Speed) netWork_Speed->SetText(SpeedLine(record));
    ++timesCount;
}

void GameUpdatePanel::SendHeartBeat() {
    // Without a connection this turn is skipped, and the next try comes a full period later.
    if (NetWorkMgr::IsConnected()) HeartbeatMgr::getInstance()->sendPack();
}

DataTableUpdate_Control::DataTableUpdate_Control() {
    SetControlerName("DataTableUpdate_Control");
    UpdateController::getInstance().startPkgUpdate();
}
