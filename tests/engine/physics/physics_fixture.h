/*
 * Gives the physics tests a quick way to build objects with one collider and to name layers in
 * masks, and a check that compares vectors by distance.
 */
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "support/engine_test.h"

class PhysicsTest : public EngineTest {
protected:
    static LayerMask MaskOf(const char* layer) { return layers::Mask(layers::Find(layer)); }

    /// An object of its own, named after its layer, with one collider of the default size.
    template <class Kind>
    static Ref<Kind> Make(const char* layer, Vec3 at, const Ref<SceneObject>& parent = nullptr) {
        const Ref<SceneObject> object = SceneObject::Create(layer, parent);
        object->SetLayer(layers::Find(layer));
        // The position is local, so under a scaled parent the collider ends up elsewhere in the
        // world.
        object->SetLocalPosition(at);
        return object->AddComponent<Kind>();
    }
};

// The expected vector is given as loose components, since the variadic part may hold commas.
#define EXPECT_AT(actual, ...)                                                  \
    do {                                                                        \
        const Vec3 found = (actual);                                            \
        EXPECT_LT(Distance(found, Vec3(__VA_ARGS__)), 1e-3f)                    \
            << #actual " is " << found.x << ", " << found.y << ", " << found.z; \
    } while (false)
