/*
 * Moves and turns a bullet by one frame's share. The turning steps take a yaw in degrees, go the
 * shorter way across the 0/360 seam, and hand the new heading to SetDir before RefreshDir.
 */
#include "battle/weapon/bullet_steps.h"

#include <algorithm>
#include <cmath>

#include "battle/entity/entity_base.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "core/math/ko_math.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"
#include "engine/scene/scene_object.h"

namespace bullet_steps {

namespace {

float YawTo(CBulletObjBase& bullet, const Ref<CEntityBase>& target) {
    const Vec3 v = target->Position() - bullet.Node()->Position();
    return Utils::getAngle(Vec3{v.x, 0, v.z});
}

}  // namespace

void StraightStep(CBulletObjBase& bullet, float k) {
    CBulletMoveMgr& move = bullet.MoveMgr();
    const float d = move._FrameDist();
    bullet.Node()->Translate({move._DeltaX * d, 0, move._DeltaY * d * k});
    // The travel limit counts the unscaled distance, so a larger k lengthens the path along z
    // without ending it sooner.
    move.CurDis += d;
    if (move._Dist <= move.CurDis) bullet.CallOverDis();
}

float TurnBetween(float from, float to) {
    // From 350 to 10 the three candidates are 340, 700 and 20, so the turn is 20.
    return std::min({std::abs(from - to), std::abs(from - to + 360), std::abs(from - to - 360)});
}

float TurnToward(float current, float desired, float step) {
    // From 350 to 10 this gives 200 - 180 = 20. The range holds as long as desired - current is at
    // least -540.
    float diff = std::fmod(desired - current + 540.0f, 360.0f) - 180.0f;  // in [-180, 180)
    if (std::abs(diff) <= step) return desired;
    return current + (diff > 0 ? step : -step);
}

void TurnTo(CBulletObjBase& bullet, const Ref<CEntityBase>& target, float step) {
    if (!target) return;
    bullet.SetDir(TurnToward(bullet.Node()->EulerAngles().y, YawTo(bullet, target), step));
    bullet.RefreshDir();
}

void TurnProportional(CBulletObjBase& bullet, const Ref<CEntityBase>& target, float rate) {
    if (!target) return;
    const float current = bullet.Node()->EulerAngles().y;
    float diff = std::fmod(YawTo(bullet, target) - current, 360.0f);
    if (diff < 0) diff += 360;
    if (diff > 180) diff -= 360;  // in (-180, 180]
    // The clamp stops a long frame from overshooting: 20 degrees left at rate 3 and 0.02 s turns
    // 1.2.
    bullet.SetDir(current + diff * Ko::Util::KoMath::Clamp01(rate * CGameUpdater::DeltaTime()));
    bullet.RefreshDir();
}

}  // namespace bullet_steps
