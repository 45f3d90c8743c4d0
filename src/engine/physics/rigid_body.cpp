/*
 * Enters a body in the physics world while it is enabled, and works out its yield and travel for
 * the push-out.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics_world.h"

REGISTER_COMPONENT(RigidBody);

void RigidBody::Describe(Fields& fields) {
    fields("mass", mass)("freezeX", freezeX)("freezeZ", freezeZ);
}

void RigidBody::Freeze(bool x, bool z) {
    freezeX = x;
    freezeZ = z;
}

Vec3 RigidBody::Yield() const {
    constexpr float kLeastMass = 1e-6f;
    // Mass 2 with x frozen gives (0, 0, 0.5); the floor keeps a zero mass from dividing by zero.
    return Vec3(!freezeX, 0, !freezeZ) / std::max(mass, kLeastMass);
}

Vec3 RigidBody::Travel() const {
    return settledAt ? (Node()->Position() - *settledAt).WithY(0) : Vec3::Zero();
}

void RigidBody::OnEnabled() {
    // Otherwise a move made while disabled would count as travel.
    settledAt.reset();
    PhysicsWorld::Instance().AddBody(*this);
}

void RigidBody::OnDisabled() {
    PhysicsWorld::Instance().RemoveBody(*this);
}
