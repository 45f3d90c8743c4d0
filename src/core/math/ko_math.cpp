/*
 * Wraps trigonometry, rounding and turning for angles in degrees, and draws random signs from the
 * engine's Random.
 */
#include "core/math/ko_math.h"

#include <cmath>

#include "engine/loop/random.h"

namespace Ko::Util::KoMath {

float Sin(float angle) {
    return std::sin(angle * kPi / 180);
}

float Cos(float angle) {
    return std::cos(angle * kPi / 180);
}

float Pow(float f, float p) {
    return std::pow(f, p);
}

int CeilBig(float value) {
    return CeilToInt(Abs(value)) * GetSymbol(value);
}

float MoveTowardsAngle(float current, float target, float maxStep) {
    const float turn = num::DeltaAngle(current, target);
    if (-maxStep < turn && turn < maxStep) return target;
    // From 350 towards 10 the turn is 20: a step of 5 gives 355, a step of 20 gives 370, and a
    // larger one gives 10 itself.
    return num::MoveTowards(current, current + turn, maxStep);
}

int RandomSymbol() {
    return RandomBool() ? 1 : -1;
}

bool RandomBool() {
    return Random::Int(0, 2) == 0;
}

}  // namespace Ko::Util::KoMath
