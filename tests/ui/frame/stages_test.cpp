/*
 * Checks how the stage runner replaces one stage of the game with the next: building, showing,
 * entering, leaving, unloading, and a stack of stages to come back to. Show asks the runner for a
 * stage by its type name, and the tests then run frames until the runner is no longer loading.
 * Stages, the creation callback and a fake scene loader write to one shared journal, which gives
 * the order of events across objects. Fakes for scene loading, transitions and assets are handed
 * in where a test needs them; two last tests drive a BaseStage without the runner.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "assets/service/i_asset_service.h"
#include "core/framework/system_manager.h"
#include "engine/assets/assets.h"
#include "engine/ui/canvas_group.h"
#include "support/logged_errors.h"
#include "support/ui_test.h"
#include "ui/frame/popups/layouts/dialog.h"
#include "ui/frame/popups/layouts/pop_manager.h"
#include "ui/frame/stages/base_stage.h"
#include "ui/frame/stages/stage_runner.h"

namespace {

using RoDurir::BaseStage;
using RoDurir::STAGE_STEP;
using RoDurir::StageRunner;

// The runner creates stages from a type name, so a test cannot hand them a recorder; they all
// write here instead. The journal outlives a single test, which is why the fixture clears it
// first.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// A stage with a panel of its own, which takes two frames to build its interface and notes what
/// it goes through.
class LobbyStage : public BaseStage {
public:
    void Enter() override { Journal().push_back("enter " + Node()->Name()); }
    void Leave() override { Journal().push_back("leave " + Node()->Name()); }
    // The name handed over is the scene's, so showing Lobby notes bind Lobby.
    void BindLuaType(const std::string& luaType) override {
        Journal().push_back("bind " + luaType);
    }

    bool hiddenWhileBuilding = false;

protected:
    // The descriptor is a local of the coroutine and so stays alive across both waits while the
    // panel may still use its address. The two waits make building last longer than one frame,
    // which gives a test time to see the old stage still there.
    Routine buildUI() override {
        const RoDurir::PanelDescriptor board("Test", "Board");
        PanelMgr.AddPanel<RoDurir::UIPanel>(&board);
        co_await NextFrame();
        co_await NextFrame();
        // A stage counts as hidden if it has a canvas group with alpha 0; with no group at all the
        // flag stays false.
        const Ref<CanvasGroup> group = Node()->GetComponent<CanvasGroup>();
        hiddenWhileBuilding = group && group->Alpha() == 0;
    }
};
// Makes the type known by its name, which is how Show asks for it.
REGISTER_COMPONENT(LobbyStage);

/// Keeps what the stage before it left.
class KeepingStage final : public LobbyStage {
public:
    // A delay below 0 switches off the unloading that otherwise follows entering.
    float UnloadDelay() const override { return -1; }
};
REGISTER_COMPONENT(KeepingStage);

class FakeSceneLoad final : public RoDurir::ISceneLoad {
public:
    void LoadScene(const std::string& sceneName) override {
        Journal().push_back("scene " + sceneName);
        framesLeft = 2;
    }
    // Asking is what moves the fake forward, hence the mutable counter. After LoadScene sets 2,
    // the first two calls answer true and the third false.
    bool Loading() const override { return framesLeft-- > 0; }
    mutable int framesLeft = 0;
};

// Holds the runner back until the test sets prepared, and keeps the steps as plain numbers so that
// they compare with a simple list.
class FakeTransition final : public RoDurir::ITransition {
public:
    bool Enable() const override { return true; }
    bool IsPrepared() const override { return prepared; }
    float ShowAnimTime() const override { return 0.1f; }
    void NotifyStageStep(STAGE_STEP step) override { steps.push_back(static_cast<int>(step)); }
    bool prepared = false;
    std::vector<int> steps;
};

/// Notes what the stages ask of it.
class NotingAssets final : public Object, public RoDurir::IAssetService {
public:
    Ptr<RoDurir::LoadedAsset> LoadAsset(std::type_index, const std::string&, const std::string&,
                                        const Callback&, bool) override {
        return nullptr;
    }
    Ptr<RoDurir::LoadedAsset> LoadAssetSync(std::type_index, const std::string&, const std::string&,
                                            bool) override {
        return nullptr;
    }
    bool Loading() const override { return false; }
    // The two values are noted under different words, so the list also tells which way the queue
    // was switched.
    void SetLoadConcurrency(bool value) override { heard.push_back(value ? "queue runs" : "held"); }
    bool AssetUnloading() const override { return false; }
    void UnloadUnusedLoadedAsset() override { heard.push_back("loaded unused"); }
    void RequestUnloadEngineUnusedAsset() override { heard.push_back("engine's unused"); }
    Ptr<RoDurir::LoadedAsset> GetLoadedAsset(const std::string&, const std::string&) override {
        return nullptr;
    }
    void ClearCacheAssets() override {}
    void UnloadAssetBundle(const std::string&) override {}
    Ptr<RoDurir::LoadedAsset> AddOtherLoadedAsset(const Ptr<Object>&, const std::string&,
                                                  const std::string&) override {
        return nullptr;
    }

    std::vector<std::string> heard;
};

class Stages : public UiTest {
protected:
    Stages() {
        Journal().clear();
        std::filesystem::create_directories(std::filesystem::path(views.Path()) / "assets/test");
        // The stream is a temporary that closes at the end of this statement, so the template is
        // complete on disk before its folder becomes an asset root.
        std::ofstream(std::filesystem::path(views.Path()) / "assets/test/stage.templates.yaml")
            << "Board: {rect: {size: [200, 100]}, Image: {}}\n";
        assets::AddRoot(views.Path());
        // The system manager exists before the runner, and two frames pass so that both have
        // started when a test begins.
        SceneObject::Create("Root")->AddComponent<RoDurir::SystemManager>();
        runner = SceneObject::Create("Runner")->AddComponent<StageRunner>();
        RunFrames(2);
    }

    // The stage object is named after the scene, as in [Stage] Lobby. The callback notes the
    // moment it is made, which comes before it is bound or entered.
    void Show(const std::string& type, const std::string& scene, bool loadScene = false) {
        runner->ShowStage(type, scene, loadScene,
                          {runner, [](const Ref<BaseStage>& stage) {
                               Journal().push_back("made " + stage->Node()->Name());
                           }});
    }

    TempFolder views;
    Ref<StageRunner> runner;
};

TEST_F(Stages, ANewStageIsBuiltHiddenBehindTheOldOneThenShownAndEntered) {
    // The runner has put itself forward as the stage service without any call from the test.
    EXPECT_EQ(RoDurir::Services::GetService<RoDurir::IStageRunner>(), runner);
    Show("LobbyStage", "Lobby");
    ASSERT_TRUE(RunUntil([&] { return !runner->IsLoading(); }));
    const Ref<BaseStage> lobby = runner->CurrentStage();
    ASSERT_TRUE(lobby);
    EXPECT_EQ(RoDurir::SystemManager::GetStage(), lobby);
    EXPECT_EQ(lobby->Node()->Name(), "[Stage] Lobby");
    EXPECT_TRUE(lobby->Stage_Loaded());
    EXPECT_TRUE(lobby.As<LobbyStage>()->hiddenWhileBuilding);
    // Showing the stage takes the canvas group away instead of setting its alpha to 1.
    EXPECT_FALSE(lobby->Node()->GetComponent<CanvasGroup>()) << "shown once built";
    ASSERT_EQ(lobby->UIList->ChildCount(), 1);
    EXPECT_EQ(lobby->UIList->Child(0)->Name(), "[UIPanel] Board") << "its panel's view loaded";
    EXPECT_EQ(lobby->PopMgr->PopRoot, lobby->PopList);

    // Pop-ups use this pair to hide and show what lies beneath them. Hiding adds canvas groups to
    // the interface and the scene layer, and showing removes the one on the interface again.
    lobby->PopMgr->HideCurStageDelegate();
    EXPECT_EQ(lobby->UIList->GetComponent<CanvasGroup>()->Alpha(), 0);
    EXPECT_TRUE(lobby->StageScene->GetComponent<CanvasGroup>());
    lobby->PopMgr->ShowCurStageDelegate();
    EXPECT_FALSE(lobby->UIList->GetComponent<CanvasGroup>());

    Show("LobbyStage", "Shop");
    RunFrames();
    EXPECT_TRUE(lobby) << "the old stage stays while the new one builds";
    ASSERT_TRUE(RunUntil([&] { return !runner->IsLoading(); }));
    // The reference turns false once its object is destroyed, so the same variable tells first
    // that the lobby lives and now that it is gone.
    EXPECT_FALSE(lobby);
    // The lobby is told to leave before the shop is made, yet its object stays until the shop is
    // built. Leaving and being destroyed are two separate moments.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"made [Stage] Lobby", "bind Lobby", "enter [Stage] Lobby",
                                        "leave [Stage] Lobby", "made [Stage] Shop", "bind Shop",
                                        "enter [Stage] Shop"}));
}

TEST_F(Stages, TheCurrentStageHoldsItsPopupsAndDisposesThemAsItGoes) {
    Show("KeepingStage", "Camp");
    ASSERT_TRUE(RunUntil([&] { return !runner->IsLoading(); }));
    const Ref<BaseStage> camp = runner->CurrentStage();
    // The dialog is not told which stage it belongs to; it lands in the pop-up list of the current
    // one.
    const Ptr<RoDurir::Item::Dialog> dialog = RoDurir::Item::DefaultDialogUtils::ShowTxtDialog(
        "Rest here?", true, nullptr, nullptr, false, false);
    ASSERT_TRUE(dialog);
    RunFrames(3);
    EXPECT_EQ(camp->PopMgr->GetPoplayoutCount(), 1);
    ASSERT_TRUE(dialog->layout_GameObject);
    EXPECT_TRUE(dialog->layout_GameObject->IsUnder(camp->PopList));

    Show("KeepingStage", "Road");
    ASSERT_TRUE(RunUntil([&] { return !runner->IsLoading(); }));
    // The test still holds the dialog, so the object can be asked after the stage has disposed it.
    EXPECT_TRUE(dialog->IsDisposed) << "the stage's pop-ups go with it";
}

TEST_F(Stages, WhatTheLastStageLeftIsUnloadedAfterTheNewOnesDelay) {
    for (const std::string type : {"LobbyStage", "KeepingStage"}) {
        Show(type, "Next");
        ASSERT_TRUE(RunUntil([&] { return !runner->IsLoading(); }));
        const Ref<SceneObject> leftover = SceneObject::Create("Leftover");
        leftover->Destroy();
        // The sweep is due two seconds after entering. At 1.5 seconds the destroyed object can
        // still be reached through Get, and at 2.5 it is gone for the lobby type, while the
        // keeping type leaves it.
        RunSeconds(1.5f);
        ASSERT_TRUE(leftover.Get()) << type << ": readable until a sweep";
        RunSeconds(1);
        EXPECT_EQ(leftover.Get() == nullptr, type == "LobbyStage")
            << type << ": two seconds after entering, unless its delay is below 0";
    }
}

TEST_F(Stages, StagesLetTheAssetQueueRunAndUnloadWhatTheyNoLongerUse) {
    const Ptr<NotingAssets> assets = New<NotingAssets>();
    // The service has to be in place before the first stage is shown, since showing it already
    // switches the queue on.
    RoDurir::Services::AddService<RoDurir::IAssetService>(assets);
    Show("LobbyStage", "Market");
    ASSERT_TRUE(RunUntil([&] { return !runner->IsLoading(); }));
    EXPECT_EQ(assets->heard, std::vector<std::string>{"queue runs"});
    // Goes past the two second delay, so the engine's unused assets are requested while the market
    // is still the current stage.
    RunSeconds(2.5f);
    Show("LobbyStage", "Harbour");
    ASSERT_TRUE(RunUntil([&] { return !runner->IsLoading(); }));
    EXPECT_EQ(assets->heard, (std::vector<std::string>{"queue runs", "engine's unused",
                                                       "queue runs", "loaded unused"}))
        << "the engine's two seconds after entering; the loaded ones as the market goes";
}

TEST_F(Stages, AStageAskedForDuringALoadWaitsForItsEnd) {
    Show("LobbyStage", "First");
    RunFrames();
    Show("KeepingStage", "Second");
    // Waiting for the runner to be idle is not enough, as that could also be met between the two
    // loads. The type check makes sure the second stage has arrived.
    ASSERT_TRUE(RunUntil(
        [&] { return runner->CurrentStage().As<KeepingStage>() && !runner->IsLoading(); }));
    EXPECT_THAT(Journal(), testing::IsSupersetOf({"enter [Stage] First"}));
    const auto entered = std::ranges::find(Journal(), "enter [Stage] First");
    const auto left = std::ranges::find(Journal(), "leave [Stage] First");
    // Both are positions in the same journal, so the smaller one was noted earlier.
    EXPECT_LT(entered, left) << "the first is entered before the second leaves it";
}

TEST_F(Stages, APoppedStageComesBackWithItsSceneWhenTheOneAfterLoadedOne) {
    const Ptr<FakeSceneLoad> scenes = New<FakeSceneLoad>();
    RoDurir::Services::AddService<RoDurir::ISceneLoad>(scenes);
    std::vector<std::string> lines;
    // The listener writes into lines by reference, so lines is declared first and outlives it.
    const logging::Listener listener{
        [&lines](logging::Level, std::string_view line) { lines.emplace_back(line); }};
    // With no current stage and an empty stack both calls change nothing and just log, so the
    // steps below start from a clean runner.
    runner->PushStage();
    runner->PopStage();
    EXPECT_THAT(lines, testing::Contains(" can not push stage, current stage null...! "));
    EXPECT_THAT(lines, testing::Contains(" pop stage error, stage stack empty. "));

    Show("LobbyStage", "Town");
    ASSERT_TRUE(RunUntil([&] { return !runner->IsLoading(); }));
    runner->PushStage();
    // Town was shown without loading a scene, but Dungeon loads one in its place. Coming back
    // therefore has to load Town's scene, although Town never asked for it.
    Show("LobbyStage", "Dungeon", true);
    ASSERT_TRUE(RunUntil([&] { return !runner->IsLoading(); }));
    EXPECT_THAT(Journal(), testing::Contains("scene Dungeon"));
    runner->PopStage();
    ASSERT_TRUE(RunUntil([&] { return !runner->IsLoading(); }));
    EXPECT_THAT(Journal(), testing::Contains("scene Town")) << "the way back loads its scene";
    EXPECT_EQ(runner->CurrentStage()->Node()->Name(), "[Stage] Town");
    // Popping takes the saved entry off the stack, 1 - 1 = 0.
    EXPECT_EQ(runner->SavedStages(), 0u);
    EXPECT_THAT(lines, testing::Contains("load Stage begun load unit scene..."));
}

TEST_F(Stages, ATransitionHearsTheStepsOnceItIsReady) {
    const Ptr<FakeTransition> transition = New<FakeTransition>();
    runner->SetTransition(transition);
    Show("KeepingStage", "Hall", true);
    // Five frames pass with the transition enabled but unprepared, and no stage is made current in
    // that time.
    RunFrames(5);
    EXPECT_FALSE(runner->CurrentStage()) << "it waits for the transition";
    transition->prepared = true;
    ASSERT_TRUE(RunUntil([&] { return !runner->IsLoading(); }));
    // No scene service was added, so the requested load is reported as an error, and the stage
    // still comes up.
    ExpectLoggedError("No scene-loading service loads Hall");
    // All five steps arrive once each and in rising order, even with the scene load failing.
    EXPECT_EQ(transition->steps, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(runner->CurrentStage());
}

TEST_F(Stages, AStageObjectWithoutItsLayersTakesThemFromAFreshOne) {
    const Ref<SceneObject> bare = UiRect::Create("Bare", canvas)->Node();
    // The offset makes the later position check mean something: a layer left at the world's origin
    // would not match.
    bare->SetLocalPosition({40, 30, 0});
    UiRect::Create("UIList", bare);
    const Ref<BaseStage> stage = bare->AddComponent<BaseStage>();
    (void)stage->StartRoutine(stage->LoadStage());
    RunFrames(2);
    ASSERT_TRUE(stage->Stage_Loaded());
    EXPECT_EQ(stage->UIList, bare->Find("UIList")) << "its own is kept";
    ASSERT_TRUE(stage->StageScene);
    EXPECT_EQ(stage->StageScene->Parent(), bare);
    EXPECT_EQ(stage->StageScene->Position(), bare->Position()) << "at the stage's origin";
    ASSERT_TRUE(stage->PopList);
    // An upper anchor of (1, 1) ties the layer to the far corner of the stage, so it grows with
    // it.
    EXPECT_EQ(UiRect::Of(stage->PopList)->AnchorMax(), Vec2(1, 1));
    // The three are the kept UIList and the two layers taken over; nothing else of the fresh stage
    // stays behind.
    EXPECT_EQ(bare->ChildCount(), 3);
}

TEST_F(Stages, AStageKeepsOneServiceAType) {
    const Ref<SceneObject> object = UiRect::Create("Stage", canvas)->Node();
    const Ref<BaseStage> stage = object->AddComponent<BaseStage>();
    const Ptr<FakeSceneLoad> first = New<FakeSceneLoad>();
    stage->AddService<RoDurir::ISceneLoad>(first);
    // The second service of the same type is refused with a logged error, and the first one stays
    // in use.
    stage->AddService<RoDurir::ISceneLoad>(New<FakeSceneLoad>());
    ExpectLoggedError("has a service of that type already");
    EXPECT_EQ(stage->GetService<RoDurir::ISceneLoad>(), first);
    // Asking for a type that was not added gives nothing, and here no error is expected.
    EXPECT_FALSE(stage->GetService<RoDurir::ITransition>());
    // Release drops the stage's services, so they must not be asked for afterwards.
    stage->Release();
    EXPECT_FALSE(stage->GetService<RoDurir::ISceneLoad>());
}

}  // namespace
