#include "engine/physics/physics_world.h"

#include <bit>

uint64_t PhysicsWorld::Add(Collider& collider) {
    ColliderProxy& proxy = proxies[++lastSerial];
    proxy = {.collider = &collider, .serial = lastSerial, .layer = collider.Node()->Layer()};
    MarkStale(proxy);
    return proxy.serial;
}

void PhysicsWorld::Remove(uint64_t serial) {
    Unindex(proxies.at(serial));
    proxies.erase(serial);
}

void PhysicsWorld::MarkChanged(uint64_t serial) {
    MarkStale(proxies.at(serial));
}

void PhysicsWorld::ChangeLayer(uint64_t serial) {
    ColliderProxy& proxy = proxies.at(serial);
    Unindex(proxy);
    proxy.layer = proxy.collider->Node()->Layer();
    MarkStale(proxy);
}

void PhysicsWorld::MarkStale(ColliderProxy& proxy) {
    if (!std::exchange(proxy.stale, true)) byLayer[proxy.layer].stale.push_back(&proxy);
}

void PhysicsWorld::Unindex(ColliderProxy& proxy) {
    Layer& layer = byLayer[proxy.layer];
    if (proxy.leaf) layer.index.Remove(std::exchange(proxy.leaf, nullptr));
    if (std::exchange(proxy.stale, false)) std::erase(layer.stale, &proxy);
}

void PhysicsWorld::Refresh(Layer& layer) {
    for (ColliderProxy* proxy : layer.stale) {
        proxy->stale = false;
        proxy->volume = proxy->collider->WorldVolume();
        proxy->bounds = proxy->volume.GetBounds();
        if (proxy->leaf) {
            layer.index.Move(proxy->leaf, proxy->bounds);
        } else {
            proxy->leaf = layer.index.Insert(*proxy, proxy->bounds);
        }
    }
    layer.stale.clear();
}

const ColliderProxy& PhysicsWorld::Current(ColliderProxy& proxy) {
    if (proxy.stale) Refresh(byLayer[proxy.layer]);
    return proxy;
}

std::vector<ColliderProxy*> PhysicsWorld::Find(LayerMask mask, const Bounds& bounds, Vec3 direction,
                                               float length) {
    std::vector<ColliderProxy*> found;
    for (; mask != 0; mask &= mask - 1) {
        Layer& layer = byLayer[std::countr_zero(mask)];
        Refresh(layer);
        layer.index.Find(bounds, direction, length, found);
    }
    // The index keeps loose bounds.
    if (std::isfinite(length)) {
        const Bounds swept = bounds.Swept(direction * length);
        std::erase_if(found, [&](const auto* proxy) { return !swept.Overlaps(proxy->bounds); });
    }
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    return found;
}

void PhysicsWorld::AddBody(RigidBody& body) {
    bodies[body.Node().Get()] = &body;
}

void PhysicsWorld::RemoveBody(const RigidBody& body) {
    bodies.erase(body.Node().Get());
}

Ref<RigidBody> PhysicsWorld::BodyOf(const SceneObject& object) const {
    for (const SceneObject* node = &object; node; node = node->Parent().Get()) {
        if (const auto found = bodies.find(node); found != bodies.end()) return found->second;
    }
    return nullptr;
}

std::vector<BodyParts> PhysicsWorld::GatherBodies() {
    std::vector<BodyParts> gathered;
    if (bodies.empty()) return gathered;
    std::unordered_map<Ref<RigidBody>, size_t> places;
    for (auto& [serial, proxy] : proxies) {
        proxy.body = BodyOf(*proxy.collider->Node());
        if (!proxy.body) continue;
        const auto [place, isNew] = places.try_emplace(proxy.body, gathered.size());
        if (isNew) gathered.push_back({.body = proxy.body});
        gathered[place->second].parts.push_back(&proxy);
    }
    return gathered;
}
