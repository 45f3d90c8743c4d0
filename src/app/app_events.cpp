/*
 * Turns application and window events into signals, play-time counting and the steps taken at
 * quit. The window handlers only set or clear a flag; OnFrameEnd acts on it, so listeners hear
 * once per frame however many windows closed. Play time grows in memory and is flushed when the
 * application pauses or quits. The events and the quit flag are kept per boot, not per component.
 */
#include "app/app_events.h"

#include "base/format.h"
#include "base/log.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/rooms/create_room_base.h"
#include "core/env/channel.h"
#include "core/game/game_mgr.h"
#include "core/storage/save_local_data.h"
#include "features/social/guide/guide_manager.h"
#include "login/login_links.h"
#include "login/sdk/sdk_manager.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

REGISTER_COMPONENT(AppEvents);

namespace {

// Initialising this constant registers the answer to the login's offer; its value is not read
// here.
const bool answered = login_links::OfferBattleResume.Answer(&AppEvents::check_app_start);

struct Signals {
    Event<bool> paused;
    Event<> onlyMain;
    bool quit = false;
};

/// A battle quit in its first room keeps nothing to resume, so the server hears of a lost round.
void SendFirstRoomLost() {
    if (CGameMgr::GetGameState() != CGameMgr::EGameState::Gaming || !CGameBattleMgr::HasInstance())
        return;
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    const Ptr<CreateRoomBase>& rooms = battle.CreateRoomInst();
    // Only room 0 counts as the first; from any later room nothing is sent.
    if (!rooms || rooms->GetCurrentRoomID() != 0) return;
    const GameBattleData& data = battle.BattleData();
    GameBattle_Module::GetModule().SendRoundOverReq(data.ChapterStage(), data.ChapterLevel(),
                                                    GameClient::E_GAME_RESULT_FAIL,
                                                    rooms->GetCurrentRoomMapID(), {});
}

}  // namespace

Event<bool>& AppEvents::OnPauseReport() {
    return PerBoot<Signals>().paused;
}
Event<>& AppEvents::OnOnlyMain() {
    return PerBoot<Signals>().onlyMain;
}
bool AppEvents::bQuit() {
    return PerBoot<Signals>().quit;
}

bool AppEvents::check_app_start() {
    CGameBattleMgr::Instance().BattleData().RegainBattle = true;
    if (!CBattleGame::BattleIn_GetIn()) return false;
    App_Panel::ShowWindow(PanelType::WindowID_CheckBattleIn);
    return true;
}

void AppEvents::OnCreated() {
    App_Panel::OnInGameWindowOpen() += {this, &AppEvents::OnWindowOpen};
    App_Panel::OnInGameWindowClose() += {this, &AppEvents::OnWindowClose};
}

// Opening another window in the same frame withdraws a pending signal.
void AppEvents::OnWindowOpen(PanelType id, const std::vector<PanelType>&) {
    if (id != WindowID_Main) bCheckOnlyMain = false;
}

void AppEvents::OnWindowClose(PanelType, const std::vector<PanelType>& open) {
    if (open == std::vector{WindowID_Main}) bCheckOnlyMain = true;
}

void AppEvents::OnFrameEnd() {
    // The flag is cleared before the listeners run, so a window closed by one of them can raise it
    // again for the next frame.
    if (std::exchange(bCheckOnlyMain, false)) {
        OnOnlyMain()();
        CUIFrame::SendNotification(NotifyStrings::MainUI::UpdatePage);
    }
    const int second = static_cast<int>(Time::RealNow());
    // Adds at most one per frame, when the whole second changes: frames at 10.9 and 11.1 add one,
    // and a jump from 11 to 15 also adds just one. Outside a game, lastgametime is not touched.
    if (CGameMgr::IsInGame() && std::exchange(lastgametime, second) != second) {
        ++SaveLocalDataMgr::Instance().gametime.value;
    }
}

void AppEvents::OnAppFocus(bool focused) {
    logging::Info("[AppEvents] OnApplicationFocus value => {}", ToText(focused));
    if (focused && ChannelState::Instance().s_channel == Channel::China) App_Panel::HideLoadingUI();
}

void AppEvents::OnAppPause(bool paused) {
    logging::Info("[AppEvents] OnApplicationPause value => {}", ToText(paused));
    // The first report is swallowed whatever its value, so neither the listeners nor the pause
    // window react to it.
    if (std::exchange(bFirstInGame, false)) return;
    OnPauseReport()(paused);
    if (paused) {
        SaveLocalDataMgr::Instance().gametime.flush();
    } else if (CGameMgr::IsInGame() && !CGameMgr::Paused() &&
               !App_Panel::IsWindowOpened(WindowID_Pause) &&
               !GuideManager::Instance().GetNeedGuide()) {
        App_Panel::ShowWindow(WindowID_Pause);
    }
}

void AppEvents::OnAppQuit() {
    logging::Info("AppEvent OnApplicationQuit");
    SendFirstRoomLost();
    SaveLocalDataMgr::Instance().gametime.flush();
    SDKManager::Instance().Exit();
    // Set last, so bQuit still answers false during the steps above.
    PerBoot<Signals>().quit = true;
}
