/*
 * Stores each object's local pose and works out the world pose only when it is read. A setter
 * writes the local value and marks parts of the pose stale down the tree; reading the matrix or
 * rotation refreshes the ancestors first, then this object's cache. The world setters convert
 * their value to the parent's space and go through the local setters, so the checks there hold for
 * them too.
 */
#include "engine/scene/scene_object.h"

namespace {

float DivideOrZero(float value, float divisor) {
    return divisor == 0 ? 0 : value / divisor;
}

Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
    return {DivideOrZero(value.x, divisor.x), DivideOrZero(value.y, divisor.y),
            DivideOrZero(value.z, divisor.z)};
}

/// Exact, unlike `==`, so that small moves add up.
bool Identical(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

void SceneObject::SetLocalPosition(Vec3 value) {
    // A position that is not a number would spread to everything that measures against it.
    if (!std::isfinite(value.x + value.y + value.z) || Identical(localPosition, value)) return;
    localPosition = value;
    InvalidatePose(Moved);
    if (placement) placement->OnLocalPositionSet();
}

void SceneObject::SetLocalRotation(const Quat& value) {
    if (!std::isfinite(value.x + value.y + value.z + value.w)) return;
    localRotation = value.Normalized();
    InvalidatePose();
}

void SceneObject::SetLocalScale(Vec3 value) {
    if (!std::isfinite(value.x + value.y + value.z) || Identical(localScale, value)) return;
    localScale = value;
    InvalidatePose();
}

void SceneObject::RefreshTurn() const {
    if (!(stale & Turned)) return;
    localAxes = PoseMatrix(Vec3::Zero(), localRotation, localScale);
    worldRotation = parent ? parent->Rotation() * localRotation : localRotation;
    stale &= ~Turned;
}

const Mat4& SceneObject::WorldMatrix() const {
    if (stale & Moved) {
        RefreshTurn();
        Mat4 local = localAxes;
        // After a mere move `localAxes` is still good, and only the position column is new.
        local[3] = glm::vec4(ToGlm(localPosition), 1);
        worldMatrix = parent ? parent->WorldMatrix() * local : local;
        stale &= ~Moved;
    }
    return worldMatrix;
}

const Quat& SceneObject::Rotation() const {
    RefreshTurn();
    return worldRotation;
}

// The matrix's axes do not depend on any position, so a move keeps this.
Vec3 SceneObject::WorldScale() const {
    if (!parent) return localScale;
    if (stale & Scaled) {
        const Mat4& matrix = WorldMatrix();
        // Projecting each matrix column on its turned axis keeps the sign that a length would
        // lose: without rotation, a scale of 2 under a parent scaled by -3 gives -6.
        worldScale = {Dot(ToVec3(matrix[0]), Right()), Dot(ToVec3(matrix[1]), Up()),
                      Dot(ToVec3(matrix[2]), Forward())};
        stale &= ~Scaled;
    }
    return worldScale;
}

void SceneObject::SetPosition(Vec3 value) {
    SetLocalPosition(parent ? parent->WorldToLocal(value) : value);
}

void SceneObject::SetRotation(const Quat& value) {
    SetLocalRotation(parent ? parent->Rotation().Inverse() * value : value);
}

void SceneObject::LookAt(Vec3 target) {
    if (target != Position()) SetRotation(Quat::LookRotation(target - Position()));
}

Vec3 SceneObject::WorldToLocal(Vec3 point) const {
    // From the root down, each level undoes position, then rotation, then scale: with no rotation,
    // local position 1 and scale 2, the point 5 becomes 2.
    if (parent) point = parent->WorldToLocal(point);
    return DivideOrZero(localRotation.Inverse() * (point - localPosition), localScale);
}

void SceneObject::InvalidatePose(PoseChange change) {
    // What is stale already is so below too, so the walk stops there.
    if ((stale & change) == change) return;
    stale |= change;
    for (const Ptr<SceneObject>& child : children.Items()) {
        if ((child->stale & change) != change) child->InvalidatePose(change);
    }
    // Runs once the descendants are marked, so the hook reads no old pose from here down. A second
    // move before the pose is read returns at the top and does not call it again.
    if (poseWatched) Notify(&Component::OnPoseChanged);
}

void SceneObject::RestoreWorldPose(Vec3 position, const Quat& rotation, Vec3 scale) {
    localPosition = parent ? parent->WorldToLocal(position) : position;
    localRotation = parent ? parent->Rotation().Inverse() * rotation : rotation;
    // With its own scale at 1, WorldScale gives what the ancestors contribute: 2 under an
    // unrotated parent scaled by 2, so a wanted 6 becomes a local scale of 3.
    localScale = Vec3::One();
    InvalidatePose();
    localScale = DivideOrZero(scale, WorldScale());
    InvalidatePose();
}
