/*
 * Brings the game up behind a loading window and handles the back key. BootSystemManager starts a
 * routine that attaches the action driver and the download service, waits a frame, and has
 * CGameBoot::CallStart set up resources, tables, game state and windows. One more frame later the
 * loading window is hidden. CGameBoot then watches for back presses, offering each first press to
 * the SDK before asking the player.
 */
#include "app/game_boot.h"

#include "actions/zi_dadiva_behaviour.h"
#include "assets/images/download_service.h"
#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "config/data_table_mgr.h"
#include "core/env/channel.h"
#include "core/game/game_mgr.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "login/sdk/sdk_manager.h"
#include "ui/frame/tips/fixed_tips_manager.h"
#include "ui/frame/windows/app_panel.h"

REGISTER_COMPONENT(CGameBoot);
REGISTER_COMPONENT(BootSystemManager);

namespace {

constexpr float kSecondPressSeconds = 2;
constexpr int kPressAgainText = 1700143;
constexpr float kTipHeightShare = 0.12f;

bool IsChinaChannel() {
    return ChannelState::Instance().s_channel == Channel::China;
}

void QuitGame() {
    if (IsChinaChannel()) SDKManager::Instance().KillProcess();
    Engine::Quit();
}

}  // namespace

void CGameBoot::OnCreated() {
    logging::Info("GameMain Awake Start=>{}", ToText(SDKManager::Instance().IsOppoA5()));
    CGameMgr::MeasureScreen();
    Device::Instance().keepScreenAwake = true;
    CGameMgr::ResetMaxResolution();
}

void CGameBoot::CallStart() {
    // Must precede the prefab load at the end of this method.
    ResourceManager::Init();
    // A failure here is only logged, and the start goes on.
    if (!DataTableMgr::Instance().AllGameCfg()) logging::Info("DataTable Init Error");
    CGameMgr::Reset();
    App_Panel::Init();
    ResourceManager::Load<SceneObject>("Shader/DynamicShader.prefab")
        ->Instantiate()
        ->SetName("DynamicShader");
    logging::Info("Quality level {}, ground shadows at any distance", CGameMgr::QualityID());
}

void CGameBoot::OnFrame() {
    if (!Input::Instance().WasPressed(Key::Back)) return;
    // With a first press at 10 s, one at 11.5 s counts as the second, while one at 12.5 s starts
    // over as a first press.
    if (Time::Now() - touchtime > kSecondPressSeconds) {
        OnFirstBackPress();
    } else if (mNeedSelfQuit) {
        logging::Info("[GameMain] exit mNeedSelfQuit => {}", ToText(mNeedSelfQuit));
        QuitGame();
    }
}

void CGameBoot::OnFirstBackPress() {
    touchtime = Time::Now();
    const bool taken = SDKManager::Instance().Exit();
    logging::Info("[GameMain] exit ret => {}", ToText(taken));
    // If the SDK took the press, a second one within the two seconds does nothing here.
    mNeedSelfQuit = !taken;
    if (taken) return;

    if (IsChinaChannel() && SDKManager::Instance().IsOfficial()) {
        // The game stays paused while the question is open; the second callback resumes it.
        CGameMgr::SetPause(true);
        App_Panel::ShowPopWindowUI("提示", "是否确认退出游戏？", &QuitGame,
                                   [] { CGameMgr::SetPause(false); });
    } else {
        FixedTipsManager::Instance().Show(CommonText(kPressAgainText),
                                          kTipHeightShare * CGameMgr::ScreenHeight());
    }
}

void BootSystemManager::OnStarted() {
    SystemManager::OnStarted();
    App_Panel::ShowLoadingUI(LoadingUIType::EnterGame, true);
    StartRoutine(StartGame(), "StartGame");
}

Routine BootSystemManager::StartGame() {
    // Assets are local files, so their cache is ready from the start.
    logging::Info("[Game Starting] wait for the asset cache:{}", Time::RealNow());
    logging::Info("[Game Starting] the asset cache readyed:{}", Time::RealNow());
    // Awaited in turn, so the loading window is not hidden before CallStart has returned.
    co_await Initialize();
    co_await EnterFirstStage();
}

Routine BootSystemManager::Initialize() {
    Node()->AddComponent<ZiDadiva::ZiDadivaBehaviour>();
    Node()->AddComponent<RoDurir::DownloadService>();
    co_await NextFrame();
    logging::Info("SystemManager :assetService.Initialize");
    CGameBoot::CallStart();
}

Routine BootSystemManager::EnterFirstStage() {
    co_await NextFrame();
    App_Panel::HideLoadingUI();
}
