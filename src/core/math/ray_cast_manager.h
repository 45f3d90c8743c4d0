#pragma once

#include "engine/physics/physics.h"

/// Finds the nearest obstacle in a direction, for bullets and for monsters on the move.
namespace RayCastManager {

constexpr float kReach = 40;

/// What stops a walker, and what stops a flyer.
LayerMask groundLayer();
LayerMask flyLayer();

/// With nothing nearer than `kReach`: that distance, the start as the point, and no collider.
/// With `endWithWall` only the map's outer walls count.
CastHit CastMinDistance(Vec3 start, Vec3 direction, bool fly, bool endWithWall = false);
CastHit CastMinDistance(Vec3 start, float angle, bool fly, bool endWithWall = false);

}  // namespace RayCastManager
