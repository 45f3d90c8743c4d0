#pragma once

#include <cstdint>
#include <string>

#include "base/ptr.h"
#include "engine/math/vector.h"

class Collider;
class SceneObject;

/// Headings, rebounds and time texts of the battle. A heading is in degrees: 0 along +z (or +y),
/// 90 along +x.
namespace Ko::Util::Utils {

/// In [0, 360), cut to two decimals.
float getAngle(float x, float y);
float getAngle(Vec2 direction);
float getAngle(Vec3 direction);

/// Cuts to two decimals.
float GetFloat2(float f);
/// Bullet `i` of `n`, spread evenly over `total` degrees and centred on 0.
float GetBulletAngle(int i, int n, float total);

/// "hh:mm:ss" and "mm:ss"; the first part has no upper limit.
std::string GetSecond3String(int64_t seconds);
std::string GetSecond2String(int seconds);

/// Where the battle camera shows a point, in design units.
Vec3 World2Screen(Vec3 worldPoint);

/// The heading after bouncing off `wall`. The ray that finds the face starts `offset` along it.
float ExcuteReboundWall(Vec3 position, float angle, const Ref<Collider>& wall, float offset = 0);
float ExcuteReboundWallRedLine(const Ref<SceneObject>& line, const Ref<Collider>& wall);
float ExcuteReboundWallSkill(float angle, Vec3 position, const Ref<Collider>& wall);

}  // namespace Ko::Util::Utils

namespace Utils = Ko::Util::Utils;
