/*
 * Registers `GMToolProxy` as a module through the framework's macro.
 */
#include "tools/gm_tool_proxy.h"

REGISTER_MODULE(GMToolProxy);
