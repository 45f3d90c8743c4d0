/*
 * Finds the object's rectangle on first use and keeps it.
 */
#include "engine/ui/ui_element.h"

UiRect& UiElement::Area() const {
    if (!area.Get()) area = UiRect::Of(Node());
    return *area;
}
