/*
 * Turns connection states into a reconnect policy. An error either starts another attempt or, once
 * the attempts are used up or reconnecting is switched off, raises a dialog whose callbacks lead
 * back into ReConnect. The error count and the reconnecting and asking flags carry the policy's
 * state from one call to the next. Registered listeners hear when an attempt starts and when it
 * succeeds.
 */
#include "net/network_state_handler.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "config/data_table_mgr.h"
#include "core/framework/frame_application.h"
#include "core/game/game_links.h"
#include "core/game/game_mgr.h"
#include "net/login_flags.h"
#include "net/net_links.h"

namespace WGame::NetWork {

using namespace RoDurir;

namespace {

constexpr int MAX_RECONN_COUNT = 4;
constexpr float kSpinnerDelaySeconds = 0.5f;
constexpr float kSpinnerLimitSeconds = 20;
constexpr int kQuitCode = 20001;
constexpr int kDialogTitle = 800030;
constexpr int kDialogContent = 200013;

}  // namespace

void NetworkStateHandler::NotifyState(EConnectState state) {
    if (state == EConnectState::ERROR) NotifyError();
    if (state == EConnectState::EConnected) NotifyConnected();
}

void NetworkStateHandler::ReConnect() {
    Reset();
    HandleReconnect();
}

// Leaves asking as it is: ReConnect runs this first, and HandleReconnect still has to learn from
// that flag whether a dialog is open.
void NetworkStateHandler::Reset() {
    logging::Info("NetWorkState Reset");
    errorCount = 0;
    reconnecting = false;
}

void NetworkStateHandler::Clear() {
    Reset();
    RemoveAllListener();
}

void NetworkStateHandler::Quit() {
    FrameApplication::Quit(kQuitCode);
}

void NetworkStateHandler::AddListener(const Ref<IReconnection>& listener) {
    if (std::ranges::count(listReconner, listener) == 0) listReconner.push_back(listener);
}

void NetworkStateHandler::RemoveListener(const Ref<IReconnection>& listener) {
    std::erase(listReconner, listener);
}

void NetworkStateHandler::NotifyError() {
    game_links::ForceDisposeWaiting();
    logging::Info("NetWorkState NotifyError EnableReconnect={}, ReconnectCount ={}",
                  ToText(enableReconnect), errorCount);
    // The count rises before the test, so errors 1, 2 and 3 each retry and return, while the
    // fourth makes 4 < 4 false and goes on to the dialog.
    if (!enableReconnect) {
        Services::GetNetBehaviour()->Close();
    } else if (++errorCount < MAX_RECONN_COUNT) {
        return HandleReconnect();
    }
    // Further errors while the dialog is up must not bring up a second one.
    if (!asking) AskPlayer();
}

void NetworkStateHandler::NotifyConnected() {
    if (!reconnecting) return;
    logging::Info("NetWorkState NotifyConnected");
    game_links::DisposeWaiting();
    Tell(&IReconnection::NotifyConnectSuc);
}

void NetworkStateHandler::HandleReconnect() {
    logging::Info("NetWorkState Reconnect");
    game_links::ShowWaiting(kSpinnerDelaySeconds, kSpinnerLimitSeconds);
    // Once it is gone the handler must be free to ask again, or a later failure would leave the
    // player with nothing to press.
    net_links::CloseRetryDialog(std::exchange(asking, false));
    // Must come before the connect request, since NotifyConnected ignores a success while this is
    // false.
    reconnecting = true;
    Tell(&IReconnection::NotifyReplayStart);
    Services::GetNetBehaviour()->RequestConnect();
}

void NetworkStateHandler::AskPlayer() {
    LoginFlags& login = LoginFlags::Instance();
    if (net_links::InBattleScene() && !login.IsLoginPaused) {
        login.IsLoginPaused = true;
        CGameMgr::SetPause(true);
    }

    asking = true;
    const Delegate<> retry(this, &NetworkStateHandler::ReConnect);
    net_links::ShowRetryDialog(CommonText(kDialogTitle), CommonText(kDialogContent), retry, retry);
}

void NetworkStateHandler::Tell(void (IReconnection::*notification)()) {
    // A copy, since a listener may unregister.
    for (const Ref<IReconnection>& listener : std::vector(listReconner)) {
        if (listener) (listener.Get()->*notification)();
    }
}

}  // namespace WGame::NetWork
