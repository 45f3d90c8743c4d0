/*
 * Lays tabs out in a row or column and enlarges the one that is switched on. RefreshUI sets up the
 * layout, then hooks a handler to each child's toggle; from there a toggle's change runs through
 * OnTabChanged, which resizes the tab and calls the actions gathered for it. The state of each tab
 * is kept by toggle in recorded, subObjects and handlers. TabTool fills in the actions with one
 * that reports the tab's name and state.
 */
#include "ui/widgets/tabs/tab_scale.h"

#include "core/game/game_mgr.h"
#include "engine/render/screen.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/size_fitter.h"
#include "ui/frame/windows/app_panel.h"

REGISTER_COMPONENT(TabTool);

void TabScale::Describe(Fields& fields) {
    fields("layoutType", layoutType)("tabAlignment", tabAlignment);
    fields("tabScaleValue", tabScaleValue)("activeTabIndex", activeTabIndex);
    fields("tabSpacing", tabSpacing)("_scaleTime", _scaleTime);
}

void TabScale::RefreshUI(int index) {
    activeTabIndex = index;
    SetUpLayout();
    SetUpTabs();
}

void TabScale::SetUpLayout() {
    const bool vertical = layoutType == LayoutType::eVertical;
    Ref<LinearLayout> group = vertical
                                  ? Ref<LinearLayout>(Node()->GetComponent<VerticalLayout>())
                                  : Ref<LinearLayout>(Node()->GetComponent<HorizontalLayout>());
    // The gap is set just on a layout made here; one already on the bar keeps its own.
    if (!group) {
        group = vertical ? Ref<LinearLayout>(Node()->AddComponent<VerticalLayout>())
                         : Ref<LinearLayout>(Node()->AddComponent<HorizontalLayout>());
        // The gap is given in design units; the interface is as wide as the design.
        const float scaleFactor = static_cast<float>(Screen::Width()) / CGameMgr::DesignWidth;
        // In a row the screen's width cancels out and the gap stays tabSpacing. In a column it
        // grows on a screen that is taller in proportion than the design.
        group->SetSpacing(vertical
                              ? tabSpacing / CGameMgr::DesignHeight * Screen::Height() / scaleFactor
                              : tabSpacing / CGameMgr::DesignWidth * Screen::Width() / scaleFactor);
    }
    group->SetControls(kHorizontal, false);
    group->SetControls(kVertical, false);
    group->SetExpands(kHorizontal, true);
    group->SetExpands(kVertical, false);
    group->SetAlignment(tabAlignment);
    if (const auto fitter = Node()->GetComponent<SizeFitter>()) {
        for (Axis axis : kAxes) fitter->SetFit(axis, SizeFitter::Fit::Preferred);
    }
}

void TabScale::SetUpTabs() {
    FindSubObjects(Node());
    const Ref<ToggleGroup> toggleGroup = Node()->GetComponent<ToggleGroup>();
    Ref<Toggle> active;
    int counted = 0;
    bool first = true;
    // Walks a copy of the child list, so a change to the children meanwhile cannot upset the loop.
    for (const Ptr<SceneObject>& child : std::vector(Node()->Children())) {
        // Taken from the first child and kept once it is not 0, so a later setup does not mistake
        // a grown tab's width for the initial one.
        if (std::exchange(first, false) && _tabInitWidth == 0) {
            if (UiRect* rect = UiRect::Find(*child)) _tabInitWidth = rect->Width();
        }
        const Ref<Toggle> toggle = child->GetComponent<Toggle>();
        if (!toggle) continue;
        if (toggleGroup) toggle->SetGroup(toggleGroup);
        subObjects[toggle.Get()] = FindTabSubObjects(child);
        // Recorded before the handler is attached, so a tab that is already on does not grow again
        // when it is reported on.
        recorded[toggle.Get()] = toggle->IsOn();
        // One handler for each tab, however often the bar is set up.
        if (const auto old = handlers.find(toggle.Get()); old != handlers.end()) {
            toggle->onValueChanged -= old->second;
        }
        const Delegate<void(bool)> handler{this,
                                           [this, toggle](bool on) { OnTabChanged(toggle, on); }};
        handlers[toggle.Get()] = handler;
        toggle->onValueChanged += handler;
        // Only children with a toggle are counted: with a plain child first and two tabs after it,
        // index 1 is the second tab.
        if (counted++ == activeTabIndex) active = toggle;
    }
    if (active) {
        active->SetOn(true);
        recorded[active.Get()] = true;
    }
}

void TabScale::OnTabChanged(const Ref<Toggle>& toggle, bool on) {
    // The resize multiplies the present size, so a repeated report of the same state must stop
    // here or the tab would grow twice.
    if (!toggle || recorded[toggle.Get()] == on) return;
    const Ref<UiRect> tab = UiRect::Of(toggle->Node());
    // Switching off uses the inverse: at a scale of 1.25, a size of 100 goes to 125 and back to
    // 100.
    Vec2 factor = on ? tabScaleValue : Vec2(1 / tabScaleValue.x, 1 / tabScaleValue.y);
    // A tab that never grew is not shrunk.
    if (factor.x < 1 && tab->Width() == _tabInitWidth) factor = {1, 1};

    // The interface is held until the sequence's callback, because the target comes from the tab's
    // present size; a change halfway would start from a size in between.
    App_Panel::InteractableUI(false);
    const Tween sequence = tween::Sequence()
                               .Append(tween::Resize(tab, tab->SizeDelta() * factor, _scaleTime))
                               .Call({this, [this] {
                                          _needRebuild = false;
                                          App_Panel::InteractableUI(true);
                                      }});
    // Makes OnFrame rebuild the layout each frame until the callback clears it.
    _needRebuild = true;
    tween::ResumeAll();
    recorded[toggle.Get()] = on;
    // The actions get the sequence and its duration, so their own effects can keep time with the
    // resize.
    for (const auto& [part, action] : subObjects[toggle.Get()]) action(on, sequence, _scaleTime);
}

void TabScale::OnFrame() {
    // The neighbours follow a tab as it grows.
    if (_needRebuild) layout::RebuildNow(*Node());
}

void TabTool::FindSubObjects(const Ref<SceneObject>& bar) {
    _mask = bar->Find("Mask");
}

TabScale::TabActions TabTool::FindTabSubObjects(const Ref<SceneObject>& tab) {
    // The name is copied into the action, so a tab renamed later is reported by its old name until
    // the bar is set up again.
    const std::string name = tab->Name();
    return {{UiRect::Of(tab), {this, [this, name](bool on, const Tween&, float) {
                                   _tabChangedCallback(name, on);
                               }}}};
}
