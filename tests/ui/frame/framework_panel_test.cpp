/*
 * Tests the loading, showing and disposal of panels against views written to a temporary folder.
 * The fixture writes the templates, adds the folder as an asset root and starts a SystemManager;
 * Load then asks PanelManager for a panel whose view arrives some frames later. RecordingPanel
 * notes its hooks in order and receives view objects in its reflected fields, so most tests start
 * a load, run frames and compare what was noted. Reference counts, the object list and the
 * registry of command providers are covered too.
 */
#include <filesystem>
#include <fstream>

#include "assets/service/asset_service.h"
#include "core/framework/system_manager.h"
#include "engine/assets/assets.h"
#include "engine/ui/text/text.h"
#include "support/ui_test.h"
#include "ui/frame/binding/binders.h"
#include "ui/frame/binding/object_registry.h"
#include "ui/frame/windows/ui_panel.h"
#include "ui/widgets/framework/special_screen_adapter.h"
#include "ui/widgets/layout/utility_widgets.h"

namespace {

using RoDurir::PanelDescriptor;
using RoDurir::PanelManager;
using RoDurir::UIObjectAttribute;
using RoDurir::UIPanel;

/// Notes its hooks, and what it finds of its view in them.
class RecordingPanel : public UIPanel {
public:
    std::vector<std::string> steps;
    // Starts as true, so a false afterwards proves that OnInit ran, found the effect and saw it
    // hidden.
    bool effectActiveAtInit = true;
    Ref<SceneObject> title;    // "Frame/Title": a path
    Ref<Text> label;           // "Label", which lies deeper
    Ref<SceneObject> missing;  // kept as it was

protected:
    Routine OnLoadRes() override {
        steps.push_back("OnLoadRes");
        co_await NextFrame();  // a hook may take frames
    }
    Routine OnLoaded() override {
        steps.push_back("OnLoaded");
        co_return;
    }
    Routine OnInit() override {
        steps.push_back("OnInit");
        // The hooks also run for a panel without a view, so PanelGO may be null here.
        if (const Ref<SceneObject> effect = PanelGO() ? PanelGO()->Find("Frame/Glow") : nullptr)
            effectActiveAtInit = effect->ActiveSelf();
        co_return;
    }
};

// With belongs to the field just before it. "Frame/Title" is followed as a path and "Label" is
// searched for through the tree, while "Nowhere" matches nothing and leaves its field untouched.
const bool reflected = VuzavErizevo::Reflect<RecordingPanel>()
                           .Base<UIPanel>()
                           .Field("title", &RecordingPanel::title)
                           .With(UIObjectAttribute{"Frame/Title"})
                           .Field("label", &RecordingPanel::label)
                           .With(UIObjectAttribute{"Label"})
                           .Field("missing", &RecordingPanel::missing)
                           .With(UIObjectAttribute{"Nowhere"})
                           .Register();

/// A panel that the command providers' registry holds while it lives.
class ProvidingPanel final : public UIPanel, public VuzavErizevo::ICammandProvider {};

const bool reflectedProvider = VuzavErizevo::Reflect<ProvidingPanel>()
                                   .Base<UIPanel>()
                                   .Mark(VuzavErizevo::ObjectRegistAttribute{})
                                   .Register();

// Both views hold two objects called Label with different texts, so the text tells which of them a
// search found.
constexpr std::string_view kViews = R"(
Panel:
  +Frame:
    +Title: {}
    +Glow: {tag: PopEffectHide}
    +Context: {active: false, BindingContext: {}}
  +Deep:
    +Label: {Text: {text: deep}}
  +Other:
    +Label: {Text: {text: later}}
Listed:
  GameObjectList: {GameObjectLst: [Second/Label]}
  +First:
    +Label: {Text: {text: first}}
  +Second:
    +Label: {Text: {text: second}}
)";

class FrameworkPanel : public UiTest {
protected:
    FrameworkPanel() {
        std::filesystem::create_directories(std::filesystem::path(views.Path()) / "assets/test");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // completely written before the folder becomes an asset root. The directories must exist
        // first, as a file stream creates none.
        std::ofstream(std::filesystem::path(views.Path()) / "assets/test/ui.templates.yaml")
            << kViews;
        assets::AddRoot(views.Path());
        // The framework's root, which can run the hooks of a panel whose own object is inactive.
        SceneObject::Create("Root")->AddComponent<RoDurir::SystemManager>();
        RunFrames();
    }

    template <class T = RecordingPanel>
    Ref<T> Load(const std::string& name, const Ref<SceneObject>& on) {
        // The descriptor lives only until Load returns, while the view comes frames later.
        // ShowPanel therefore has to take what it needs from it during the call.
        const PanelDescriptor descriptor("Test", name);
        return PanelManager::ShowPanel<T>(
            &descriptor, on, {on, [this](const Ref<UIPanel>& panel, const Ref<SceneObject>& view) {
                                  notified.push_back(view);
                                  // Captured at the moment of the callback, since by the time a
                                  // test looks the panel would be loaded either way.
                                  loadedAtNotify = panel->IsLoaded();
                              }});
    }

    TempFolder views;
    std::vector<Ref<SceneObject>> notified;
    bool loadedAtNotify = false;
};

TEST_F(FrameworkPanel, LoadsItsViewInALaterFrameAndRunsItsHooksBeforeItTellsAndShows) {
    const Ref<SceneObject> holder = UiRect::Create("Holder", canvas)->Node();
    const Ref<SceneObject> outside = UiRect::Create("Outside", canvas)->Node();
    // Carries the same tag as the view's Glow, to show that hiding effects stops at the panel's
    // own view.
    outside->SetTag("PopEffectHide");
    const Ref<RecordingPanel> panel = Load("Panel", holder);
    EXPECT_FALSE(panel->PanelGO()) << "the view comes in a later frame";

    // Several frames, as the view arrives in a later one and OnLoadRes itself waits for another.
    RunFrames(3);
    ASSERT_TRUE(panel->IsLoaded());
    EXPECT_EQ(panel->steps, (std::vector<std::string>{"OnLoadRes", "OnLoaded", "OnInit"}));
    EXPECT_EQ(holder->Name(), "[RecordingPanel] Panel");
    EXPECT_TRUE(panel->PanelGO()->IsUnder(holder));
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_EQ(notified[0], panel->PanelGO());
    EXPECT_TRUE(loadedAtNotify) << "told once its hooks have run";
    EXPECT_TRUE(panel->BinderContext()) << "found although inactive";

    EXPECT_EQ(panel->title, panel->PanelGO()->Find("Frame/Title")) << "a path, found directly";
    ASSERT_TRUE(panel->label);
    EXPECT_EQ(panel->label->GetText(), "deep") << "depth first, the first child first";
    EXPECT_FALSE(panel->missing);

    EXPECT_FALSE(panel->effectActiveAtInit) << "an effect inside the view hides while loading";
    EXPECT_TRUE(panel->PanelGO()->Find("Frame/Glow")->ActiveSelf()) << "and shows after";
    EXPECT_TRUE(outside->ActiveSelf()) << "one outside the panel is left alone";
    EXPECT_TRUE(holder->ActiveSelf());

    // Hide and Show switch the holder and not the view, so the view's own active state is
    // preserved.
    panel->Hide();
    EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_TRUE(panel->PanelGO()->ActiveSelf()) << "the view keeps its own state";
    panel->Show();
    EXPECT_TRUE(holder->ActiveSelf());
    panel->Close();
    // Closing takes effect with the frame, after which the reference to the destroyed holder tests
    // false.
    RunFrames();
    EXPECT_FALSE(holder);
}

TEST_F(FrameworkPanel, AHiddenPanelLoadsThroughTheRootAndStaysAsItWasWhenAskedNotToShow) {
    const Ref<SceneObject> holder = UiRect::Create("Holder", canvas)->Node();
    holder->SetActive(false);
    // Added by hand so that VisiableOnLoaded can be set before loading starts. ShowPanel then uses
    // the panel already on the holder, which is why this reference sees it loaded.
    const Ref<RecordingPanel> panel = holder->AddComponent<RecordingPanel>();
    panel->VisiableOnLoaded = false;
    Load("Panel", holder);
    RunFrames(3);
    EXPECT_TRUE(panel->IsLoaded()) << "the framework's root ran the hooks";
    EXPECT_EQ(notified.size(), 1u);
    EXPECT_FALSE(holder->ActiveSelf());
}

TEST_F(FrameworkPanel, WithoutATemplateTheHooksRunAndTellOfNoView) {
    // Covers both ways to have no view: the empty name stands for a null descriptor, the other for
    // a descriptor whose template does not exist.
    for (const std::string& name : {std::string(), std::string("NoSuchView")}) {
        notified.clear();
        const Ref<SceneObject> holder = UiRect::Create("Holder", canvas)->Node();
        const Ref<RecordingPanel> panel =
            name.empty()
                ? PanelManager::ShowPanel<RecordingPanel>(
                      nullptr, holder,
                      {holder, [this](const Ref<UIPanel>&,
                                      const Ref<SceneObject>& view) { notified.push_back(view); }})
                : Load("NoSuchView", holder);
        RunFrames(3);
        EXPECT_TRUE(panel->IsLoaded()) << name;
        ASSERT_EQ(notified.size(), 1u) << name;
        // The callback is still called once, with a null view, so receivers have to check for it.
        EXPECT_FALSE(notified[0]);
        panel->Hide();  // nothing to hide
        EXPECT_TRUE(holder->ActiveSelf());
    }
}

TEST_F(FrameworkPanel, APanelDisposedBeforeItsViewArrivesMakesNone) {
    const Ref<SceneObject> holder = UiRect::Create("Holder", canvas)->Node();
    const Ref<RecordingPanel> panel = Load("Panel", holder);
    // Set before a frame has run, while the load is under way. When the view's turn comes the flag
    // stops everything: no view, no hooks, no notice.
    panel->HasDisposed = true;
    RunFrames(3);
    EXPECT_FALSE(panel->PanelGO());
    EXPECT_TRUE(panel->steps.empty());
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(holder->ChildCount(), 0);
}

TEST_F(FrameworkPanel, AnObjectListOnTheViewNamesTheChildren) {
    const Ref<SceneObject> holder = UiRect::Create("Holder", canvas)->Node();
    const Ref<RecordingPanel> panel = Load("Listed", holder);
    RunFrames(3);
    ASSERT_TRUE(panel->label);
    // The view's list names Second/Label, and that entry wins over First/Label, which a
    // depth-first search would reach earlier.
    EXPECT_EQ(panel->label->GetText(), "second") << "the list's entry, not the first in the tree";
    EXPECT_FALSE(panel->title) << "a path names no entry of the list";
}

TEST_F(FrameworkPanel, TheScreenPanelIsOneAndLiesBeneathTheOthers) {
    PanelManager manager;
    manager.Initialize(UiRect::Create("UIList", canvas)->Node());
    const PanelDescriptor descriptor("Test", "Panel");
    // Without a descriptor the object is named after the panel's class.
    const Ref<UIPanel> other = manager.AddPanel<UIPanel>(nullptr);
    EXPECT_EQ(other->Node()->Name(), "UIPanel");
    EXPECT_TRUE(other->Node()->GetComponent<RoDurir::SafeAreaRootAdapter>());
    const Ref<UIPanel> first = manager.ShowScreenPanel<UIPanel>(descriptor);
    // A second screen panel replaces the first, so two children remain under the root: this one
    // and `other`. Although added later, it takes index 0, beneath its sibling.
    const Ref<UIPanel> second = manager.ShowScreenPanel<UIPanel>(descriptor);
    RunFrames(3);
    EXPECT_FALSE(first);
    ASSERT_EQ(manager.Root()->ChildCount(), 2);
    EXPECT_EQ(manager.Root()->Child(0), second->Node());
    EXPECT_EQ(UiRect::Of(second->Node())->AnchorMax(), Vec2(1, 1)) << "stretched over the root";

    manager.ClearAllPanel();
    RunFrames();
    EXPECT_EQ(manager.Root()->ChildCount(), 0);
}

TEST_F(FrameworkPanel, FurtherAssetsAreWaitedForAndReleasedWithThePanel) {
    const Ref<SceneObject> holder = UiRect::Create("Holder", canvas)->Node();
    const Ref<RecordingPanel> panel = Load("Panel", holder);
    const Ptr<RoDurir::LoadedAsset> extra =
        panel->LoadAssetToPanel<SceneObject>("test", "Listed", nullptr);
    panel->addToLoadingWaitList(extra);
    // A null asset is ignored; if it counted as something to wait for, the routine below would not
    // finish.
    panel->addToLoadingWaitList(nullptr);
    bool over = false;
    holder->AddComponent<Component>();
    struct Waiter {
        // A static function with parameters, because a coroutine copies its parameters into its
        // own frame, whereas the captures of a temporary lambda would be gone when it resumes.
        // `over` is passed as a pointer and outlives the routine's run in this test.
        static Routine Wait(Ref<RecordingPanel> panel, bool* over) {
            co_await panel->WaitForLoadingOver();
            *over = true;
        }
    };
    (void)panel->StartRoutine(Waiter::Wait(panel, &over));
    EXPECT_FALSE(over);
    RunFrames(3);
    EXPECT_TRUE(over);
    EXPECT_TRUE(extra->IsLoaded());
    // The local pointer `extra` does not add to RefCount. The count goes from 2 to 1 when the
    // panel dies and to 0 when the cache is cleared, and the asset is unloaded at 0 and not
    // before.
    EXPECT_EQ(extra->RefCount, 2) << "the panel's and the asset cache's";

    holder->Destroy();
    RunFrames();
    EXPECT_EQ(extra->RefCount, 1) << "the panel's list released its own";
    EXPECT_TRUE(extra->IsLoaded()) << "the cache keeps a recent asset";
    RoDurir::AssetService::Instance().ClearCacheAssets();
    EXPECT_EQ(extra->RefCount, 0);
    EXPECT_FALSE(extra->IsLoaded()) << "with no holder left it is disposed";
}

TEST_F(FrameworkPanel, AMarkedComponentIsAProviderInTheRegistryWhileItLives) {
    auto& providers = VuzavErizevo::ObjectRegistor::Instance().CmdObjsResistor;
    const Ref<SceneObject> holder = UiRect::Create("Holder", canvas)->Node();
    const Ref<ProvidingPanel> panel = holder->AddComponent<ProvidingPanel>();
    holder->AddComponent<RecordingPanel>();  // unmarked: never entered
    EXPECT_EQ(providers.GetInstance<ProvidingPanel>("ProvidingPanel"), panel);
    EXPECT_EQ(providers.Count(), 1u);
    holder->Destroy();
    RunFrames();
    // No lookup comes before this count, so the component's entry is removed when it is destroyed
    // and does not linger until somebody asks for it.
    EXPECT_EQ(providers.Count(), 0u);
}

}  // namespace
