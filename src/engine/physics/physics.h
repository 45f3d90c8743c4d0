#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"

/// What a cast met.
struct CastHit {
    Ref<Collider> collider;
    Ref<SceneObject> object;  // the collider's own, not its body's
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

/// Casts against the colliders on the layers of a mask, triggers too, where they are right now.
/// A direction need not be a unit vector. Lists are sorted by distance, and then by which collider
/// was enabled first.
///
///     physics::CastAll(Volume::Sphere(muzzle, 0.2f), heading, step, mask);
namespace physics {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

/// A ray ignores a collider that it starts in, or starts on and leaves.
std::optional<CastHit> Raycast(Vec3 origin, Vec3 direction, float length = kUnlimited,
                               LayerMask mask = layers::kAll);
std::vector<CastHit> RaycastAll(Vec3 origin, Vec3 direction, float length = kUnlimited,
                                LayerMask mask = layers::kAll);

/// The nearest hit, ignoring what the shape starts in.
std::optional<CastHit> Cast(const Volume& volume, Vec3 direction, float length,
                            LayerMask mask = layers::kAll);
/// What the shape starts in comes first, at distance 0 and with a normal that opposes the
/// direction. With no length or no direction, that is all.
std::vector<CastHit> CastAll(const Volume& volume, Vec3 direction, float length,
                             LayerMask mask = layers::kAll);

/// As those, but appended to a list that the caller keeps, so that a sweep made every frame
/// allocates nothing once its list has grown. What one call appends is sorted as above.
void RaycastAll(Vec3 origin, Vec3 direction, float length, LayerMask mask,
                std::vector<CastHit>& hits);
void CastAll(const Volume& volume, Vec3 direction, float length, LayerMask mask,
             std::vector<CastHit>& hits);

}  // namespace physics
