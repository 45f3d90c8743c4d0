#include "core/math/ko_math.h"
#include "core/math/utils.h"
#include "engine/physics/physics.h"

namespace Ko::Util::Utils {
namespace {

constexpr float kRayLength = 100;
constexpr float kSkillRayOffset = -3;
/// How much the map is stretched along z.
constexpr float kMapDepthScale = 1.23f;

/// The wall's unscaled size in x and z.
Vec2 Footprint(const Ref<Collider>& wall) {
    if (const auto box = wall.As<BoxCollider>()) return box->Size().XZ();
    if (const auto capsule = wall.As<CapsuleCollider>()) return Vec2(2, 2) * capsule->Radius();
    return {};
}

/// Whether the hit lies between the wall's diagonals, on the near or the far face.
bool IsOnFaceAcrossZ(const CastHit& hit) {
    const Vec2 size = Footprint(hit.collider);
    const Vec3 scale = hit.object->LocalScale();
    const float slope = size.x * scale.x / (size.y * kMapDepthScale * scale.z);
    const Vec3 fromCentre = hit.point - hit.object->Position();
    return std::abs(fromCentre.x) < std::abs(fromCentre.z) * slope;
}

}  // namespace

float ExcuteReboundWall(Vec3 position, float angle, const Ref<Collider>& wall, float offset) {
    const Ref<SceneObject>& object = wall->Node();
    const Vec3 direction(KoMath::Sin(angle), 0, KoMath::Cos(angle));
    for (const CastHit& hit : physics::RaycastAll(position + direction * offset, direction,
                                                  kRayLength, layers::Mask(object->Layer()))) {
        if (hit.object == object) return IsOnFaceAcrossZ(hit) ? 180 - angle : -angle;
    }
    return -angle;
}

float ExcuteReboundWallRedLine(const Ref<SceneObject>& line, const Ref<Collider>& wall) {
    return ExcuteReboundWall(line->Position(), line->EulerAngles().y, wall);
}

float ExcuteReboundWallSkill(float angle, Vec3 position, const Ref<Collider>& wall) {
    return ExcuteReboundWall(position, angle, wall, kSkillRayOffset);
}

}  // namespace Ko::Util::Utils
