/*
 * Registers the listener as a component and empties its six handlers together.
 */
#include "core/events/collider_listener.h"

REGISTER_COMPONENT(ColliderListener);

void ColliderListener::Clear() {
    onTriggerEnter = onTriggerStay = onTriggerExit = nullptr;
    onCollisionEnter = onCollisionStay = onCollisionExit = nullptr;
}
