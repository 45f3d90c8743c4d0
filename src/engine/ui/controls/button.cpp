/*
 * Turns a pointer click into onClick while the button can interact.
 */
#include "engine/ui/controls/button.h"

REGISTER_COMPONENT(Button);

void Button::OnPointerClick(const PointerEvent&) {
    if (CanInteract()) onClick();
}
