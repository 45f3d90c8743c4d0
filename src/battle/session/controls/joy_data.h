#pragma once

#include <cmath>
#include <numbers>
#include <string>

#include "engine/math/vector.h"

/// One sample of a joystick-like move, from the player's stick or from a monster's tree.
struct JoyData {
    static constexpr const char* kMoveJoy = "MoveJoy";

    /// `_moveDirection` when it is set, or else `direction`.
    Vec3 MoveDirection() const {
        return _moveDirection.SquaredLength() >= 1e-10f ? _moveDirection : direction;
    }
    /// Faces the other way.
    void Revert() {
        direction = direction * -1.0f;
        angle = std::fmod(angle + 180, 360.0f);
    }
    /// Points `direction` along a heading in degrees, keeping its height.
    void UpdateDirectionByAngle(float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        angle = degrees;
        direction.x = std::sin(radians);
        direction.z = std::cos(radians);
    }

    std::string name;
    Vec3 direction;
    Vec3 _moveDirection;
    float angle = 0;  // the heading of the move, in degrees
    float length = 0;
    int type = 0;
    std::string action;  // the animation state that a walk starts in
};
