/*
 * Registers the component, whose pointers alone hold the shaders.
 */
#include "core/framework/shader_list.h"

namespace RoDurir {

REGISTER_COMPONENT(ShaderList);

}  // namespace RoDurir
