#pragma once

#include "engine/scene/scene_object.h"

/// Makes the colliders on and below its object one body, which each physics step pushes out of
/// whatever is solid to them. That is all that moves it: there are no forces, and a push never
/// turns a body or changes its height. Two colliders meet only if one belongs to a body.
class RigidBody final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Of two bodies that overlap, the lighter gives way more.
    float Mass() const { return mass; }
    void SetMass(float value) { mass = value; }

    /// A frozen axis is one that no push moves it along. Code still can.
    void Freeze(bool x = true, bool z = true);
    bool IsFrozen() const { return freezeX && freezeZ; }

    /// How readily it gives way along each axis: the inverse of its mass, or 0.
    Vec3 Yield() const;

    /// How far code has moved it on the ground since `Settle`, which ends each step.
    Vec3 Travel() const;
    void Settle() { settledAt = Node()->Position(); }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    float mass = 1;
    bool freezeX = false;
    bool freezeZ = false;
    std::optional<Vec3> settledAt;
};
