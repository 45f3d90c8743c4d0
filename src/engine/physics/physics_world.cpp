/*
 * Keeps a record of each running collider, a spatial index for each layer and a table of bodies.
 * Changes only put a record on its layer's stale list; `Find` and `Current` refresh that layer
 * before they rely on its bounds. Each layer's index and stale list hold plain pointers to
 * records, so a record must leave both before it is erased or changes layer. `GatherBodies`
 * separately groups the colliders under their bodies.
 */
#include "engine/physics/physics_world.h"

#include <bit>

PhysicsWorld::Found::~Found() {
    // One that was moved from has no world, so a list is handed back just once.
    if (!world) return;
    list.clear();
    world->spareLists.push_back(std::move(list));
}

ColliderProxy& PhysicsWorld::Add(Collider& collider) {
    // A map never moves its elements, so this reference holds until the record is erased. Serials
    // start at 1.
    ColliderProxy& proxy = proxies[++lastSerial];
    proxy = {.collider = &collider, .serial = lastSerial, .layer = collider.Node()->Layer()};
    Count(proxy.layer, 1);
    MarkStale(proxy);
    return proxy;
}

void PhysicsWorld::Remove(ColliderProxy& proxy) {
    // Copied, so that the key does not lie inside the record being erased.
    const uint64_t serial = proxy.serial;
    Unindex(proxy);
    Count(proxy.layer, -1);
    proxies.erase(serial);
}

void PhysicsWorld::Count(int layer, int change) {
    int& running = byLayer[layer].running;
    running += change;
    if (running > 0) {
        filled |= layers::Mask(layer);
    } else {
        filled &= ~layers::Mask(layer);
    }
}

void PhysicsWorld::MarkChanged(ColliderProxy& proxy) {
    MarkStale(proxy);
}

void PhysicsWorld::ChangeLayer(ColliderProxy& proxy) {
    // This and the count below go by the old `proxy.layer`, so both must run before it is
    // overwritten.
    Unindex(proxy);
    Count(proxy.layer, -1);
    proxy.layer = proxy.collider->Node()->Layer();
    Count(proxy.layer, 1);
    MarkStale(proxy);
}

// A search refreshes its layers first, so only the first mark after it changes what it found.
void PhysicsWorld::MarkStale(ColliderProxy& proxy) {
    // A record already marked is already in the list, and must not be there twice.
    if (std::exchange(proxy.stale, true)) return;
    Layer& layer = byLayer[proxy.layer];
    layer.stale.push_back(&proxy);
    ++layer.changes;
}

void PhysicsWorld::Unindex(ColliderProxy& proxy) {
    Layer& layer = byLayer[proxy.layer];
    ++layer.changes;
    if (proxy.leaf) layer.index.Remove(std::exchange(proxy.leaf, nullptr));
    // Clearing the mark also lets a following `MarkStale` queue the record on its new layer.
    if (std::exchange(proxy.stale, false)) std::erase(layer.stale, &proxy);
}

void PhysicsWorld::Refresh(Layer& layer) {
    for (ColliderProxy* proxy : layer.stale) {
        proxy->stale = false;
        proxy->volume = proxy->collider->WorldVolume();
        // The core was measured from the old volume. `Core` measures it again when next asked.
        proxy->core.reset();
        proxy->bounds = proxy->volume.GetBounds();
        if (proxy->leaf) {
            layer.index.Move(proxy->leaf, proxy->bounds);
        } else {
            proxy->leaf = layer.index.Insert(*proxy, proxy->bounds);
        }
    }
    layer.stale.clear();
}

PhysicsWorld::Found PhysicsWorld::Find(LayerMask mask, const Bounds& bounds, Vec3 direction,
                                       float length) {
    std::vector<ColliderProxy*> found;
    if (!spareLists.empty()) {
        found = std::move(spareLists.back());
        spareLists.pop_back();
    }
    // Takes the lowest set bit and then clears it: a mask of binary 1010 visits layer 1, then
    // layer 3. Layers with nothing running are dropped first.
    for (mask &= filled; mask != 0; mask &= mask - 1) {
        Layer& layer = byLayer[std::countr_zero(mask)];
        if (!layer.stale.empty()) Refresh(layer);
        layer.index.Find(bounds, direction, length, found);
    }
    // The index searches a little wider than the bounds.
    if (std::isfinite(length)) {
        // An infinite length skips this, because infinity times a zero part of the direction is
        // NaN.
        const Bounds swept = length == 0 ? bounds : bounds.Swept(direction * length);
        std::erase_if(found, [&](const auto* proxy) { return !swept.Overlaps(proxy->bounds); });
    }
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    return Found(*this, std::move(found));
}

uint64_t PhysicsWorld::Changes(LayerMask mask) const {
    uint64_t changes = 0;
    // Each count only rises, so a change in one layer cannot be hidden by another in the sum.
    for (; mask != 0; mask &= mask - 1) changes += byLayer[std::countr_zero(mask)].changes;
    return changes;
}

void PhysicsWorld::AddBody(RigidBody& body) {
    bodies[body.Node().Get()] = {.body = &body};
    ++bodyChanges;
}

void PhysicsWorld::RemoveBody(const RigidBody& body) {
    bodies.erase(body.Node().Get());
    // The erased entry may still be cached in colliders' `bodyEntry`. The new count makes
    // `GatherBodies` look it up again before it is read.
    ++bodyChanges;
}

BodyEntry* PhysicsWorld::BodyOf(const SceneObject& object) {
    // Starts at the object itself and climbs, so the nearest body wins where bodies are nested.
    for (const SceneObject* node = &object; node; node = node->Parent().Get()) {
        if (const auto found = bodies.find(node); found != bodies.end()) return &found->second;
    }
    return nullptr;
}

void PhysicsWorld::GatherBodies(std::vector<BodyParts>& gathered) {
    size_t used = 0;
    if (!bodies.empty()) {
        ++gatherings;
        for (auto& [serial, proxy] : proxies) {
            if (proxy.bodiesKnown != bodyChanges) {
                proxy.bodyEntry = BodyOf(*proxy.collider->Node());
                proxy.bodiesKnown = bodyChanges;
            }
            BodyEntry* const entry = proxy.bodyEntry;
            proxy.body = entry ? entry->body : nullptr;
            if (!proxy.body) continue;
            // The first collider of a body in this gathering claims its place. With colliders of
            // A, B and A in turn, A gets place 0 and B place 1, and the third joins place 0. An
            // old slot is cleared rather than replaced, which keeps its list's room.
            if (entry->gathering != gatherings) {
                entry->gathering = gatherings;
                entry->place = used++;
                if (entry->place == gathered.size()) gathered.emplace_back();
                BodyParts& parts = gathered[entry->place];
                parts.body = proxy.body;
                parts.parts.clear();
            }
            gathered[entry->place].parts.push_back(&proxy);
        }
    }
    // Drops the slots left over from a step that had more bodies.
    gathered.resize(used);
}
