#include "ui/frame/overlay/ui_overlay.h"

namespace RoDurir {

void UIOverlay::ShowCommonTips(const std::string&, bool) {
    NOT_BUILT("ui/frame");
}

void UIOverlay::ShowTipsFloat(const std::string&, bool) {
    NOT_BUILT("ui/frame");
}

}  // namespace RoDurir
