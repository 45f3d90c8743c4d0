#include "ui/frame/windows/app_panel.h"

void App_Panel::ShowPopWindowUI(const std::string&, const std::string&, const Delegate<>&,
                                const Delegate<>&) {
    NOT_BUILT("ui/frame/popups");
}
