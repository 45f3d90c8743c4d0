#include "features/reliques/progress_award_ui_ctrl.h"

#include "base/boot.h"

ProgressAwardUICtrl::Shown& ProgressAwardUICtrl::Statics() {
    return PerBoot<Shown>();
}
