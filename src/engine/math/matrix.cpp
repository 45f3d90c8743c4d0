/*
 * Builds and applies affine matrices, which glm keeps as columns: three turned and scaled axes,
 * then the position.
 */
#include "engine/math/matrix.h"

#include <glm/gtc/quaternion.hpp>

Mat4 PoseMatrix(Vec3 position, const Quat& rotation, Vec3 scale) {
    const glm::mat3 axes =
        glm::mat3_cast(glm::quat(rotation.w, rotation.x, rotation.y, rotation.z));
    return {glm::vec4(axes[0] * scale.x, 0), glm::vec4(axes[1] * scale.y, 0),
            glm::vec4(axes[2] * scale.z, 0), glm::vec4(ToGlm(position), 1)};
}

// The 1 brings in the position column, where `MultiplyVector` leaves it out with a 0. The result's
// w is dropped without a divide, so the matrix must not be a projection.
Vec3 MultiplyPoint(const Mat4& matrix, Vec3 point) {
    return ToVec3(matrix * glm::vec4(ToGlm(point), 1));
}

Vec3 MultiplyVector(const Mat4& matrix, Vec3 vector) {
    return ToVec3(matrix * glm::vec4(ToGlm(vector), 0));
}

bool ScalesEvenly(const Mat4& matrix) {
    constexpr float kTolerance = 1e-4f;  // of the scale
    const Vec3 axes[] = {ToVec3(matrix[0]), ToVec3(matrix[1]), ToVec3(matrix[2])};
    const float scale = axes[0].Length();
    for (int i = 0; i < 3; ++i) {
        const Vec3& next = axes[(i + 1) % 3];
        // The tolerance is relative: at scale 2, lengths may differ by 0.0002 and dot products may
        // reach 0.0004.
        if (std::abs(axes[i].Length() - scale) > kTolerance * scale ||
            std::abs(Dot(axes[i], next)) > kTolerance * scale * scale) {
            return false;
        }
    }
    // Axes that are all zero pass the loop, since 0 > 0 is false, and are refused here.
    return scale > 0;
}
