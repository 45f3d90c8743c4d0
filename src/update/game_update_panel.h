#pragma once

#include <cstdint>
#include <string>

#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_base.h"

class ProgressLabelEvent;
class Text;
class UiRect;

/// The update window's view: a title on a progress bar, a tips line with running dots, and the
/// speed while a download runs. It hears no notifications: the chain's steps write the progress
/// record below, and the view reads it twice a second.
class GameUpdatePanel final : public CPanelBase {
public:
    enum class STATE : int32_t {
        NONE = 0,
        DOWNLAOD = 1,  // downloading
        PATCH = 2,
        CHECK_CRC = 3,
        SETUP = 4,  // installing
        UNZIP = 5,
        RELOAD = 6,
        REINIT = 7,
    };

    /// The progress record, shared by every step and kept for the run.
    struct Progress {
        STATE State = STATE::NONE;
        int DownloadedBytes = 0;
        int TotalBytes = 0;
        int Net_Speed = -1;  // KB a second; below 0 none is known
        std::string TitleStr;
        std::string TipsStr;
    };
    static Progress& Record();

    static void SeTitleInfo(const std::string& titleStr, const std::string& tipsStr);
    static void SetProgressInfo(STATE state, int downloaded, int total, int speed);
    /// "   ", ".  ", ".. " or "...".
    static std::string getDotTick(int timesCount);
    /// The tips line and the speed line of one refresh.
    static std::string TipsLine(const Progress& progress, int timesCount);
    static std::string SpeedLine(const Progress& progress);

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnFrame() override;
    void SwitchLanguage() override {}

    void SetShowProgress(bool bShow);
    void SetHide();
    void ShowProgress();
    void SendHeartBeat();

    static constexpr float kFirstRefresh = 0.1f;  // s after opening
    static constexpr float kRefreshPeriod = 0.5f;
    static constexpr float kFirstHeartBeat = 10;
    static constexpr float kHeartBeatPeriod = 20;

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    Ref<ProgressLabelEvent> loadingProgress;
    Ref<Text> TipsText;
    Ref<Text> netWork_Speed;
    Ref<SceneObject> trans_Content;
    int timesCount = 0;

    bool opened = false;
    float nextRefresh = 0;  // s of unscaled time since the opening
    float nextHeartBeat = 0;
    float openTime = 0;
};

/// The update window's control. Making it starts the update chain.
class DataTableUpdate_Control final : public CControlBase {
public:
    DataTableUpdate_Control();
};
