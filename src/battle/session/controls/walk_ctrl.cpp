#include "battle/session/controls/walk_ctrl.h"

#include "base/log.h"
#include "battle/session/controls/joy_data.h"

void CWalkCtrl::AIMoveStart(const JoyData&) {
    NOT_BUILT("battle/session/controls");
}

void CWalkCtrl::AIMoving(const JoyData&) {
    NOT_BUILT("battle/session/controls");
}

void CWalkCtrl::AIMoveEnd(const JoyData&) {
    NOT_BUILT("battle/session/controls");
}

void CWalkCtrl::OnMoveEnd() {
    NOT_BUILT("battle/session/controls");
}

void CWalkCtrl::MoveEnd() {
    NOT_BUILT("battle/session/controls");
}
