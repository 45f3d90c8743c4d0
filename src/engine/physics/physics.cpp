#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace {

enum class StartInside { Ignore, Report };

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x + v.y + v.z);
}

std::vector<CastHit> Sweep(const Volume& volume, Vec3 direction, float length, LayerMask mask,
                           StartInside startInside) {
    std::vector<CastHit> hits;
    const Bounds bounds = volume.GetBounds();
    if (!IsFinite(bounds.Max()) || !IsFinite(direction)) return hits;
    direction = direction.Normalized();
    if (direction == Vec3::Zero() || !(length > 0)) length = 0;

    for (const ColliderProxy* met :
         PhysicsWorld::Instance().Find(mask, bounds, direction, length)) {
        const auto impact = volumes::Sweep(volume, direction, length, met->volume);
        if (!impact || (impact->startedInside && startInside == StartInside::Ignore)) continue;
        hits.push_back({.collider = met->collider,
                        .object = met->collider->Node(),
                        .point = impact->point,
                        .normal = impact->normal,
                        .distance = impact->distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const CastHit& a, const CastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace

std::optional<CastHit> physics::Raycast(Vec3 origin, Vec3 direction, float length, LayerMask mask) {
    return Cast(Volume::Point(origin), direction, length, mask);
}

std::vector<CastHit> physics::RaycastAll(Vec3 origin, Vec3 direction, float length,
                                         LayerMask mask) {
    return Sweep(Volume::Point(origin), direction, length, mask, StartInside::Ignore);
}

std::optional<CastHit> physics::Cast(const Volume& volume, Vec3 direction, float length,
                                     LayerMask mask) {
    const std::vector<CastHit> hits = Sweep(volume, direction, length, mask, StartInside::Ignore);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<CastHit> physics::CastAll(const Volume& volume, Vec3 direction, float length,
                                      LayerMask mask) {
    return Sweep(volume, direction, length, mask, StartInside::Report);
}
