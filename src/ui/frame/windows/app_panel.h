#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "ui/frame/windows/battle_loading_module.h"
#include "ui/frame/windows/panel_type.h"

class CControlBase;
class Sprite;
struct HarvestItem;

enum class EGameSceneState { eLobby, eBattle };
enum class LoadingUIType { EnterGame, Login };

/// The window manager: everything opens and closes windows through it, by id.
class App_Panel {
public:
    /// Its handlers get the window and the list of all that are open.
    using WindowEvent = Event<PanelType, const std::vector<PanelType>&>;

    /// Starts the sweep that destroys the views of long-closed windows: one view a tick, of the
    /// first closed window whose last opening lies more than `kViewIdleSeconds` of real time back.
    static void Init();
    static constexpr float kSweepInterval = 26;     // s, unscaled and through pauses
    static constexpr float kViewIdleSeconds = 100;  // since its last opening, not its closing

    /// The panel is open when this returns, unless the window is not for the present scene state,
    /// or is a pause window that has to wait for another. Throws for an id without a row.
    static void ShowWindow(PanelType id);
    static void CloseWindow(PanelType id);
    /// All but the mask and the battle's loading window.
    static void CloseAllWindows();
    static bool IsWindowOpened(PanelType id);
    /// Whether the window's control class is built, so that showing the window opens it. Throws
    /// for an id without a row.
    static bool HasControl(PanelType id);
    /// Empty unless the window is open.
    static Ptr<CControlBase> ControlOf(PanelType id);
    static WindowEvent& OnInGameWindowOpen();
    static WindowEvent& OnInGameWindowClose();

    static EGameSceneState SceneState();
    /// Also closes the windows of the other state.
    static void SetSceneState(EGameSceneState state);
    /// Close the lobby's windows, and the battle's.
    static void GameBegin();
    static void GameOver();

    /// A battle shows its pause windows one at a time; the others wait in turn.
    static bool IsPauseUI(PanelType id);
    /// Whether one is up.
    static bool UIPause();
    /// Forgets that one is up, and those that wait.
    static void ClearCachePanels();

    /// The currency bar. Closing it brings back the one before.
    static void ShowCurrency(PanelType id);
    static void CloseCurrency();
    static void OpenBeforeCurrency();

    /// One more or one fewer request for the window that swallows input.
    static void ShowMask(bool value);
    /// Switches all pointer input.
    static void InteractableUI(bool canInteractable);
    static bool GetReOpenMainClose(PanelType id);

    /// The start-up view, which is no window.
    static void ShowLoadingUI(LoadingUIType uiType, bool bShowBg);
    static void HideLoadingUI();
    /// The battle's curtain: `loading` runs while it covers the screen, `end1` as it opens and
    /// `end2` once it has opened. Any of them may be empty.
    static void ShowLoading(const Delegate<>& loading, const Delegate<>& end1,
                            const Delegate<>& end2, BattleLoading_Module::LoadingType kind);

    // Each of these fills a dialog's module and opens its window. A dialog that is open already
    // shows the new request in place of the one before.

    static void ShowPopWindowUI(const std::string& title, const std::string& content,
                                const Delegate<>& okcallback,
                                const Delegate<>& cancelcallback = {});
    static void ShowPopWindowOneUI(const std::string& title, const std::string& content,
                                   const std::string& sure, bool closebuttonshow,
                                   const Delegate<>& callback, bool btnWithIcon = false,
                                   const Ptr<Sprite>& icon = nullptr,
                                   const Delegate<>& closeCallBack = {});
    /// Offers to buy the missing `needCount` of an item.
    static void ShowItemNotEnoughPanel(int itemID, int needCount, bool showclosebutton,
                                       const Delegate<>& callback,
                                       const Delegate<>& closeCallBack = {});
    /// Shows rewards. `sure` is the confirm button's caption.
    static void ShowHarvestWindowUI(const std::string& title, const std::string& sure,
                                    std::vector<HarvestItem> items, const Delegate<>& callback,
                                    const Delegate<>& closeCallBack = {});
};
