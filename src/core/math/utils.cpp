/*
 * Turns directions into headings, spreads bullets across an arc and formats times; the `getAngle`
 * overloads for vectors end in the one that takes two floats.
 */
#include "core/math/utils.h"

#include <cmath>

#include "base/format.h"
#include "base/log.h"
#include "base/numbers.h"

namespace Ko::Util::Utils {

float getAngle(float x, float y) {
    // Negating and adding 90 turns the counterclockwise angle from +x into a heading; the 360
    // keeps fmod's operand positive: for (-1, 0), -180 + 90 + 360 = 270.
    return GetFloat2(std::fmod(std::atan2(y, x) * -57.29578f + 90 + 360, 360.f));
}

float getAngle(Vec2 direction) {
    return getAngle(direction.x, direction.y);
}

float getAngle(Vec3 direction) {
    return getAngle(direction.x, direction.z);
}

float GetFloat2(float f) {
    return static_cast<float>(num::ToInt(f * 100)) / 100;
}

float GetBulletAngle(int i, int n, float total) {
    if (total >= 360) logging::Error("Ko Utils BulletAngle ERROR {} !!", total);
    if (n < 2) return 0;
    // Three bullets over 90 degrees get -45, 0 and 45.
    return total / static_cast<float>(n - 1) * static_cast<float>(i) + total * -0.5f;
}

std::string GetSecond3String(int64_t seconds) {
    return Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string GetSecond2String(int seconds) {
    return Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60);
}

}  // namespace Ko::Util::Utils
