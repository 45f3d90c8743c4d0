#include "ui/frame/tips/fixed_tips_manager.h"

void FixedTipsManager::Show(const std::string&, float) {
    NOT_BUILT("ui/frame");
}
