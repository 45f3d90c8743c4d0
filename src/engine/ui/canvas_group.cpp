/*
 * Describes a group's alpha and input switches to the field system.
 */
#include "engine/ui/canvas_group.h"

REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(Fields& fields) {
    fields("alpha", alpha)("hits", takesHits)("interactable", interactable);
}
