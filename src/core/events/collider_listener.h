/*
 * Forwards each physics callback to the delegate of the same kind, so other code can react to an
 * object's contacts without deriving from ContactListener itself.
 */
#pragma once

#include "engine/physics/contact_listener.h"

/// Hands the contacts of its object to whoever has set a handler.
class ColliderListener : public Component, public ContactListener {
public:
    /// Lets go of all six.
    virtual void Clear();

    Delegate<void(const Ref<Collider>&)> onTriggerEnter, onTriggerStay, onTriggerExit;
    Delegate<void(const Collision&)> onCollisionEnter, onCollisionStay, onCollisionExit;

    void OnTriggerEnter(const Ref<Collider>& other) override { onTriggerEnter(other); }
    void OnTriggerStay(const Ref<Collider>& other) override { onTriggerStay(other); }
    void OnTriggerExit(const Ref<Collider>& other) override { onTriggerExit(other); }
    void OnCollisionEnter(const Collision& collision) override { onCollisionEnter(collision); }
    void OnCollisionStay(const Collision& collision) override { onCollisionStay(collision); }
    void OnCollisionExit(const Collision& collision) override { onCollisionExit(collision); }
    // Clear is virtual, so a derived class's override runs on destruction too, and no handler set
    // earlier stays attached.
    void OnDestroyed() override { Clear(); }
};
