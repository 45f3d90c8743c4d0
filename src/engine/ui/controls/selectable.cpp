/*
 * Turns two pointer flags and the control's own switch into a tint for one graphic, refreshed by
 * ShowState after each change. A press takes the focus when CanInteract agrees, and disabling the
 * control or its switch gives the focus up if it is held.
 */
#include "engine/ui/controls/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer/pointer_router.h"

void Selectable::Describe(Fields& fields) {
    fields("interactable", interactable)("tinted", tinted);
    fields("pressedTint", pressedTint)("disabledTint", disabledTint);
}

void Selectable::OnDisabled() {
    // Cleared here because OnEnabled shows these flags again: a control disabled in mid-press
    // would come back looking pressed.
    pointerInside = pointerDown = false;
    ShowState();
    if (HasFocus()) PointerRouter::Instance().SetFocus(nullptr);
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    pointerInside = true;
    ShowState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    pointerInside = false;
    ShowState();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pointerDown = true;
    ShowState();
    if (CanInteract()) TakeFocus();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pointerDown = false;
    ShowState();
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value && HasFocus()) PointerRouter::Instance().SetFocus(nullptr);
    ShowState();
}

// Climbs from this object to the root, and one group that forbids it is enough, whatever nearer
// groups allow.
bool Selectable::CanInteract() const {
    for (Ref<SceneObject> object = Node(); object; object = object->Parent()) {
        const UiRect* area = UiRect::Find(*object);
        if (area && area->parts.group && !area->parts.group->interactable) return false;
    }
    return IsRunning() && interactable;
}

bool Selectable::HasFocus() const {
    return PointerRouter::Instance().Focus() == Node();
}

void Selectable::TakeFocus() {
    PointerRouter::Instance().SetFocus(Node());
}

void Selectable::ShowState() {
    if (!tinted) return;
    // Sliding off while still pressed shows white, and sliding back on shows the press again.
    const Color usable = pointerDown && pointerInside ? pressedTint : Color::White();
    tinted->tint = interactable ? usable : disabledTint;
}
