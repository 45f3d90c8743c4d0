// For source files only. Bullet is used in double precision: in single, the normal of a touch is
// off by enough to send a rebound astray.
#pragma once

#define BT_USE_DOUBLE_PRECISION
#include <LinearMath/btVector3.h>

#include "engine/math/vector.h"

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
