/*
 * Splits one drag between two nested scroll views, so that a single gesture moves only one of
 * them. The first drag step compares its direction with the inner view's axis and leaves just the
 * chosen view enabled. That enabled state is the memory of the choice until the drag ends and both
 * are enabled again.
 */
#include "features/main/main_srect_inside.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "ui/widgets/scroll/scroll_recttransform_base.h"

REGISTER_COMPONENT(MainSRectInside_Panel);

void MainSRectInside_Panel::Describe(Fields& fields) {
    fields("thisIsUpAndDown", thisIsUpAndDown)("anotherScrollRect", anotherScrollRect);
}

void MainSRectInside_Panel::OnCreated() {
    thisScrollRect = Node()->GetComponent<ScrollRecttransformtBase>();
}

// Measures the angle from straight up, so left and right count alike: (3, -1) gives about 108
// degrees and is horizontal. No movement counts as not horizontal.
bool MainSRectInside_Panel::IsHorizontal(Vec2 movement) {
    const float length = std::sqrt(movement.x * movement.x + movement.y * movement.y);
    if (length == 0) return false;
    const float degrees =
        std::acos(std::clamp(movement.y / length, -1.f, 1.f)) * 180.f / static_cast<float>(M_PI);
    return degrees > 45 && degrees < 135;
}

Ref<ScrollRecttransformtBase> MainSRectInside_Panel::Active() const {
    return thisScrollRect && thisScrollRect->Enabled() ? thisScrollRect : anotherScrollRect;
}

void MainSRectInside_Panel::OnBeginDrag(const PointerEvent&) {
    if (anotherScrollRect) anotherScrollRect->SetEnabled(false);
}

void MainSRectInside_Panel::OnDrag(const PointerEvent& event) {
    if (!anotherScrollRect || !thisScrollRect) return;
    if (bFirstDrag) {
        // Sideways moves the pager, along moves the inner view, for a vertical inner view.
        const bool outer = IsHorizontal(event.delta) == thisIsUpAndDown;
        anotherScrollRect->SetEnabled(outer);
        thisScrollRect->SetEnabled(!outer);
        bFirstDrag = false;
        // Must follow the two switches above, since Active() picks the view by its enabled state.
        Active()->OnBeginDragInternal(event);
    }
    Active()->OnDragInternal(event);
}

void MainSRectInside_Panel::OnEndDrag(const PointerEvent& event) {
    if (!anotherScrollRect || !thisScrollRect) return;
    // Ends the drag before both views are enabled again; afterwards Active() would return the
    // inner one even if the outer had been dragged.
    Active()->OnEndDragInternal(event);
    anotherScrollRect->SetEnabled(true);
    thisScrollRect->SetEnabled(true);
    bFirstDrag = true;
}

void MainSRectInside_Panel::OnPointerClick(const PointerEvent&) {
    if (Event_OnClick) Event_OnClick();
}
