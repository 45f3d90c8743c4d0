/*
 * Holds the vector and rectangle operations that are not inline in the header. Normalising a
 * vector that is too short gives zero instead of dividing by almost nothing, and callers can test
 * for that zero as "no direction".
 */
#include "engine/math/vector.h"

#include <algorithm>

Vec2 Vec2::Normalized() const {
    const float length = Length();
    return length > kLeastDirectionLength ? *this / length : Vec2();
}

Vec3 Vec3::Normalized() const {
    const float length = Length();
    return length > kLeastDirectionLength ? *this / length : Vec3();
}

Vec3 Vec3::FromHeading(float degrees) {
    // Heading 0 is forward (z) and 90 is right (x).
    return {std::sin(degrees * kDegToRad), 0, std::cos(degrees * kDegToRad)};
}

// Order matters: Cross(Up, Forward) is Right, and swapping the two negates it.
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}
float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance) {
    const float distance = Distance(from, to);
    // The zero test matters for a negative `maxDistance`, which would otherwise reach the
    // division. A negative value moves away from `to`.
    if (distance == 0 || distance <= maxDistance) return to;
    return from + (to - from) / distance * maxDistance;
}

Vec3 ClampLength(Vec3 v, float maxLength) {
    return v.SquaredLength() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}

// `normal` must have length 1. For example, (1, -1, 0) against (0, 1, 0) has a dot product of -1
// and becomes (1, 1, 0).
Vec3 Reflect(Vec3 direction, Vec3 normal) {
    return direction - normal * (2 * Dot(direction, normal));
}

float AngleBetween(Vec3 a, Vec3 b) {
    const float lengths = a.Length() * b.Length();
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp.
    return std::acos(std::clamp(Dot(a, b) / lengths, -1.f, 1.f)) * kRadToDeg;
}

// The left and bottom edges are inside and the right and top ones are not, so a point on the
// border of two adjoining rectangles belongs to one of them.
bool Rect::Contains(Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Overlaps(const Rect& other) const {
    const Rect shared = Intersection(other);
    return shared.width > 0 && shared.height > 0;
}

Rect Rect::Intersection(const Rect& other) const {
    const Vec2 min{std::max(x, other.x), std::max(y, other.y)};
    const Vec2 max{std::min(Max().x, other.Max().x), std::min(Max().y, other.Max().y)};
    // Rectangles that only touch get past this test: x from 0 to 4 against 4 to 8 gives width 0
    // but keeps the shared height. `Overlaps` therefore requires both sides to be above zero.
    if (max.x < min.x || max.y < min.y) return {min.x, min.y, 0, 0};
    return FromCorners(min, max);
}
