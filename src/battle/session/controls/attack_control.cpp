#include "battle/session/controls/attack_control.h"

#include "base/log.h"

void AttackControl::RotateHero(float) {
    NOT_BUILT("battle/session/controls");
}

void AttackControl::RotateHero(const Ref<CEntityBase>&) {
    NOT_BUILT("battle/session/controls");
}

void AttackControl::SetRotate(float) {
    NOT_BUILT("battle/session/controls");
}

bool AttackControl::RotateOver() const {
    NOT_BUILT("battle/session/controls");
    return true;
}

void AttackControl::RotateUpdate(const Ref<CEntityBase>&) {
    NOT_BUILT("battle/session/controls");
}

void AttackControl::OnMoveStart(const JoyData&) {
    // For "AttackJoy": "AttackPrev", the weapon takes the target, a turn to the angle, no walk.
    NOT_BUILT("battle/session/controls");
}

void AttackControl::OnMoving(const JoyData&) {
    NOT_BUILT("battle/session/controls");
}

void AttackControl::OnMoveEnd(const JoyData&) {
    NOT_BUILT("battle/session/controls");
}

bool AttackControl::GetAttacking() const {
    // Whether the entity's animation state is "AttackPrev" or "AttackEnd".
    NOT_BUILT("battle/session/controls");
    return false;
}
