/*
 * Builds a stage in a fixed order and takes it down again. LoadStage finds the layers, sets up the
 * camera canvas, builds the world and, after the frame ends, the interface. The pop-up manager
 * then gets delegates that hide and show the panel and scene layers by their opacity. Release lets
 * go of services and assets, and OnDestroyed later drops the pop-up manager.
 */
#include "ui/frame/stages/base_stage.h"

#include "assets/service/i_asset_service.h"
#include "base/log.h"
#include "engine/loop/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/overlay/pop_layout_stack_mgr.h"
#include "ui/frame/popups/layouts/pop_manager.h"
#include "ui/frame/stages/stage_runner.h"
#include "ui/widgets/layout/utility_widgets.h"

namespace RoDurir {
namespace {

// Kept per boot and not per stage, so the static Time_LoadStage can answer after the stage has
// gone.
struct LoadTimes {
    int last = 0;  // milliseconds
};

int Milliseconds(float seconds) {
    return static_cast<int>(seconds * 1000);
}

}  // namespace

BaseStage::BaseStage() : PopMgr(New<Item::PopManager>()) {}

BaseStage::~BaseStage() = default;

int BaseStage::Time_LoadStage() {
    return PerBoot<LoadTimes>().last;
}

void BaseStage::HideByCanvasGroup(const Ref<SceneObject>& go) {
    // Reuses a group that is there already, so hiding twice still takes only one ShowByCanvasGroup
    // to undo.
    go->GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
}

void BaseStage::ShowByCanvasGroup(const Ref<SceneObject>& go) {
    // Destroys whichever group the object has, so an object that needs a CanvasGroup of its own
    // must not be shown this way.
    if (const Ref<CanvasGroup> group = go->GetComponent<CanvasGroup>()) group->DestroyNow();
}

void BaseStage::HideStageUIListAndScene() {
    if (PanelMgr.Root()) HideByCanvasGroup(PanelMgr.Root());
    if (StageScene) HideByCanvasGroup(StageScene);
}

void BaseStage::ShowStageUIListAndScene() {
    if (PanelMgr.Root()) ShowByCanvasGroup(PanelMgr.Root());
    if (StageScene) ShowByCanvasGroup(StageScene);
}

void BaseStage::AddService(std::type_index type, const Ref<Object>& service) {
    // emplace keeps the first service and does not store the second.
    if (!_Services.emplace(type, service).second) {
        logging::Error("The stage {} has a service of that type already", Node()->Name());
    }
}

Ref<Object> BaseStage::GetService(std::type_index type) const {
    const auto found = _Services.find(type);
    return found == _Services.end() ? nullptr : found->second;
}

Routine BaseStage::OnLoadRes() {
    co_await UIPanel::OnLoadRes();
    co_await LoadStage();
}

Routine BaseStage::LoadStage() {
    const float start = Time::RealNow();
    // Lets the asset service's queue feed its channels for whatever the stage asks of it.
    if (const Ref<IAssetService> assets = Services::GetAssetService()) {
        assets->SetLoadConcurrency(true);
    }
    // Has to come first: it sets the layers and managers that the building steps may use.
    Initialize();
    InitCameraCanvas();
    co_await buildWorld();
    const float built = Time::RealNow();
    // The wait counts towards buildUI, as built was taken before it. With start 10, built 10.25
    // and end 10.5 the log reads 500ms, with 250ms for each part.
    co_await EndOfFrame();
    co_await buildUI();
    loaded = true;
    // Bound after buildUI, so pop-ups cannot hide the stage through these delegates while it is
    // being built.
    PopMgr->HideCurStageDelegate = {this, &BaseStage::HideStageUIListAndScene};
    PopMgr->ShowCurStageDelegate = {this, &BaseStage::ShowStageUIListAndScene};
    const float end = Time::RealNow();
    PerBoot<LoadTimes>().last = Milliseconds(end - start);
    logging::Warning("Stage load cost:{}ms[buildWorld:{}ms buildUI:{}ms]",
                     Milliseconds(end - start), Milliseconds(built - start),
                     Milliseconds(end - built));
}

void BaseStage::Initialize() {
    UIList = Node()->Find("UIList");
    PopList = Node()->Find("PopList");
    StageScene = Node()->Find("StageScene");
    // Must run before the managers below are given their layers.
    if (!UIList || !PopList || !StageScene) TakeMissingLayers();
    PanelMgr.Initialize(UIList);
    PopMgr->Initialize(PopList);
    popStackMgr = Node()->AddComponent<PopLayoutStackMgr>();
}

void BaseStage::TakeMissingLayers() {
    const Ref<StageRunner> runner = Services::GetService<IStageRunner>().As<StageRunner>();
    // Null until the runner has loaded its prefab, so a stage without layers of its own depends on
    // that load.
    const Ref<SceneObject> fresh = runner ? runner->CreateStageObject() : nullptr;
    if (!fresh) {
        logging::Error("The stage {} lacks its layers, and no stage object gives them",
                       Node()->Name());
        return;
    }
    for (Ref<SceneObject>* layer : {&UIList, &PopList}) {
        if (*layer) continue;
        *layer = fresh->Require(layer == &UIList ? "UIList" : "PopList");
        (*layer)->SetParent(Node(), Keep::WorldPose);
        VuzavErizevo::TransformExtension::AnchorToCorners(UiRect::Of(*layer).Get());
    }
    if (!StageScene) {
        StageScene = fresh->Require("StageScene");
        StageScene->SetParent(Node(), Keep::LocalPose);
        StageScene->SetLocalPosition({});
        StageScene->SetLocalRotation({});
        StageScene->SetLocalScale(Vec3::One());
    }
    // The layers taken were moved to this stage first, so only the rest of the copy is destroyed.
    fresh->DestroyNow();
}

void BaseStage::Release() {
    if (popStackMgr) popStackMgr->Clear();
    popStackMgr = nullptr;
    _Services.clear();
    ExtendReleaseList::DisposeReleaseList(*this);
    if (const Ref<IAssetService> assets = Services::GetAssetService()) {
        // Comes after the services and the release list are let go, so that assets held only by
        // them can count as unused.
        assets->UnloadUnusedLoadedAsset();
    }
}

void BaseStage::OnDestroyed() {
    UIPanel::OnDestroyed();
    if (PopMgr) PopMgr->RemoveAllDialog();
    PopMgr = nullptr;
}

}  // namespace RoDurir
