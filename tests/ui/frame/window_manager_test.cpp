/*
 * Checks how windows are opened, queued, stacked, cached and swept, by driving App_Panel and
 * looking at the scene afterwards. The fixture gives some windows a plain control and writes small
 * views for them to a temporary folder, which it adds to the asset roots. The panel in such a view
 * counts its hooks under a control's class name, and tests read the counts back through the
 * window's row. Controls stay registered for the whole process while view files belong to one
 * test, so the fixture has to tell its own controls from the game's. Tests that listen to the open
 * and close events clear them at their end.
 */
#include <filesystem>
#include <fstream>

#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/assets/assets.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer/pointer_router.h"
#include "engine/ui/ui_rect.h"
#include "support/client/client_test.h"
#include "support/logged_errors.h"
#include "support/temp_folder.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/popups/harvest_panel.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/game_panel_list.h"
#include "ui/frame/windows/game_system_event_control.h"

namespace {

/// Counts the hooks that the window's life calls.
struct Hooks {
    // `texts` counts the calls that put the words in the current language: one at each opening,
    // and one more at a language change while the window is open.
    int initialized = 0, opened = 0, closed = 0, texts = 0;
    std::vector<std::string> heard;
};

// A window not heard of before gets an entry of zeros, so a test may read the counts before any
// panel exists. Entries of a std::map stay where they are when others are added, so a reference
// can be kept while more windows open.
Hooks& HooksOf(std::string_view window) {
    return PerBoot<std::map<std::string, Hooks, std::less<>>>()[std::string(window)];
}

/// The panel of a window whose own is not part of this test's concern.
class StandInPanel final : public CPanelBase {
public:
    // `window` comes from the view's YAML, where StandIn writes the class name. The hooks below
    // count under it, so it has to be read before the first of them runs.
    void Describe(Fields& fields) override {
        CPanelBase::Describe(fields);
        fields("window", window);
    }
    void SwitchLanguage() override { ++HooksOf(window).texts; }
    void OnControlNotify(const Notification& notification) override {
        HooksOf(window).heard.push_back(notification.Name);
    }

protected:
    void OnInitialize() override { ++HooksOf(window).initialized; }
    void OnOpen() override { ++HooksOf(window).opened; }
    void OnClose() override { ++HooksOf(window).closed; }

private:
    std::string window;
};

REGISTER_COMPONENT(StandInPanel);

constexpr PanelType kPauseWindows[] = {WindowID_ChooseSkill, WindowID_Pause,
                                       WindowID_EventTaskFinish};
// A pop-up of the lobby with a plain control, whose view the stand-in's replaces.
constexpr PanelType kLobbyWindow = WindowID_ShopRoles;
constexpr PanelType kOtherLobbyWindow = WindowID_ProgressAward;  // another, on the same layer
// The registry test holds each row against this list in both directions: a pause window left out
// here fails it just as a wrongly listed one does.
constexpr PanelType kPauseWindowIds[] = {
    WindowID_ChooseSkill, WindowID_GameTurnTable,   WindowID_EventFire,
    WindowID_EventNpc,    WindowID_Pause,           WindowID_BossDialog,
    WindowID_EventTask,   WindowID_EventTaskFinish, WindowID_EventBody};
// The order matters. Both bars have the same view, so the constructor writes one file twice and
// the last bar's class name stays in it; the currency test reads the counts under that name.
constexpr PanelType kCurrencyBars[] = {WindowID_Currency, WindowID_CurrencyBattleKey};

TEST(WindowRegistry, FindsLayerAndPopByClassNameAndKeepsTheDialogsInBothScenes) {
    EXPECT_EQ(GamePanelList::GetWindowLayerType("CommonMask_Control"), LayerType::eFrontMask);
    EXPECT_TRUE(GamePanelList::GetWindowPop("PopPanel_Control"));
    // Names are matched with their case, so this one is not found. An unknown name gives the root
    // layer and no pop rather than an error, unlike Row, which throws for an id without a row.
    EXPECT_EQ(GamePanelList::GetWindowLayerType("commonmask_control"), LayerType::eRoot);
    EXPECT_FALSE(GamePanelList::GetWindowPop("Nobody_Control"));

    using enum GamePanelList::EPanelUseRange;
    for (const GamePanelList::WindowData& row : GamePanelList::windowClass()) {
        const bool pause = std::ranges::count(kPauseWindowIds, row.id) > 0;
        EXPECT_EQ(App_Panel::IsPauseUI(row.id), pause) << row.idName;
        if (pause) {
            EXPECT_EQ(row.UseRange, eBattle) << row.idName;
        }
    }
    for (const PanelType id :
         {WindowID_PopWindow, WindowID_PopWindowOne, WindowID_HarvestWindow,
          WindowID_PopItemNotEnough, WindowID_BattleLoad, WindowID_Mask, WindowID_CurrencyGuide,
          WindowID_RealNameVerifyTips, WindowID_RealNameVerifyPanel, WindowID_LevelUp,
          WindowID_FunctionUnLock}) {
        EXPECT_EQ(GamePanelList::Row(id).UseRange, eBoth) << id;
    }
    for (const PanelType id :
         {WindowID_Currency, WindowID_GM, WindowID_ItemTip, WindowID_DataTableUpdate,
          WindowID_BattleOrder, WindowID_Zorvan, WindowID_Logging}) {
        EXPECT_EQ(GamePanelList::Row(id).UseRange, eOther) << id;
    }
    EXPECT_THROW(GamePanelList::Row(WindowID_AdTurnTable), std::exception) << "it has no row";
}

/// Stands in for windows that the game builds elsewhere, where they are not built yet, and for the
/// views of the currency bars and of a lobby pop-up, whose plain controls have no behaviour of
/// their own.
class WindowManager : public ClientTest {
protected:
    WindowManager() {
        for (const PanelType id : kPauseWindows) StandIn(id);
        for (const PanelType id : kCurrencyBars) StandIn(id, /*viewEvenIfBuilt=*/true);
        StandIn(kLobbyWindow, /*viewEvenIfBuilt=*/true);
        StandIn(kOtherLobbyWindow);
        // Added once the files are written. The test that restarts the engine has to add the same
        // folder again.
        assets::AddRoot(views.Path());
    }

    // Registers a plain control if the window has none, then writes the view. A control of the
    // game's own stops it before the view is written, unless `viewEvenIfBuilt` is set; then the
    // control stays and only the view is replaced.
    void StandIn(PanelType id, bool viewEvenIfBuilt = false) {
        const GamePanelList::WindowData& row = GamePanelList::Row(id);
        // In the second test of a process the registry already has the controls from the first.
        // Without this set they would pass for the game's own, and the new test's folder would get
        // no views. The set holds string_views, so it relies on the names in the window table
        // staying in place.
        static std::set<std::string_view> standIns;  // controls are registered once a process
        if (!standIns.contains(row.ClassName)) {
            if (ControlRegistry::Has(std::string(row.ClassName))) {
                if (!viewEvenIfBuilt) return;
            } else {
                // data() passes no length, so a class name in the table has to end with a null
                // character, as a literal does.
                RegisterPlainControl(row.ClassName.data(), {});
                standIns.insert(row.ClassName);
            }
        }
        const auto file = std::filesystem::path(views.Path()) / "assets/uipanel" /
                          (std::string(row.view) + ".yaml");
        // A row's view may name a folder as well as a file, so the folders are made from the whole
        // path.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary: it is closed, and the file complete, at the end of the
        // statement. Doubled braces come out as single ones, so the panel is described as
        // `StandInPanel: {window: <class name>}` on a child called offset, which the tests look up
        // by that name.
        std::ofstream(file) << fmt::format(
            "layer: UI\nrect: stretch\n+offset: {{rect: stretch, StandInPanel: {{window: {}}}, "
            "Image: {{color: [$ink, 0.5]}}}}\n",
            row.ClassName);
    }

    static Hooks& Of(PanelType id) { return HooksOf(GamePanelList::Row(id).ClassName); }
    static bool Open(PanelType id) { return App_Panel::IsWindowOpened(id); }

    TempFolder views;
};

TEST_F(WindowManager, PauseWindowsTakeTurns) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    App_Panel::ShowWindow(WindowID_ChooseSkill);
    App_Panel::ShowWindow(WindowID_Pause);
    EXPECT_TRUE(Open(WindowID_ChooseSkill));
    // Asked for second, it waits. The pause belongs to the queue as a whole, so it holds without a
    // gap while one window gives way to the next.
    EXPECT_FALSE(Open(WindowID_Pause));
    EXPECT_TRUE(App_Panel::UIPause());

    App_Panel::CloseWindow(WindowID_ChooseSkill);
    EXPECT_TRUE(Open(WindowID_Pause));
    EXPECT_TRUE(App_Panel::UIPause());
    App_Panel::CloseWindow(WindowID_Pause);
    EXPECT_FALSE(App_Panel::UIPause());
}

TEST_F(WindowManager, APauseWindowAskedForAgainReopensAfterItsClosing) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    std::vector<std::string> events;
    // Writes down the event with the size of the list passed along. `what` is copied into the
    // delegate, but `events` is only referred to, which is why both events are emptied before the
    // test returns.
    const auto record = [&events](std::string what) {
        return Delegate<void(PanelType, const std::vector<PanelType>&)>::Unowned(
            [&events, what](PanelType, const std::vector<PanelType>& all) {
                events.push_back(fmt::format("{} {}", what, all.size()));
            });
    };
    App_Panel::OnInGameWindowOpen() += record("open");
    App_Panel::OnInGameWindowClose() += record("close");
    App_Panel::ShowWindow(WindowID_Pause);
    App_Panel::ShowWindow(WindowID_Pause);  // waits for its own turn
    App_Panel::CloseWindow(WindowID_Pause);
    EXPECT_TRUE(Open(WindowID_Pause));
    EXPECT_TRUE(App_Panel::UIPause());
    // The list counts waiting windows too, hence "open 2" while one is on screen. The open event
    // comes with the request, not with the turn: the reopening after the close adds no third one.
    EXPECT_EQ(events, (std::vector<std::string>{"open 1", "open 2", "close 1"}));
    App_Panel::CloseWindow(WindowID_Pause);
    EXPECT_FALSE(App_Panel::UIPause());
    EXPECT_EQ(events.back(), "close 0");
    App_Panel::OnInGameWindowOpen() = {};
    App_Panel::OnInGameWindowClose() = {};
}

TEST_F(WindowManager, ClosingACurrencyBarBringsBackTheOneBefore) {
    int events = 0;
    App_Panel::OnInGameWindowOpen() +=
        Delegate<void(PanelType, const std::vector<PanelType>&)>::Unowned(
            [&events](PanelType id, const std::vector<PanelType>&) {
                events += id == WindowID_Currency;
            });

    // The same bar over itself stays, and is closed and opened again.
    App_Panel::ShowCurrency(WindowID_Currency);
    ASSERT_TRUE(ViewOf(WindowID_Currency)->Require("offset")->GetComponent<StandInPanel>());
    App_Panel::ShowCurrency(WindowID_Currency);
    // Both bars are drawn from one template, so its panel counts for both.
    const Hooks& bars = Of(kCurrencyBars[std::size(kCurrencyBars) - 1]);
    EXPECT_EQ(bars.closed, 0);
    // Two requests for the same bar need two closings: the first closes the bar once and opens it
    // again for the earlier request, the second leaves it closed.
    App_Panel::CloseCurrency();
    EXPECT_TRUE(Open(WindowID_Currency));
    EXPECT_EQ(bars.closed, 1);
    App_Panel::CloseCurrency();
    EXPECT_FALSE(Open(WindowID_Currency));

    App_Panel::ShowCurrency(WindowID_CurrencyBattleKey);
    App_Panel::ShowCurrency(WindowID_Currency);
    // Only the newest bar is open; the one under it is closed but remembered, and comes back when
    // the newer one goes.
    EXPECT_FALSE(Open(WindowID_CurrencyBattleKey));
    App_Panel::CloseCurrency();
    EXPECT_FALSE(Open(WindowID_Currency));
    EXPECT_TRUE(Open(WindowID_CurrencyBattleKey));
    EXPECT_EQ(events, 0) << "a bar is no listed window";
    App_Panel::OnInGameWindowOpen() = {};
}

TEST_F(WindowManager, APauseWindowRefusedByItsSceneLeavesNoPauseBehind) {
    // The window is for battles only. It must be refused before it can hold the pause, or the game
    // would stand still with no window to close.
    App_Panel::ShowWindow(WindowID_EventTaskFinish);  // in the lobby
    EXPECT_FALSE(Open(WindowID_EventTaskFinish));
    EXPECT_FALSE(App_Panel::UIPause());

    // One that waits while the battle ends is dropped, and the next in turn opens.
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    App_Panel::ShowWindow(WindowID_ChooseSkill);
    App_Panel::ShowWindow(WindowID_EventTaskFinish);
    App_Panel::ShowWindow(WindowID_Pause);
    // Closing ChooseSkill passes the turn on while the scene is already changing. The two that
    // wait belong to the battle as well, so neither may open, and the pause ends with the queue.
    App_Panel::SetSceneState(EGameSceneState::eLobby);  // closes the battle's windows
    EXPECT_FALSE(Open(WindowID_ChooseSkill));
    EXPECT_FALSE(App_Panel::UIPause());
    EXPECT_FALSE(Open(WindowID_EventTaskFinish));
    EXPECT_FALSE(Open(WindowID_Pause));
}

TEST_F(WindowManager, AWindowWhoseControlIsNotBuiltShowsNothingAndPausesNothing) {
    App_Panel::ShowWindow(WindowID_Producer);
    // The error is expected here by a part of its text. Closing the window that did not open has
    // to pass quietly too.
    ExpectLoggedError("ProducterMediator");
    EXPECT_FALSE(Open(WindowID_Producer));
    App_Panel::CloseWindow(WindowID_Producer);
}

TEST_F(WindowManager, TheMaskStaysWhileAnyRequestIsOutstanding) {
    App_Panel::ShowMask(true);
    App_Panel::ShowMask(true);
    App_Panel::ShowMask(false);
    EXPECT_TRUE(Open(WindowID_Mask));
    App_Panel::ShowMask(false);
    EXPECT_FALSE(Open(WindowID_Mask));
    // The count of requests must stop at zero. If it went to -1, the next request would only bring
    // it back to 0 and the mask would not show.
    App_Panel::ShowMask(false);  // one too many
    App_Panel::ShowMask(true);
    EXPECT_TRUE(Open(WindowID_Mask));
}

TEST_F(WindowManager, DragsCanBeForbiddenAndAllowedAgain) {
    const int allowed = PointerRouter::Instance().dragThreshold;
    GameSystemEvent_Control::Instance()->SetDragEnable(false);
    // The second call must not store the threshold again: it would keep the int maximum as the
    // value to go back to, and enabling drags would then leave them forbidden.
    GameSystemEvent_Control::Instance()->SetDragEnable(false);
    EXPECT_EQ(PointerRouter::Instance().dragThreshold, std::numeric_limits<int>::max());
    GameSystemEvent_Control::Instance()->SetDragEnable(true);
    EXPECT_EQ(PointerRouter::Instance().dragThreshold, allowed);
}

TEST_F(WindowManager, EnteringABattleClosesTheLobbysWindowsButNotTheDialogs) {
    std::vector<PanelType> closedEvents;
    App_Panel::OnInGameWindowClose() +=
        Delegate<void(PanelType, const std::vector<PanelType>&)>::Unowned(
            [events = &closedEvents](PanelType id, const std::vector<PanelType>&) {
                events->push_back(id);
            });
    App_Panel::ShowWindow(kLobbyWindow);
    App_Panel::ShowPopWindowUI("Title", "Text", {});
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    EXPECT_FALSE(Open(kLobbyWindow));
    EXPECT_TRUE(Open(WindowID_PopWindow));
    // The whole list is compared, so a close event for the dialog, which may be used in both
    // scenes, would fail the test as well.
    EXPECT_EQ(closedEvents, std::vector{kLobbyWindow});
    App_Panel::OnInGameWindowClose() = {};
}

TEST_F(WindowManager, AReopenedWindowShowsItsCachedViewInFrontOfItsLayer) {
    App_Panel::ShowWindow(kLobbyWindow);
    const Ref<SceneObject> view = ViewOf(kLobbyWindow);
    App_Panel::CloseWindow(kLobbyWindow);
    // Closing only switches the view off. The checks below show the rest: the same view and panel
    // come back, with one initialization for two openings.
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_EQ(Of(kLobbyWindow).closed, 1);

    App_Panel::ShowWindow(kLobbyWindow);
    EXPECT_EQ(ViewOf(kLobbyWindow), view);
    EXPECT_EQ(Of(kLobbyWindow).initialized, 1);
    EXPECT_EQ(Of(kLobbyWindow).opened, 2);
    EXPECT_EQ(Of(kLobbyWindow).texts, 2);

    // A language change reaches the panel first as a notification, then as new texts.
    CUIFrame::SendNotification(NotifyStrings::PUB_LANGUAGE_UPDATE);
    EXPECT_EQ(Of(kLobbyWindow).heard.back(), NotifyStrings::PUB_LANGUAGE_UPDATE);
    EXPECT_EQ(Of(kLobbyWindow).texts, 3);
}

TEST_F(WindowManager, AViewDestroyedBehindTheCachesBackIsMadeAgainWithANewPanel) {
    App_Panel::ShowWindow(kLobbyWindow);
    const Ref<CPanelBase> first = App_Panel::ControlOf(kLobbyWindow)->ctrl();
    App_Panel::CloseWindow(kLobbyWindow);
    // Destroys the object but leaves its entry in the cache, as happens when something else takes
    // the view away. The next opening must notice that the entry's object is gone.
    CControlBase::CachedViews()
        .Find(std::string(GamePanelList::Row(kLobbyWindow).ClassName))
        ->obj->Destroy();
    RunFrames();

    App_Panel::ShowWindow(kLobbyWindow);
    const Ref<CPanelBase> second = App_Panel::ControlOf(kLobbyWindow)->ctrl();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->Node()->IsUnder(ViewOf(kLobbyWindow)));
    EXPECT_EQ(Of(kLobbyWindow).initialized, 2);
    // The new view takes over the old entry under the same class name and adds no second one.
    EXPECT_EQ(CControlBase::CachedViews().size(), 1u);
}

TEST_F(WindowManager, APopWindowsViewMadeAgainGetsANewContainerAndTheOldOneGoes) {
    App_Panel::ShowWindow(kLobbyWindow);
    const Ref<SceneObject> first = ViewOf(kLobbyWindow)->Parent();
    const Ref<SceneObject> layer = first->Parent();
    App_Panel::CloseWindow(kLobbyWindow);
    // Puts another window's container behind the first in the list of children, so that the check
    // for the last child can tell a container moved to the front from one made in the old place.
    App_Panel::ShowWindow(kOtherLobbyWindow);
    App_Panel::CloseWindow(kOtherLobbyWindow);
    CControlBase::RemoveCache(GamePanelList::Row(kLobbyWindow).ClassName);

    App_Panel::ShowWindow(kLobbyWindow);
    RunFrames();
    const Ref<SceneObject> second = ViewOf(kLobbyWindow)->Parent();
    EXPECT_NE(second, first);
    // The reference reads false once its object is destroyed, so the old container is really gone
    // and not merely empty.
    EXPECT_FALSE(first);
    EXPECT_EQ(second->Parent(), layer);
    EXPECT_EQ(layer->Children().back(), second);
    EXPECT_EQ(std::ranges::count_if(layer->Children(),
                                    [&](const Ptr<SceneObject>& child) {
                                        // An entry in the list of children may be null, hence the
                                        // test before the name is read.
                                        return child && child->Name() == second->Name();
                                    }),
              1);
}

TEST_F(WindowManager, AControlHearsTheLanguageChangeAfterItsOwnNotifications) {
    const Ptr<CControlBase> control = ControlRegistry::Make("BattleNumFloat_Control");
    const CControlBase::Names names = control->GetNotifyStr();
    // More than one name is needed here: a control with the language change alone would pass the
    // check of the order without proving it.
    ASSERT_GT(names.size(), 1u);
    EXPECT_EQ(names.back(), NotifyStrings::PUB_LANGUAGE_UPDATE);
    EXPECT_EQ(std::ranges::count(names, std::string(NotifyStrings::PUB_LANGUAGE_UPDATE)), 1);
}

TEST_F(WindowManager, TheSweepDestroysOneLongClosedViewATick) {
    App_Panel::ShowPopWindowUI("Title", "Text", {});
    App_Panel::ShowHarvestWindowUI("Rewards", "OK", {}, {});
    App_Panel::ShowWindow(kLobbyWindow);
    // The windows are closed 30 seconds after they opened. If idle time counted from the closing,
    // the sweep would come later than the ticks below allow.
    RunSeconds(30);
    App_Panel::CloseWindow(WindowID_PopWindow);
    App_Panel::CloseWindow(WindowID_HarvestWindow);
    const auto cached = [](std::string_view name) {
        return static_cast<bool>(CControlBase::CachedViews().Find(std::string(name)));
    };
    // Idle time counts from the last opening; a tick comes every 26 seconds.
    ASSERT_TRUE(RunUntil([&] { return !cached("PopPanel_Control"); }, 120));
    // Ticks come at multiples of 26 seconds, so the first past 100 is the one at 104. The harvest
    // window is as old but has to wait for the next, at 130: 25 seconds later it is still cached,
    // 27 seconds later it is gone.
    EXPECT_GT(Time::RealNow(), 100);
    EXPECT_TRUE(cached("HarvestPanel_Control"));
    RunSeconds(25);
    EXPECT_TRUE(cached("HarvestPanel_Control"));
    RunSeconds(2);
    EXPECT_FALSE(cached("HarvestPanel_Control"));
    EXPECT_TRUE(cached(GamePanelList::Row(kLobbyWindow).ClassName))
        << "an open window is never swept";

    // A swept window can be opened again, and its view is made and cached anew. The lobby window's
    // single initialization shows that it was left alone all the while.
    App_Panel::ShowPopWindowUI("Again", "Text", {});
    EXPECT_TRUE(cached("PopPanel_Control"));
    EXPECT_EQ(Of(kLobbyWindow).initialized, 1);
}

TEST_F(WindowManager, LayersStackByTheirOrderNotByTheirPlaceInTheList) {
    // Each pair opens the window in front last but one. The reward window's layer lies above the
    // battle's pause windows, though it comes before them in the list of layers.
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    // Gives the foremost object at the middle of the screen, or an empty reference when nothing is
    // hit. Frames run first so that windows just opened are laid out. World units are 720 wide, so
    // 360 is the middle.
    const auto hitAtTheMiddle = [&] {
        RunFrames();
        const Vec2 middle = Canvas::WorldToScreen(Vec2(360, CGameMgr::ScreenHeight() / 2.f));
        const std::vector<Ref<SceneObject>> hits = Canvas::ObjectsAt(middle);
        return hits.empty() ? Ref<SceneObject>() : hits.front();
    };
    App_Panel::ShowPopWindowOneUI("Title", "Text", "OK", false, {});
    App_Panel::ShowHarvestWindowUI("Rewards", "OK", {}, {});
    Ref<SceneObject> hit = hitAtTheMiddle();
    ASSERT_TRUE(hit);
    // The harvest window was opened later and still lies behind, so the layer decides here and not
    // the order of opening.
    EXPECT_TRUE(hit->IsUnder(ViewOf(WindowID_PopWindowOne))) << hit->Name();
    App_Panel::CloseWindow(WindowID_PopWindowOne);

    App_Panel::ShowWindow(WindowID_ChooseSkill);
    hit = hitAtTheMiddle();
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->IsUnder(ViewOf(WindowID_HarvestWindow))) << hit->Name();
}

// A window opened from another of its layer comes in front of it, also when it was open before
// and its view comes back from the cache: the hero window opened from the hero list.
TEST_F(WindowManager, APopWindowOpenedAgainComesInFrontOfTheLayersLaterOnes) {
    // The premise of the test: on different layers the hit would tell about the layers' order and
    // not about the order within one.
    ASSERT_EQ(GamePanelList::Row(kOtherLobbyWindow).layer, GamePanelList::Row(kLobbyWindow).layer);
    const auto hitAtTheMiddle = [&] {
        RunFrames();
        const std::vector<Ref<SceneObject>> hits =
            Canvas::ObjectsAt(Canvas::WorldToScreen({360, CGameMgr::ScreenHeight() / 2.f}));
        return hits.empty() ? Ref<SceneObject>() : hits.front();
    };
    App_Panel::ShowWindow(kLobbyWindow);
    App_Panel::CloseWindow(kLobbyWindow);
    App_Panel::ShowWindow(kOtherLobbyWindow);
    // The view comes from the cache, and its container was made before the other window's. Left in
    // its old place it would be behind, and the hit would fall on the other window.
    App_Panel::ShowWindow(kLobbyWindow);
    const Ref<SceneObject> hit = hitAtTheMiddle();
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->IsUnder(ViewOf(kLobbyWindow))) << hit->Name();
}

TEST_F(WindowManager, AClosedPopWindowsContainerStaysButNeitherDrawsNorCatches) {
    App_Panel::ShowPopWindowUI("Title", "Text", {});
    const Ref<SceneObject> container = ViewOf(WindowID_PopWindow)->Parent();
    EXPECT_EQ(container->Name(), "PopPanel_Control");
    EXPECT_EQ(container->Parent(), CGameMgr::ObjNode().m_FrontNet());
    App_Panel::CloseWindow(WindowID_PopWindow);
    RunFrames();
    // The container is still there with the closed view in it. It must catch no pointer, or it
    // would block whatever lies behind it.
    EXPECT_TRUE(container);
    EXPECT_TRUE(Canvas::ObjectsAt(Canvas::WorldToScreen({360, 200})).empty());
}

TEST_F(WindowManager, AWindowIsLaidOutForTheDesignHeightOrTheScreenAndFillsTheScreen) {
    struct Case {
        int width, height;
        bool panelFitted;  // else the view's root
        // On a screen wider than 16:9 the height stays at 1280 and the width grows: 720x960 gives
        // 720 * 1280 / 960 = 960. Scaled by 960 / 1280 = 0.75, the panel's 960x1280 covers 720x960
        // again.
        Vec2 laidOut;      // the panel's size in its own units
    };
    const Case cases[] = {
        {720, 1280, false, {720, 1280}},  // exactly 16:9 is not taller
        {1080, 1920, false, {720, 1280}},
        {720, 1560, true, {720, 1560}},
        {720, 960, false, {960, 1280}},
    };
    for (const Case& c : cases) {
        RestartEngine();
        Screen::SetSize(c.width, c.height);
        BootClient();
        assets::AddRoot(views.Path());
        App_Panel::ShowWindow(kLobbyWindow);
        RunFrames();
        const Ref<SceneObject> panel = ViewOf(kLobbyWindow)->Require("offset");
        // The scaling component belongs on exactly one of the two, the panel or the view's root
        // above it. On both, the scales would multiply.
        const Ref<SceneObject> fitted = c.panelFitted ? panel : panel->Parent();
        EXPECT_TRUE(fitted->GetComponent<UIScaleDynamic>()) << c.height;
        EXPECT_FALSE((c.panelFitted ? panel->Parent() : panel)->GetComponent<UIScaleDynamic>());
        EXPECT_NEAR(UiRect::Of(panel)->Width(), c.laidOut.x, 0.01f) << c.height;
        EXPECT_NEAR(UiRect::Of(panel)->Height(), c.laidOut.y, 0.01f) << c.height;

        // Corner 0 is the lower left and corner 2 the upper right. They are measured in the world,
        // after scaling, where a screen is 720 wide whatever its pixels: 1080x1920 ends at 720 by
        // 1280.
        const auto corners = UiRect::Of(panel)->WorldCorners();
        const float screenHeight = static_cast<float>(CGameMgr::ScreenHeight());
        EXPECT_NEAR(corners[0].x, 0, 0.5f) << c.height;
        EXPECT_NEAR(corners[0].y, 0, 0.5f) << c.height;
        EXPECT_NEAR(corners[2].x, 720, 0.5f) << c.height;
        EXPECT_NEAR(corners[2].y, screenHeight, 0.5f) << c.height;
    }
}

}  // namespace
