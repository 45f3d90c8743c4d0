/*
 * Turns a component's local sizes into a volume in the world and passes on what changes.
 * `WorldVolume` takes the sized shape from the subclass's `Scaled`, then moves and turns it. The
 * record held in `proxy` lasts from `OnEnabled` to `OnDisabled`, and while it is null the change
 * hooks do nothing.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(CapsuleCollider);

void Collider::Describe(Fields& fields) {
    fields("center", center)("trigger", trigger);
}

Volume Collider::WorldVolume() const {
    const SceneObject& object = *Node();
    const Vec3 scale = object.WorldScale();
    // A mirrored object has a negative scale, which would give negative sizes, so only its
    // magnitude is passed on.
    Volume volume = Scaled({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    volume.center = object.LocalToWorld(center);
    volume.rotation = object.Rotation();
    return volume;
}

void Collider::OnEnabled() {
    WatchPose();
    proxy = &PhysicsWorld::Instance().Add(*this);
}

void Collider::OnDisabled() {
    // The pointer is cleared as it is handed over, since the world erases the record and a later
    // hook would reach freed memory.
    PhysicsWorld::Instance().Remove(*std::exchange(proxy, nullptr));
}

void Collider::OnLayerChanged() {
    if (proxy) PhysicsWorld::Instance().ChangeLayer(*proxy);
}

void Collider::OnAncestryChanged() {
    if (proxy) PhysicsWorld::Instance().Reparented(*proxy);
}

void Collider::MarkChanged() {
    if (proxy) PhysicsWorld::Instance().MarkChanged(*proxy);
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("size", size);
}

Volume BoxCollider::Scaled(Vec3 scale) const {
    return Volume::Box({}, size * scale / 2);
}

void SphereCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("radius", radius);
}

Volume SphereCollider::Scaled(Vec3 scale) const {
    return Volume::Sphere({}, radius * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("radius", radius)("height", height)("direction", direction);
}

Volume CapsuleCollider::Scaled(Vec3 scale) const {
    const int along = static_cast<int>(direction);
    // The two axes after `along`, wrapping round: for Y, which is 1, they are 2 and 0.
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    Volume capsule = Volume::Sphere({}, radius * across);
    // Half the height less the round end: height 2 and radius 0.5 leave 0.5. A capsule shorter
    // than it is wide would go negative, so it becomes a sphere.
    capsule.halfExtents[along] = std::max(height * scale[along] / 2 - capsule.radius, 0.0f);
    return capsule;
}
