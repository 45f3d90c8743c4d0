// The common helpers that reach the windows.

#include "core/util/common_function.h"

void CommonFunction::ShowItemTipInternal(int, const Ref<SceneObject>&, float, ItemTipType) {
    NOT_BUILT("features/social");
}
