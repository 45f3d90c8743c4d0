#pragma once

#include <array>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/boot.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"

/// The world's record of a running collider. A pointer to one holds until game code next runs.
struct ColliderProxy {
    Ptr<Collider> collider;
    /// Rises with each enabling, and decides every order that distance does not.
    uint64_t serial = 0;
    int layer = 0;
    Volume volume;
    Bounds bounds;
    Ref<RigidBody> body;  // as of the last `GatherBodies`
    BroadPhase::Leaf leaf = nullptr;
    bool stale = false;
};

/// A body and its colliders, for the length of a step.
struct BodyParts {
    Ref<RigidBody> body;
    std::vector<ColliderProxy*> parts;
};

/// Indexes the running colliders by layer. A change only marks its collider, and a layer is brought
/// up to date when it is next searched, so what nobody casts against costs next to nothing.
class PhysicsWorld : public Singleton<PhysicsWorld> {
public:
    /// Returns the collider's serial.
    uint64_t Add(Collider& collider);
    void Remove(uint64_t serial);
    void MarkChanged(uint64_t serial);
    void ChangeLayer(uint64_t serial);
    bool Contains(uint64_t serial) const { return proxies.contains(serial); }

    void AddBody(RigidBody& body);
    void RemoveBody(const RigidBody& body);
    /// Works out which collider belongs to which body. In the order of their first serials.
    std::vector<BodyParts> GatherBodies();

    /// What `bounds` may meet on its way along a unit direction, by serial.
    std::vector<ColliderProxy*> Find(LayerMask mask, const Bounds& bounds, Vec3 direction = {},
                                     float length = 0);
    /// Brings its shape and bounds up to date.
    const ColliderProxy& Current(ColliderProxy& proxy);

private:
    struct Layer {
        BroadPhase index;
        std::vector<ColliderProxy*> stale;
    };

    void MarkStale(ColliderProxy& proxy);
    void Unindex(ColliderProxy& proxy);
    void Refresh(Layer& layer);
    Ref<RigidBody> BodyOf(const SceneObject& object) const;

    std::map<uint64_t, ColliderProxy> proxies;
    std::array<Layer, layers::kCount> byLayer;
    std::unordered_map<const SceneObject*, Ref<RigidBody>> bodies;
    uint64_t lastSerial = 0;
};
