/*
 * Keeps each layer's pop-ups in a list ordered by priority and brings backgrounds, visibility and
 * the stage behind into line with it. AddPopPanel inserts a layout and gives it a place, a depth
 * and a mask; once its view has loaded, HandPreDialogState hides those beneath. RemovePopPanel
 * undoes this, brings back the new top and shows the stage again when no loaded pop-up wants blur.
 * The system manager and the lookup for the stage's manager are kept per boot.
 */
#include "ui/frame/popups/layouts/pop_manager.h"

#include "base/log.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/popups/blur/pop_backgrounds.h"
#include "ui/frame/popups/layouts/lamp_notice.h"
#include "ui/frame/windows/keyed_assets.h"

namespace RoDurir::Item {
namespace {

constexpr char kSystemLayer[] = "UIRoot/PanelPop";

struct Managers {
    Ptr<PopManager> system = New<PopManager>();
    // Null until the stage runner sets it; OfCurrentStage then gives null.
    Ref<PopManager> (*stageLookup)() = nullptr;
};

Managers& State() {
    return PerBoot<Managers>();
}

}  // namespace

Ref<PopManager> PopManager::System() {
    return State().system;
}

Ref<PopLayout> PopManager::FindSystemPopup(std::string_view id) {
    const Ref<PopManager> system = System();
    return system ? system->FindFirstPopLayoutByID(id) : nullptr;
}

void PopManager::InitSystem() {
    const Ref<PopManager> system = System();
    // Rooted already, so repeated calls do nothing. If the layer is not found, the manager stays
    // unrooted and a later call looks again.
    if (system->PopRoot) return;
    if (const Ref<SceneObject> layer = SceneObject::FindInScene(kSystemLayer))
        system->Initialize(layer);
}

Ref<PopManager> PopManager::OfCurrentStage() {
    const auto lookup = State().stageLookup;
    return lookup ? lookup() : nullptr;
}

void PopManager::SetStageLookup(Ref<PopManager> (*lookup)()) {
    State().stageLookup = lookup;
}

void PopManager::Initialize(const Ref<SceneObject>& rootTransform) {
    // Set before the loads, because the notice's callback parents its copy to PopRoot and gives up
    // without one. It also ends the wait of system dialogs asked for earlier.
    PopRoot = rootTransform;
    if (isOpenBlur && !_blurBG) BlurBackGroundUtil::LoadBlurPrefab(*this);
    KoGameFrame::Item::LampNotice::LoadLampNotice(Ref(this));
}

int PopManager::IndexOf(const Ref<PopLayout>& layout) const {
    for (size_t i = 0; i < popPanelList.size(); ++i)
        if (popPanelList[i].Get() == layout.Get()) return static_cast<int>(i);
    return -1;
}

Ptr<PopLayout> PopManager::AddPopPanel(const Ptr<PopLayout>& layout) {
    // Above the highest layout of no greater priority, so equals keep their order of arrival.
    int index = 0;
    // With priorities 0, 0, 5, a new 0 goes to index 2, below the 5, and a new 7 to index 3. If
    // all are higher, it goes to 0.
    for (int i = static_cast<int>(popPanelList.size()) - 1; i >= 0; --i) {
        if (popPanelList[i]->priority <= layout->priority) {
            index = i + 1;
            break;
        }
    }
    // Goes into the list before the steps below, which read it for the depth, the top check and
    // the blur.
    popPanelList.insert(popPanelList.begin() + index, layout);
    layout->SetLayoutSiblingIndex(index);
    ResetLayoutDepth(index);
    CreateMaskBG(layout);
    return layout;
}

void PopManager::ResetLayoutDepth(int index) {
    if (popPanelList.size() <= 1) return;
    // Starts at the inserted index, as those beneath have gained nothing under them. With depths
    // 10 and 20 beneath it, a third layout moves 30 against its forward direction.
    for (size_t i = index; i < popPanelList.size(); ++i) {
        float below = 0;
        for (size_t j = 0; j < i; ++j) below += popPanelList[j]->Depth;
        const Ref<SceneObject>& object = popPanelList[i]->layout_GameObject;
        if (object) object->SetPosition(object->Position() - object->Forward() * below);
    }
}

void PopManager::CreateMaskBG(const Ptr<PopLayout>& layout) {
    CreateMask(layout);
    if (IsTopPopLayout(layout)) PopToTopCallBack(layout);
    // The stage is hidden once for the first blurred pop-up; the flag keeps later ones from hiding
    // it again.
    if (isOpenBlur && _curStageShowState && layout->isBlurBackGround) {
        HideCurStageDelegate();
        _curStageShowState = false;
    }
}

// Gives one kind of background, blur before dimming. With blur off, a layout that wants both gets
// the dim mask.
void PopManager::CreateMask(const Ptr<PopLayout>& layout) {
    if (isOpenBlur && layout->isBlurBackGround) {
        BlurBackGroundUtil::CreateBlurMask(_blurBG, popPanelList, layout, *this);
        return;
    }
    if (!layout->isAlphaMask) return;
    AlphaBackGroundUtil::CreateAlphaMask(*layout, GetPoplayoutCount());
    if (layout->layout_GameObject)
        layout->layout_GameObject->GetOrAddComponent<PopOutsideTouch>()->manager = Ref(this);
}

void PopManager::TouchOutOfBounds(const PointerEvent& event) {
    const Ref<PopLayout> top = GetTopPopLayout();
    // Only the top pop-up reacts, and a modal one ignores the touch.
    if (!top || top->mode) return;
    // Until the view has loaded, the layout object's own rectangle is the area tested.
    const Ref<SceneObject> area =
        top->prefab_GameObject ? top->prefab_GameObject : top->layout_GameObject;
    UiRect* rect = area ? UiRect::Find(*area) : nullptr;
    if (rect && !rect->ContainsScreenPoint(event.position)) top->disposeOutTouch();
}

void PopManager::HandPreDialogState() {
    if (popPanelList.size() < 2) return;
    // Starts just below the top, so with three layouts it visits 1 and then 0.
    for (int i = static_cast<int>(popPanelList.size()) - 2; i >= 0; --i) {
        PopLayout& layout = *popPanelList[i];
        if (layout.HideWhenNewDialog) {
            if (!layout.isFakeHide()) {
                layout.OnFakeHide();
                layout.OnHideCB();
            } else if (layout.prefab_GameObject && layout.prefab_GameObject->ActiveSelf()) {
                layout.prefab_GameObject->SetActive(false);
                layout.OnHideCB();
            }
        }
        // Also for those that stay visible, since they are no longer on top.
        layout.OnZOrderChanged(false);
    }
}

void PopManager::RemovePopPanel(const Ptr<PopLayout>& layout) {
    const int index = IndexOf(layout);
    // Not in this list, or already removed, which lets dispose() be called again.
    if (index < 0) return;
    const bool wantedBlur = layout->isBlurBackGround;
    if (layout->layout_GameObject) layout->layout_GameObject->SetParent(nullptr, Keep::LocalPose);
    popPanelList.erase(popPanelList.begin() + index);
    layout->OnFakeHide();
    layout->OnHideCB();
    if (layout->layout_GameObject) layout->layout_GameObject->Destroy();

    // Runs after the erase, so the blur is worked out from the layouts that are left.
    if (wantedBlur && isOpenBlur) BlurBackGroundUtil::RemoveBlurMask(_blurBG, popPanelList, *this);

    if (popPanelList.empty()) {
        PopEmptyCallBack();
    } else {
        // Held by its own pointer, because the callbacks below may change the list.
        const Ptr<PopLayout> top = popPanelList.back();
        if (top->layout_GameObject) {
            top->OnFakeShow();
            top->OnZOrderChanged(true);
            top->OnShowCB();
        }
        PopToTopCallBack(top);
    }
    // One whose view has not loaded yet does not keep the stage hidden.
    for (const Ptr<PopLayout>& left : popPanelList)
        if (left->isBlurBackGround && left->IsInited) return;  // the stage stays hidden
    if (!_curStageShowState) {
        ShowCurStageDelegate();
        _curStageShowState = true;
    }
}

void PopManager::RemoveMask(bool isBlur) {
    if (isOpenBlur && isBlur) BlurBackGroundUtil::RemoveBlurMask(_blurBG, popPanelList, *this);
}

void PopManager::RemoveAllDialog() {
    for (int i = static_cast<int>(popPanelList.size()) - 1; i >= 0; --i) {
        // Each disposal may take others with it.
        if (i < static_cast<int>(popPanelList.size())) Ptr<PopLayout>(popPanelList[i])->dispose();
    }
}

Ref<PopLayout> PopManager::GetTopPopLayout() const {
    return popPanelList.empty() ? nullptr : Ref<PopLayout>(popPanelList.back());
}

bool PopManager::IsTopPopLayout(const Ref<PopLayout>& layout) const {
    return !popPanelList.empty() && popPanelList.back().Get() == layout.Get();
}

// Searches from the bottom up; asked for PopLayout, it passes over a Dialog.
Ref<PopLayout> PopManager::GetPopLayoutByType(std::type_index type) const {
    for (const Ptr<PopLayout>& layout : popPanelList)
        if (std::type_index(typeid(*layout)) == type) return layout;
    return nullptr;
}

// If several share the id, the lowest in the list is returned.
Ref<PopLayout> PopManager::FindFirstPopLayoutByID(std::string_view id) const {
    for (const Ptr<PopLayout>& layout : popPanelList)
        if (layout->id == id) return layout;
    return nullptr;
}

bool PopManager::HasPopPanel(const Ref<PopLayout>& layout) const {
    return IndexOf(layout) >= 0;
}

// Takes the layout by value, so it is held across the wait. Other layouts get their mask without
// waiting.
Routine PopManager::IOSCreateMask(Ptr<PopLayout> layout) {
    if (layout->IsSystemDialog && layout->isBlurBackGround) co_await EndOfFrame();
    CreateMask(layout);
}

void PopOutsideTouch::OnPointerDown(const PointerEvent& event) {
    // A press before the manager is set is ignored.
    if (manager) manager->TouchOutOfBounds(event);
}

}  // namespace RoDurir::Item
