#pragma once

#include <string>

#include "engine/math/vector.h"

/// One sample of a joystick-like move, from the player's stick or from a monster's tree.
struct JoyData {
    static constexpr const char* kMoveJoy = "MoveJoy";

    /// `_moveDirection` when it is set, or else `direction`.
    Vec3 MoveDirection() const {
        return _moveDirection.SquaredLength() >= 1e-10f ? _moveDirection : direction;
    }

    std::string name;
    Vec3 direction;
    Vec3 _moveDirection;
    float angle = 0;  // the heading of the move, in degrees
    float length = 0;
    int type = 0;
    std::string action;  // the animation state that a walk starts in
};
