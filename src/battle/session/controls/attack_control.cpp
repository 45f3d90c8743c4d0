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

bool AttackControl::GetAttacking() const {
    // Whether the entity's animation state is "AttackPrev" or "AttackEnd".
    NOT_BUILT("battle/session/controls");
    return false;
}
