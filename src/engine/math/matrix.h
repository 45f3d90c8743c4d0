#pragma once

#include <glm/mat4x4.hpp>

#include "engine/math/quat.h"

using Mat4 = glm::mat4;

inline glm::vec3 ToGlm(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 ToVec3(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

/// Scales, then turns, then moves.
Mat4 PoseMatrix(Vec3 position, const Quat& rotation, Vec3 scale);
Vec3 MultiplyPoint(const Mat4& matrix, Vec3 point);
Vec3 MultiplyVector(const Mat4& matrix, Vec3 vector);
/// Whether it scales evenly in every direction, to a ten-thousandth, so that a sphere stays one.
/// It may turn, move and mirror.
bool ScalesEvenly(const Mat4& matrix);
