/*
 * Answers casts by one path: `Sweep` asks the physics world for the colliders near the way, tests
 * each exactly, and sorts the hits by distance. The public functions differ in the shape they
 * pass, in whether a collider that the shape starts in counts, and in whether the hits go to a new
 * list or the caller's. A ray is the sweep of a point.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace {

enum class StartInside { Ignore, Report };

bool IsFinite(Vec3 v) {
    // One NaN or infinity spoils the sum, and opposite infinities add up to NaN, so a single test
    // covers all three parts.
    return std::isfinite(v.x + v.y + v.z);
}

/// Stable, by distance. Most sweeps meet a handful of colliders, which an insertion sort orders
/// without the buffer that `std::stable_sort` takes.
void SortByDistance(std::vector<CastHit>::iterator first, std::vector<CastHit>::iterator last) {
    constexpr std::ptrdiff_t kFewHits = 16;
    const auto nearer = [](const CastHit& a, const CastHit& b) { return a.distance < b.distance; };
    if (last - first > kFewHits) return std::stable_sort(first, last, nearer);
    for (auto next = first; next != last; ++next) {
        // Stopping at an equal distance keeps ties in the order in which they came.
        for (auto at = next; at != first && nearer(*at, *(at - 1)); --at)
            std::iter_swap(at, at - 1);
    }
}

/// Appends what it met, sorted among themselves.
void Sweep(const Volume& volume, Vec3 direction, float length, LayerMask mask,
           StartInside startInside, std::vector<CastHit>& hits) {
    // The caller's list may already hold hits of earlier casts, and the sort at the end must leave
    // those where they are.
    const size_t first = hits.size();
    const Bounds bounds = volume.GetBounds();
    // Bad input adds no hits. The length is not tested here, as an infinite one is allowed.
    if (!IsFinite(bounds.Max()) || !IsFinite(direction)) return;
    direction = direction.Normalized();
    // Written as a negation so that a NaN length also becomes 0, which leaves only what the shape
    // overlaps where it stands.
    if (direction == Vec3::Zero() || !(length > 0)) length = 0;

    // The list on loan goes back to the world when this loop ends. It comes by serial, which the
    // stable sort below relies on for ties.
    for (const ColliderProxy* met :
         PhysicsWorld::Instance().Find(mask, bounds, direction, length)) {
        const auto impact = volumes::Sweep(volume, direction, length, met->volume, met->Core());
        if (!impact || (impact->startedInside && startInside == StartInside::Ignore)) continue;
        hits.push_back({.collider = met->collider,
                        .object = met->collider->Node(),
                        .point = impact->point,
                        .normal = impact->normal,
                        .distance = impact->distance});
    }
    SortByDistance(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
}

std::vector<CastHit> Sweep(const Volume& volume, Vec3 direction, float length, LayerMask mask,
                           StartInside startInside) {
    std::vector<CastHit> hits;
    Sweep(volume, direction, length, mask, startInside, hits);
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
    // The list is sorted, so its front is the nearest, and of equals the collider enabled first.
    return hits.front();
}

std::vector<CastHit> physics::CastAll(const Volume& volume, Vec3 direction, float length,
                                      LayerMask mask) {
    return Sweep(volume, direction, length, mask, StartInside::Report);
}

void physics::CastAll(const Volume& volume, Vec3 direction, float length, LayerMask mask,
                      std::vector<CastHit>& hits) {
    Sweep(volume, direction, length, mask, StartInside::Report, hits);
}

void physics::RaycastAll(Vec3 origin, Vec3 direction, float length, LayerMask mask,
                         std::vector<CastHit>& hits) {
    Sweep(Volume::Point(origin), direction, length, mask, StartInside::Ignore, hits);
}
