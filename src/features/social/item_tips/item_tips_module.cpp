/*
 * Registers the module whose data the tip panel reads on opening.
 */
#include "features/social/item_tips/item_tips_module.h"

REGISTER_MODULE(ItemTips_Module);
