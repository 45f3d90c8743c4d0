// The windows' answers to what the connection shows the player (net/net_links.h).

#include "net/net_links.h"
#include "ui/frame/overlay/ui_overlay.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"

namespace {

// Installs the connection code's handlers for its retry dialog, its tips and its battle-scene
// question, passing them to the window, tip and overlay managers. The chain runs left to right
// while statics are initialised, and a false result would leave the later links unanswered.
const bool answered = net_links::ShowRetryDialog.Answer([](const std::string& title,
                                                           const std::string& content,
                                                           const Delegate<>& confirm,
                                                           const Delegate<>& close) {
    App_Panel::ShowPopWindowUI(title, content, confirm, close);
}) && net_links::CloseRetryDialog.Answer([](bool dialogShown) {
    // A pop window is left open when the caller says its dialog was never shown; the cached panels
    // are cleared in either case.
    if (dialogShown && App_Panel::IsWindowOpened(PanelType::WindowID_PopWindow))
        App_Panel::CloseWindow(PanelType::WindowID_PopWindow);
    App_Panel::ClearCachePanels();
}) && net_links::ShowFloatTip.Answer([](const std::string& text) {
    FloatTipsManager::Instance().Show(text);
}) && net_links::ShowMiddleTip.Answer([](const std::string& text) {
    RoDurir::UIOverlay::ShowTipsFloat(text, /*isShowMiddle=*/true);
}) && net_links::ShowCommonTip.Answer([](const std::string& text) {
    RoDurir::UIOverlay::ShowCommonTips(text);
}) && net_links::InBattleScene.Answer([] {
    return App_Panel::SceneState() == EGameSceneState::eBattle;
});

}  // namespace
