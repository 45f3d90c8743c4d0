/*
 * Takes one pop-up from construction through loading and showing to disposal. setContent makes a
 * hidden layout object and starts the load, show() hands the layout to a manager, and OnViewLoaded
 * binds the view and reveals it. Load and show may finish in either order, so whichever comes
 * second tells the manager to hide the pop-ups beneath. dispose() leaves the manager first and
 * then drops the callbacks.
 */
#include "ui/frame/popups/layouts/pop_layout.h"

#include "base/log.h"
#include "core/framework/frame_config.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/popups/blur/pop_backgrounds.h"
#include "ui/frame/popups/layouts/pop_manager.h"
#include "ui/frame/stages/base_stage.h"
#include "ui/widgets/framework/special_screen_adapter.h"
#include "ui/widgets/layout/utility_widgets.h"

namespace RoDurir::Item {

PopLayout::PopLayout(std::string assetBundle, std::string resName, std::string id, bool mode,
                     bool isSystemDialog)
    : assetBundle(std::move(assetBundle)), resName(std::move(resName)), id(std::move(id)) {
    init(mode, isSystemDialog);
}

// Leaves the bundle and resource names empty, so show() loads nothing by itself and the content
// has to come from setContent.
PopLayout::PopLayout(bool mode, bool isSystemDialog) {
    init(mode, isSystemDialog);
}

// Priority, callbacks, scene objects and the fake-hide mark are not touched here.
void PopLayout::init(bool modal, bool isSystem) {
    Depth = 0;
    IsDisposed = false;
    IsInited = false;
    HideWhenNewDialog = true;
    AlphaMask = 0.75f;
    isBlurBackGround = true;
    isAlphaMask = true;
    mode = modal;
    IsSystemDialog = isSystem;
}

Ref<PopManager> PopLayout::ChosenManager(const Ref<PopManager>& given) const {
    if (given) return given;
    return IsSystemDialog ? PopManager::System() : PopManager::OfCurrentStage();
}

void PopLayout::MakeLayoutObject(const std::string& className, const Ref<PopManager>& manager) {
    layout_GameObject = UiRect::Create(fmt::format("[{}] ", className), nullptr)->Node();
    if (manager && manager->PopRoot) {
        layout_GameObject->SetParent(manager->PopRoot, Keep::LocalPose);
        // Drawn by the interface's camera, as its mask must be.
        layout_GameObject->SetLayer(manager->PopRoot->Layer());
    }
    // Stays hidden until OnViewLoaded reveals it, so the empty layout is not seen while its view
    // loads.
    BaseStage::HideByCanvasGroup(layout_GameObject);
}

void PopLayout::OnViewLoaded(const Ref<UIPanel>& panel, const Ref<SceneObject>& view) {
    // Disposed while loading: the view is not bound and no callback runs.
    if (IsDisposed) return;
    uiPanel = panel;
    prefab_GameObject = view;
    if (view) {
        Holder = view->GetOrAddComponent<PopLayoutHolder>();
        Holder->SetPopLayout(Ref<PopLayout>(this));
    }
    // The layout marks none of its members for binding to the view's objects.
    IsInited = true;
    NotifyLoaded();
    OnShowCB();
    // Null if the load finished inside setContent, before show() stored the manager; show() then
    // makes this call itself.
    if (motherContainer) motherContainer->HandPreDialogState();
    if (layout_GameObject) BaseStage::ShowByCanvasGroup(layout_GameObject);
}

void PopLayout::show() {
    show(IsSystemDialog ? PopManager::System() : PopManager::OfCurrentStage());
}

void PopLayout::show(const Ref<PopManager>& popContainer) {
    // A layout that already has a panel is not loaded again.
    if (!uiPanel && !assetBundle.empty() && !resName.empty()) {
        const PanelDescriptor descriptor(assetBundle, resName);
        setContent<UIPanel>(&descriptor, popContainer);
    }
    motherContainer = popContainer;
    // Without a manager the view still loads, but the layout joins no list.
    if (!popContainer || !layout_GameObject) return;
    // setContent may have parented it under another manager's root, or under none.
    if (layout_GameObject->Parent() != popContainer->PopRoot)
        layout_GameObject->SetParent(popContainer->PopRoot, Keep::LocalPose);
    layout_GameObject->SetLayer(popContainer->PopRoot->Layer());
    if (UiRect* rect = UiRect::Find(*layout_GameObject)) {
        VuzavErizevo::TransformExtension::AnchorToCorners(rect);
        layout_GameObject->GetOrAddComponent<SafeAreaRootAdapter>();
    }
    // Joins the list after parenting, because AddPopPanel sets its place among the root's
    // children.
    popContainer->AddPopPanel(Ptr<PopLayout>(this));
    // A view that loaded before it was shown hides those beneath it now.
    if (IsInited) popContainer->HandPreDialogState();
}

void PopLayout::dispose() {
    // Held across the removal, which may drop the manager's hold on it.
    const Ptr<PopLayout> self(this);
    // Comes before the callbacks are cleared, since the removal still calls OnHideCB.
    if (motherContainer) motherContainer->RemovePopPanel(self);
    if (!IsDisposed) {
        // Marked before DisposeCallback runs, so a dispose() from inside it does not run it twice.
        IsDisposed = true;
        if (uiPanel) uiPanel->HasDisposed = true;
        ExtendReleaseList::DisposeReleaseList(*this);
        DisposeCallback();
    }
    _loadedCallback.Clear();
    DisposeCallback = nullptr;
    OnHideCB = nullptr;
    OnShowCB = nullptr;
    logging::Info("PopLayout[{}] dispose", resName);
}

void PopLayout::AddNotifyLoadedCB(const Delegate<>& cb) {
    if (!cb) return;
    if (IsInited) {
        cb();
        return;
    }
    _loadedCallback += cb;
}

// An override has to call RunLoadedCallbacks, or those waiting for the view are not told.
void PopLayout::NotifyLoaded() {
    RunLoadedCallbacks();
}

void PopLayout::RunLoadedCallbacks() {
    _loadedCallback();
}

// Turns a list position into a child position, as the blur background takes up a place among the
// children. For index 2, a blur at 0, or an inactive one at 2, gives 3; an active one at 2, or any
// at 4, leaves 2.
void PopLayout::SetLayoutSiblingIndex(int index) {
    const Ref<SceneObject> blur = motherContainer ? motherContainer->BlurBG() : nullptr;
    if (!blur || !layout_GameObject) return;
    const int blurIndex = blur->SiblingIndex();
    if (blurIndex < index) {
        ++index;
    } else if (blurIndex == index && !blur->ActiveSelf()) {
        ++index;
    }
    layout_GameObject->SetSiblingIndex(index);
}

void PopLayout::OnZOrderChanged(bool isTop) {
    if (!FrameConfig::IsNewAlphaBGMethod || !isAlphaMask) return;
    if (isTop) {
        AlphaBackGroundUtil::ShowAlphaBG(*this);
    } else {
        AlphaBackGroundUtil::HideAlphaBG(*this);
    }
}

// The mark is set even without a panel, and keeps repeated calls from hiding twice.
void PopLayout::OnFakeHide() {
    if (is_fake_hide) return;
    if (uiPanel) uiPanel->Hide();
    is_fake_hide = true;
}

void PopLayout::OnFakeShow() {
    if (!is_fake_hide) return;
    if (uiPanel) uiPanel->Show();
    is_fake_hide = false;
}

void PopLayoutBehaviour::Dispose() {
    // Does nothing until SetLayout has been called, which AddScript does.
    if (layout) layout->dispose();
}

}  // namespace RoDurir::Item
