#pragma once

#include <array>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/boot.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"

/// The world's record of a body: where the current gathering put it, and which gathering that was.
struct BodyEntry {
    Ref<RigidBody> body;
    uint64_t gathering = 0;
    size_t place = 0;
};

/// The world's record of a running collider. A pointer to one holds until game code next runs.
struct ColliderProxy {
    Ptr<Collider> collider;
    /// Rises with each enabling, and decides every order that distance does not.
    uint64_t serial = 0;
    int layer = 0;
    /// Its core as measured, worked out when first asked for after it last moved.
    const volumes::Core& Core() const {
        if (!core) core.emplace(volume);
        return *core;
    }

    Volume volume;
    mutable std::optional<volumes::Core> core;
    Bounds bounds;
    Ref<RigidBody> body;  // as of the last `GatherBodies`
    /// The body that it belongs to as last looked up, null for none, good while `bodiesKnown`
    /// is the world's count of changes to its bodies.
    BodyEntry* bodyEntry = nullptr;
    uint64_t bodiesKnown = 0;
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
    /// What a search found, by serial. Its list is lent by the world and handed back when it goes,
    /// so that searches, which run by the thousand in a frame, allocate nothing once warm.
    class Found {
    public:
        Found(Found&& other) noexcept
            : world(std::exchange(other.world, nullptr)), list(std::move(other.list)) {}
        Found& operator=(Found&&) = delete;
        ~Found();

        auto begin() const { return list.begin(); }
        auto end() const { return list.end(); }
        size_t size() const { return list.size(); }
        bool empty() const { return list.empty(); }

    private:
        friend PhysicsWorld;
        Found(PhysicsWorld& world, std::vector<ColliderProxy*> list)
            : world(&world), list(std::move(list)) {}

        PhysicsWorld* world;
        std::vector<ColliderProxy*> list;
    };

    ColliderProxy& Add(Collider& collider);
    void Remove(ColliderProxy& proxy);
    void MarkChanged(ColliderProxy& proxy);
    void ChangeLayer(ColliderProxy& proxy);
    /// Its object or an ancestor has a new parent, and so perhaps another body.
    void Reparented(ColliderProxy& proxy) { proxy.bodiesKnown = 0; }
    bool Contains(uint64_t serial) const { return proxies.contains(serial); }

    void AddBody(RigidBody& body);
    void RemoveBody(const RigidBody& body);
    /// Works out which collider belongs to which body. In the order of their first serials. Fills
    /// the list in place, so that its parts' lists are kept from one step to the next.
    void GatherBodies(std::vector<BodyParts>& gathered);

    /// What `bounds` may meet on its way along a unit direction.
    Found Find(LayerMask mask, const Bounds& bounds, Vec3 direction = {}, float length = 0);
    /// Rises whenever a collider of these layers is filed, moves, changes or goes, so that what a
    /// search of them found still holds while it stays the same.
    uint64_t Changes(LayerMask mask) const;
    /// Brings its shape and bounds up to date.
    const ColliderProxy& Current(ColliderProxy& proxy) {
        if (proxy.stale) Refresh(byLayer[proxy.layer]);
        return proxy;
    }

private:
    struct Layer {
        BroadPhase index;
        std::vector<ColliderProxy*> stale;
        int running = 0;  // its colliders, filed or not
        uint64_t changes = 0;
    };

    void MarkStale(ColliderProxy& proxy);
    void Unindex(ColliderProxy& proxy);
    void Count(int layer, int change);
    void Refresh(Layer& layer);
    BodyEntry* BodyOf(const SceneObject& object);

    std::map<uint64_t, ColliderProxy> proxies;
    std::array<Layer, layers::kCount> byLayer;
    /// The layers that hold a running collider, which are all that a search need look at.
    LayerMask filled = 0;
    std::unordered_map<const SceneObject*, BodyEntry> bodies;
    /// Rises with each body added or removed, so that what colliders looked up is looked up again.
    uint64_t bodyChanges = 1;
    uint64_t lastSerial = 0;
    uint64_t gatherings = 0;
    /// The lists of searches that have ended, kept for the next.
    std::vector<std::vector<ColliderProxy*>> spareLists;
};
