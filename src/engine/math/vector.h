/*
 * Supplies the vector and rectangle values that the rotation, matrix and collision code compute
 * with. They are plain values that start at zero, and their arithmetic returns new ones without
 * checking for zero divisors or overflow. `Vec2` and `Vec3` compare with a tolerance, while `Vec4`
 * and `Rect` compare exactly. Short operations are inline here, and the longer ones are in the
 * source file.
 */
#pragma once

#include <cmath>

constexpr float kPi = 3.14159265358979f;
// The standard trigonometric functions work in radians while the functions here take and return
// degrees, so angles are multiplied by these on the way in and out.
constexpr float kDegToRad = kPi / 180;
constexpr float kRadToDeg = 180 / kPi;

/// Vectors nearer than this, squared, are equal.
constexpr float kEqualSquaredDistance = 1e-10f;
/// Shorter vectors normalise to zero.
constexpr float kLeastDirectionLength = 1e-5f;

/// A point or a direction on the screen or in the interface: x right, y up.
struct Vec2 {
    constexpr Vec2() = default;
    // Takes any mix of number types, so that Vec2{1, 2.5} compiles without a narrowing error.
    // Large integers and doubles are rounded to float.
    template <class X, class Y>
    constexpr Vec2(X x, Y y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vec2 operator-(Vec2 v) const { return {x - v.x, y - v.y}; }
    // Multiplies component by component, as for a scale per axis; `Dot` gives the scalar product.
    constexpr Vec2 operator*(Vec2 v) const { return {x * v.x, y * v.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Dividing by zero gives infinities or NaN, so callers check the divisor first, as
    // `Normalized` does.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 v) { return *this = *this + v; }
    constexpr Vec2& operator-=(Vec2 v) { return *this = *this - v; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr Vec2& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
    // The limit is on the squared distance, so points less than 0.00001 apart are equal. This is
    // not transitive: a can equal b and b equal c while a differs from c. That makes it unfit for
    // hash keys or for sorting out duplicates.
    bool operator==(Vec2 v) const { return (*this - v).SquaredLength() < kEqualSquaredDistance; }
    // There is no range check: any index other than 0 gives y.
    float& operator[](int axis) { return axis == 0 ? x : y; }
    float operator[](int axis) const { return axis == 0 ? x : y; }

    // Enough for comparing lengths without a square root, provided that the limit is squared too,
    // as in `ClampLength`.
    constexpr float SquaredLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SquaredLength()); }
    Vec2 Normalized() const;

    float x = 0, y = 0;
};

/// A point or a direction in the world: x right, y up, z forward.
struct Vec3 {
    constexpr Vec3() = default;
    template <class X, class Y, class Z>
    constexpr Vec3(X x, Y y, Z z)
        : x(static_cast<float>(x)), y(static_cast<float>(y)), z(static_cast<float>(z)) {}
    // Explicit, so that a screen position does not silently become a world one. The vector's y
    // stays y, so this does not undo `XZ`: (1, 2, 3).XZ() is (1, 3), which comes back as (1, 3,
    // 0).
    constexpr explicit Vec3(Vec2 v, float z = 0) : x(v.x), y(v.y), z(z) {}

    static constexpr Vec3 Zero() { return {}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    /// (sin, 0, cos) of a heading in degrees.
    static Vec3 FromHeading(float degrees);

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator+(Vec3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3 operator-(Vec3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec3 operator*(Vec3 v) const { return {x * v.x, y * v.y, z * v.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 v) { return *this = *this + v; }
    constexpr Vec3& operator-=(Vec3 v) { return *this = *this - v; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr Vec3& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
    bool operator==(Vec3 v) const { return (*this - v).SquaredLength() < kEqualSquaredDistance; }
    // Lets code loop over the axes, as the box test in the broad phase does. Any index other than
    // 0 or 1 gives z.
    float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr float SquaredLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SquaredLength()); }
    Vec3 Normalized() const;

    constexpr Vec2 XY() const { return {x, y}; }
    // The ground plane seen as two dimensions: the world's z lands in the result's y.
    constexpr Vec2 XZ() const { return {x, z}; }
    constexpr Vec3 WithX(float value) const { return {value, y, z}; }
    constexpr Vec3 WithY(float value) const { return {x, value, z}; }
    constexpr Vec3 WithZ(float value) const { return {x, y, value}; }

    float x = 0, y = 0, z = 0;
};

struct Vec4 {
    // Exact, unlike the comparison of the shorter vectors, so a rounding difference in one
    // component makes two values unequal.
    bool operator==(const Vec4&) const = default;

    float x = 0, y = 0, z = 0, w = 0;
};

constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// For unit vectors this is the cosine of the angle between them: 1 along each other, 0 at right
// angles, -1 when opposed.
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b);
float Distance(Vec2 a, Vec2 b);
float Distance(Vec3 a, Vec3 b);
/// `t` is clamped to [0, 1].
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
// Does not overshoot: from 0 to 10 along x with a limit of 3 it gives 3, and with a limit of 12 it
// gives 10.
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance);
Vec3 ClampLength(Vec3 v, float maxLength);
Vec3 Reflect(Vec3 direction, Vec3 normal);
/// In degrees, from 0 to 180; 0 when either is zero.
float AngleBetween(Vec3 a, Vec3 b);

/// An upright rectangle, from its bottom left corner.
struct Rect {
    // The corners are not sorted. Swapped ones give a negative size, and such a rectangle contains
    // no point.
    static Rect FromCorners(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    bool operator==(const Rect&) const = default;

    Vec2 Min() const { return {x, y}; }
    // The corner just outside the rectangle, since `Contains` leaves out the right and top edges.
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 point) const;
    bool Overlaps(const Rect& other) const;
    /// Of size zero when they do not overlap.
    Rect Intersection(const Rect& other) const;

    // The order matters, because rectangles are built by position from braces. The default has no
    // size, so it contains no point and overlaps nothing.
    float x = 0, y = 0, width = 0, height = 0;
};
