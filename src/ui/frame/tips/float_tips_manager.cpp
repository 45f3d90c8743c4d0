#include "ui/frame/tips/float_tips_manager.h"

void FloatTipsManager::Show(const std::string&, const std::string&) {
    NOT_BUILT("ui/frame");
}
