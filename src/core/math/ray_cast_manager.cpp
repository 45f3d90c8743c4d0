/*
 * Casts one ray against a mask picked from the caller's flags and turns a miss into an ordinary
 * hit at full reach, so that callers can use the distance without asking whether anything was
 * struck.
 */
#include "core/math/ray_cast_manager.h"

#include "core/math/ko_math.h"

namespace RayCastManager {

LayerMask groundLayer() {
    // Contains the flyer's mask, so what stops a flyer stops a walker too.
    static const LayerMask mask = flyLayer() | layers::Mask(layers::Find("Bullet2Map"));
    return mask;
}

LayerMask flyLayer() {
    static const LayerMask mask = layers::Mask(layers::Find("MapOutWall"));
    return mask;
}

CastHit CastMinDistance(Vec3 start, Vec3 direction, bool fly, bool endWithWall) {
    const LayerMask mask = fly || endWithWall ? flyLayer() : groundLayer();
    const std::optional<CastHit> hit = physics::Raycast(start, direction, kReach, mask);
    return hit && hit->distance < kReach ? *hit : CastHit{.point = start, .distance = kReach};
}

CastHit CastMinDistance(Vec3 start, float angle, bool fly, bool endWithWall) {
    return CastMinDistance(start, Vec3(KoMath::Sin(angle), 0, KoMath::Cos(angle)), fly,
                           endWithWall);
}

}  // namespace RayCastManager
