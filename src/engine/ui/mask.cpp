/*
 * Registers the two mask components, whose behaviour is all inline.
 */
#include "engine/ui/mask.h"

REGISTER_COMPONENT(RectMask);
REGISTER_COMPONENT(Mask);
