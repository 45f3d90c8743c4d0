#pragma once

#include "engine/physics/collider.h"

/// Two solid colliders that touch, as one of them sees it.
struct Collision {
    Ref<Collider> collider;   // the other one
    Ref<SceneObject> object;  // the root of the other's body, or else its own object
    Vec3 point;
    Vec3 normal;  // level, and away from the other
};

/// A component that also derives from this hears, at each physics step, of the contacts of the
/// colliders on its object, and on a body's root also of those below. It hears while its object is
/// active, once for each pair of colliders. A contact also ends when either collider is switched
/// off or destroyed, so `other` may test false at an exit.
class ContactListener {
public:
    /// When either of the two colliders is a trigger.
    virtual void OnTriggerEnter(const Ref<Collider>& /*other*/) {}
    virtual void OnTriggerStay(const Ref<Collider>& /*other*/) {}
    virtual void OnTriggerExit(const Ref<Collider>& /*other*/) {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

protected:
    ~ContactListener() = default;
};
