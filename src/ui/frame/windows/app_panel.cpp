/*
 * Opens and closes windows by id, using the id's table row for its control class, view and scene
 * range. A request first takes the pause turn if its window needs one, may switch the scene state,
 * and is then checked against that state before its control is built and the id listed. Closing
 * deletes the control, hands the pause turn to the next waiting window and unlists the id. The
 * open lists, the pause queue, the currency bar and the mask count all live in one shared
 * `Windows` record.
 */
#include "ui/frame/windows/app_panel.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer/pointer_router.h"
#include "ui/frame/game/frame_links.h"
#include "ui/frame/popups/layouts/pop_manager.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/game_panel_list.h"
#include "ui/frame/windows/loading_start.h"

namespace {

using GamePanelList::WindowData;
using enum GamePanelList::EPanelUseRange;

constexpr PanelType kPauseWindows[] = {
    WindowID_ChooseSkill, WindowID_GameTurnTable,   WindowID_EventFire,
    WindowID_EventNpc,    WindowID_Pause,           WindowID_BossDialog,
    WindowID_EventTask,   WindowID_EventTaskFinish, WindowID_EventBody};

struct Windows {
    EGameSceneState sceneState = EGameSceneState::eLobby;
    // An id is listed once for each opening.
    std::vector<PanelType> mInGameList, mOutGameList, mAllList;
    App_Panel::WindowEvent opened, closed;

    bool mUIPause = false;
    std::deque<PanelType> mCachePanelQueue;

    PanelType mCurrentCurrencyID = WindowID_Invaild;
    PanelType mBeforeCurrencyID = WindowID_Invaild;
    int mMaskCount = 0;
    Tween sweep;
    Ref<SceneObject> mLoadingUI;
};

Windows& State() {
    return PerBoot<Windows>();
}

// Takes out a single entry, since an id opened twice is listed twice: removing A from {A, B, A}
// leaves {B, A}.
bool RemoveFirst(std::vector<PanelType>& list, PanelType id) {
    const auto found = std::ranges::find(list, id);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

// Lobby rows open only in the lobby and battle rows only in battle; rows of other ranges pass in
// both.
bool MayOpen(const WindowData& row) {
    if (row.UseRange == eLobby) return State().sceneState == EGameSceneState::eLobby;
    return row.UseRange != eBattle || State().sceneState == EGameSceneState::eBattle;
}

/// False when the row's control class does not exist.
bool CreateControl(const WindowData& row) {
    if (CUIFrame::GetControl(row.ClassName)) return true;
    const Ptr<CControlBase> control = ControlRegistry::Make(std::string(row.ClassName));
    if (!control) {
        logging::Error("找不到指定Control脚本：{}", row.ClassName);
        return false;
    }
    control->SetControlerName(row.ClassName);
    control->SetViewPath(row.view);
    CUIFrame::CreateControl(control);
    return true;
}

// An `eOther` window is neither listed nor announced, so its closing raises no event either. Rows
// that are for neither lobby nor battle enter `mAllList` alone, and so stay open when the scene
// state changes.
void AddOpenWindow(const WindowData& row) {
    if (row.UseRange == eOther) return;
    if (row.UseRange == eLobby) State().mOutGameList.push_back(row.id);
    if (row.UseRange == eBattle) State().mInGameList.push_back(row.id);
    State().mAllList.push_back(row.id);
    State().opened(row.id, State().mAllList);
}

/// False when the window has to wait.
bool TakePauseTurn(const WindowData& row) {
    Windows& state = State();
    logging::Info("[App_Panel] ShowWindow id => {} / isPause => {}", row.idName,
                  ToText(state.mUIPause));
    if (state.mUIPause) {
        logging::Info("[App_Panel] ShowWindow id => {} / CachePanel => ", row.idName);
        state.mCachePanelQueue.push_back(row.id);
        return false;
    }
    logging::Info("[App_Panel] ShowWindow id => {} / setPause => ", row.idName);
    state.mUIPause = true;
    return true;
}

void PassPauseTurn() {
    Windows& state = State();
    // The flag is cleared and the id popped before `ShowWindow`, or the next window would find the
    // turn taken and queue again. If that window cannot open, `ShowWindow` calls back here: with A
    // and B waiting and A refused, B gets the turn.
    state.mUIPause = false;
    if (state.mCachePanelQueue.empty()) return;
    const PanelType next = state.mCachePanelQueue.front();
    state.mCachePanelQueue.pop_front();
    App_Panel::ShowWindow(next);
}

// Leaves the lobby and battle lists to the caller. The turn passes before the id is unlisted, so a
// waiting window's opened event comes ahead of this one's closed event, with this id still in the
// list it receives.
void CloseWindowPanel(PanelType id) {
    const WindowData& row = GamePanelList::Row(id);
    CUIFrame::DeleteControl(row.ClassName);
    if (App_Panel::IsPauseUI(id)) {
        logging::Info("[App_Panel] CloseWindowPanel id => {} / isPause => {}", row.idName,
                      ToText(State().mUIPause));
        PassPauseTurn();
    }
    if (RemoveFirst(State().mAllList, id)) State().closed(id, State().mAllList);
}

void CloseList(std::vector<PanelType>& list) {
    // Walks a copy, because a close can open a waiting window, which may append to this very list.
    for (const PanelType id : std::vector(list)) CloseWindowPanel(id);
    list.clear();
}

/// Removes the guide tips that pointed into a destroyed view.
void ClearGuideTip(std::string_view controlName) {
    frame_links::ClearGuideTips(controlName);
}

// A view goes only when it has no live control and has idled long enough. With ticks 26 s apart,
// one last opened as the sweep starts is kept at 78 s and can go at 104 s.
void SweepOneView() {
    for (const auto& [key, cached] : CControlBase::CachedViews()) {
        if (CUIFrame::GetControl(key) ||
            Time::RealNow() - cached.lasttime <= App_Panel::kViewIdleSeconds)
            continue;
        // Copied because `key` belongs to the entry that `RemoveCache` drops, and the name is
        // still needed after it.
        const std::string name = key;
        CControlBase::RemoveCache(name);
        ClearGuideTip(name);
        // In a battle, bullets still read their dead shooters; its release sweeps anyway.
        if (State().sceneState == EGameSceneState::eLobby) Collector::RequestSweep();
        return;
    }
}

}  // namespace

void App_Panel::Init() {
    RoDurir::Item::PopManager::InitSystem();
    if (State().sweep) return;
    State().sweep = tween::Sequence()
                        .Interval(App_Panel::kSweepInterval)
                        .Call(&SweepOneView)
                        .Loops()
                        .Unscaled();
}

void App_Panel::ShowWindow(PanelType id) {
    if (id == WindowID_Invaild) return;
    const WindowData& row = GamePanelList::Row(id);
    if (IsPauseUI(id) && !TakePauseTurn(row)) return;
    // These two windows switch the scene state themselves, and must do so before `MayOpen`, which
    // would refuse a battle-only row while the state is still the lobby.
    if (id == WindowID_Battle) SetSceneState(EGameSceneState::eBattle);
    if (id == WindowID_Main) SetSceneState(EGameSceneState::eLobby);

    // A row that has no view at all counts as open, although it shows nothing. A window that
    // does not open (not for this scene state, or its control is not built) is not listed, and a
    // pause window that does not open passes its turn on: kept set, the turn would hold back
    // every later pause window of the battle, the skill choice among them, since nothing would
    // ever close the window that holds it.
    if (MayOpen(row) && (CreateControl(row) || row.view.empty())) {
        AddOpenWindow(row);
    } else if (IsPauseUI(id)) {
        PassPauseTurn();
    }
}

void App_Panel::CloseWindow(PanelType id) {
    CloseWindowPanel(id);
    RemoveFirst(State().mOutGameList, id);
    RemoveFirst(State().mInGameList, id);
}

void App_Panel::CloseAllWindows() {
    for (const WindowData& row : GamePanelList::windowClass()) {
        if (GetReOpenMainClose(row.id)) CloseWindowPanel(row.id);
    }
    State().mOutGameList.clear();
    State().mInGameList.clear();
}

// Asks for the control, not the lists: a row listed without a control gives false, while an
// unlisted `eOther` window with one gives true.
bool App_Panel::IsWindowOpened(PanelType id) {
    return static_cast<bool>(ControlOf(id));
}

bool App_Panel::HasControl(PanelType id) {
    return ControlRegistry::Has(std::string(GamePanelList::Row(id).ClassName));
}

Ptr<CControlBase> App_Panel::ControlOf(PanelType id) {
    return CUIFrame::GetControl(GamePanelList::Row(id).ClassName).As<CControlBase>();
}

App_Panel::WindowEvent& App_Panel::OnInGameWindowOpen() {
    return State().opened;
}
App_Panel::WindowEvent& App_Panel::OnInGameWindowClose() {
    return State().closed;
}

EGameSceneState App_Panel::SceneState() {
    return State().sceneState;
}

void App_Panel::SetSceneState(EGameSceneState state) {
    // Set before the old windows close. When a closing pause window passes its turn on, waiting
    // battle-only windows then fail `MayOpen` and drain from the queue instead of opening in the
    // lobby.
    State().sceneState = state;
    state == EGameSceneState::eBattle ? GameBegin() : GameOver();
}

void App_Panel::GameBegin() {
    CloseList(State().mOutGameList);
}

void App_Panel::GameOver() {
    CloseList(State().mInGameList);
}

bool App_Panel::IsPauseUI(PanelType id) {
    return std::ranges::count(kPauseWindows, id) > 0;
}

bool App_Panel::UIPause() {
    return State().mUIPause;
}

void App_Panel::ClearCachePanels() {
    State().mUIPause = false;
    State().mCachePanelQueue.clear();
}

// Remembers one step back. With A up, showing B closes A and keeps it as the one before;
// `CloseCurrency` then closes B and shows A again, and a second close leaves none.
void App_Panel::ShowCurrency(PanelType id) {
    const PanelType current = State().mBeforeCurrencyID = State().mCurrentCurrencyID;
    if (current != WindowID_Invaild && current != id) CloseWindow(current);
    State().mCurrentCurrencyID = id;
    ShowWindow(id);
}

void App_Panel::CloseCurrency() {
    if (State().mCurrentCurrencyID != WindowID_Invaild) CloseWindow(State().mCurrentCurrencyID);
    // Cleared first, so that `ShowCurrency` does not record the bar just closed as the one to
    // bring back.
    State().mCurrentCurrencyID = WindowID_Invaild;
    OpenBeforeCurrency();
}

void App_Panel::OpenBeforeCurrency() {
    if (State().mBeforeCurrencyID != WindowID_Invaild) ShowCurrency(State().mBeforeCurrencyID);
}

void App_Panel::ShowMask(bool value) {
    // A release with nothing outstanding does nothing: the tutorial's start and the login both
    // lower the mask that was raised once, and the next request must still show it.
    int& count = State().mMaskCount;
    if (value) {
        if (++count == 1) ShowWindow(WindowID_Mask);
    } else if (count > 0 && --count == 0) {
        CloseWindow(WindowID_Mask);
    }
}

void App_Panel::InteractableUI(bool canInteractable) {
    PointerRouter::Instance().enabled = canInteractable;
}

// The mask is spared because `ShowMask` counts its requests: closed here with the count at 1, it
// would not reappear on the next request, which only raises the count to 2.
bool App_Panel::GetReOpenMainClose(PanelType id) {
    return id != WindowID_BattleLoad && id != WindowID_Mask;
}

void App_Panel::ShowLoadingUI(LoadingUIType uiType, bool bShowBg) {
    Ref<SceneObject>& view = State().mLoadingUI;
    // Built on first use and then kept; hiding only deactivates it.
    if (!view) {
        view = ResourceManager::LoadInternal<SceneObject>("prefab/LoadingStart")->Instantiate();
        GameCommonFuns::SetParentNormal(view, CGameMgr::ObjNode().m_FrontMask());
    }
    view->GetComponent<LoadingStart>()->StartPlay(uiType, bShowBg);
    view->SetActive(true);
}

void App_Panel::HideLoadingUI() {
    if (State().mLoadingUI) State().mLoadingUI->SetActive(false);
}
