/*
 * Declares vectors of two, three and four floats and the 4x4 matrix that transforms the
 * three-float one. Small arithmetic is inline and builds on the operators, so the named forms such
 * as Add and Divide give the same results as the symbols. Operations return new values, apart from
 * the in-place Normalize and the list transforms, which write into a span supplied by the caller.
 * Those spans own nothing, so the caller's storage must outlive the call.
 */
#pragma once

#include <span>
#include <string>

/// The action library's vectors. They are rows that multiply a matrix from the left, in a
/// right-handed frame, and they compare exactly: do not mix them with the engine's.
namespace ZiDadiva {

// Declaring the names is enough here, since CCVector3 only takes them by reference. The quaternion
// header includes this one, so including it back would form a circle.
struct CCQuaternion;
struct Matrix;

struct CCVector2 {
    // Exact comparison makes 0 equal to -0, while a NaN component makes a vector unequal even to
    // itself.
    bool operator==(const CCVector2&) const = default;

    float X = 0, Y = 0;
};

// Carries the four components of a CCQuaternion, which converts to it with ToVector4 and back
// through an explicit constructor.
struct CCVector4 {
    bool operator==(const CCVector4&) const = default;

    float X = 0, Y = 0, Z = 0, W = 0;
};

struct CCVector3 {
    using Source = std::span<const CCVector3>;
    using Destination = std::span<CCVector3>;

    constexpr CCVector3() = default;
    constexpr CCVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}
    // Being explicit, this keeps a lone float from turning into a vector unnoticed.
    constexpr explicit CCVector3(float all) : CCVector3(all, all, all) {}

    static constexpr CCVector3 Zero() { return {}; }
    static constexpr CCVector3 One() { return {1, 1, 1}; }
    static constexpr CCVector3 AxisX() { return {1, 0, 0}; }
    static constexpr CCVector3 AxisY() { return {0, 1, 0}; }
    static constexpr CCVector3 AxisZ() { return {0, 0, 1}; }
    static constexpr CCVector3 Up() { return AxisY(); }
    static constexpr CCVector3 Down() { return {0, -1, 0}; }
    static constexpr CCVector3 Right() { return AxisX(); }
    static constexpr CCVector3 Left() { return {-1, 0, 0}; }
    // In this right-handed frame forward is negative Z, matching the view direction of
    // CreateLookAt.
    static constexpr CCVector3 Forward() { return {0, 0, -1}; }
    static constexpr CCVector3 Backward() { return AxisZ(); }

    bool operator==(const CCVector3&) const = default;
    CCVector3 operator-() const { return {-X, -Y, -Z}; }
    CCVector3 operator+(CCVector3 v) const { return {X + v.X, Y + v.Y, Z + v.Z}; }
    CCVector3 operator-(CCVector3 v) const { return {X - v.X, Y - v.Y, Z - v.Z}; }
    // Multiplies component by component; use Dot or Cross for the geometric products.
    CCVector3 operator*(CCVector3 v) const { return {X * v.X, Y * v.Y, Z * v.Z}; }
    // A zero component in the divisor gives infinity or NaN on that axis alone.
    CCVector3 operator/(CCVector3 v) const { return {X / v.X, Y / v.Y, Z / v.Z}; }
    CCVector3 operator*(float s) const { return {X * s, Y * s, Z * s}; }
    // Multiplying by one reciprocal can differ in the last bit from dividing each component, which
    // matters to the exact comparison. With s zero, zero components become NaN and the others
    // infinite.
    CCVector3 operator/(float s) const { return *this * (1 / s); }
    friend CCVector3 operator*(float s, CCVector3 v) { return v * s; }

    float Length() const;
    // Avoids the square root, so it suits comparing lengths: (3, 4, 0) gives 25.
    float LengthSquared() const { return Dot(*this, *this); }
    /// Zero gives NaN.
    void Normalize() { *this = Normalize(*this); }
    int GetHashCode() const;
    std::string ToString() const;
    std::string DebugDisplayString() const;

    static CCVector3 Add(CCVector3 a, CCVector3 b) { return a + b; }
    static CCVector3 Subtract(CCVector3 a, CCVector3 b) { return a - b; }
    static CCVector3 Multiply(CCVector3 a, CCVector3 b) { return a * b; }
    static CCVector3 Multiply(CCVector3 v, float s) { return v * s; }
    static CCVector3 Divide(CCVector3 a, CCVector3 b) { return a / b; }
    static CCVector3 Divide(CCVector3 v, float s) { return v / s; }
    static CCVector3 Negate(CCVector3 v) { return -v; }
    static float Dot(CCVector3 a, CCVector3 b);
    // The order matters, as swapping the arguments reverses the result. AxisX with AxisY gives
    // AxisZ.
    static CCVector3 Cross(CCVector3 a, CCVector3 b);
    static float Distance(CCVector3 a, CCVector3 b) { return (a - b).Length(); }
    static float DistanceSquared(CCVector3 a, CCVector3 b) { return (a - b).LengthSquared(); }
    static CCVector3 Normalize(CCVector3 v) { return v / v.Length(); }
    static CCVector3 Reflect(CCVector3 v, CCVector3 normal);

    // The functions of `MathHelper`, axis by axis.
    static CCVector3 Lerp(CCVector3 a, CCVector3 b, float amount);
    static CCVector3 LerpPrecise(CCVector3 a, CCVector3 b, float amount);
    static CCVector3 SmoothStep(CCVector3 a, CCVector3 b, float amount);
    // Each tangent follows its own point. The curve runs from a at 0 to b at 1.
    static CCVector3 Hermite(CCVector3 a, CCVector3 tangentA, CCVector3 b, CCVector3 tangentB,
                             float amount);
    // The curve runs from b at 0 to c at 1; a and d only bend it.
    static CCVector3 CatmullRom(CCVector3 a, CCVector3 b, CCVector3 c, CCVector3 d, float amount);
    // What remains, 1 - toB - toC, is the weight of a.
    static CCVector3 Barycentric(CCVector3 a, CCVector3 b, CCVector3 c, float toB, float toC);
    static CCVector3 Clamp(CCVector3 v, CCVector3 min, CCVector3 max);
    static CCVector3 Min(CCVector3 a, CCVector3 b);
    static CCVector3 Max(CCVector3 a, CCVector3 b);

    static CCVector3 Transform(CCVector3 position, const Matrix& matrix);
    // Expects a unit quaternion; other lengths distort the result.
    static CCVector3 Transform(CCVector3 value, const CCQuaternion& rotation);
    // Ignores the translation row, so it suits directions rather than positions.
    static CCVector3 TransformNormal(CCVector3 normal, const Matrix& matrix);

    // Over lists. One that is too short throws `std::invalid_argument` before anything is written.
    static void Transform(Source source, const Matrix& matrix, Destination destination);
    static void Transform(Source source, const CCQuaternion& rotation, Destination destination);
    static void TransformNormal(Source source, const Matrix& matrix, Destination destination);
    // Reads length elements from sourceIndex on and writes them from destinationIndex on. Elements
    // outside that stretch keep their values.
    static void Transform(Source source, size_t sourceIndex, const Matrix& matrix,
                          Destination destination, size_t destinationIndex, size_t length);
    static void Transform(Source source, size_t sourceIndex, const CCQuaternion& rotation,
                          Destination destination, size_t destinationIndex, size_t length);
    static void TransformNormal(Source source, size_t sourceIndex, const Matrix& matrix,
                                Destination destination, size_t destinationIndex, size_t length);

    float X = 0, Y = 0, Z = 0;
};

/// The translation is in the fourth row. It starts as the identity.
struct Matrix {
    // Builds a view matrix that takes world positions into the camera's frame.
    static Matrix CreateLookAt(CCVector3 cameraPosition, CCVector3 cameraTarget,
                               CCVector3 cameraUpVector);

    bool operator==(const Matrix&) const = default;

    // The first digit is the row and the second the column, so M41, M42 and M43 hold the
    // translation.
    float M11 = 1, M12 = 0, M13 = 0, M14 = 0;
    float M21 = 0, M22 = 1, M23 = 0, M24 = 0;
    float M31 = 0, M32 = 0, M33 = 1, M34 = 0;
    float M41 = 0, M42 = 0, M43 = 0, M44 = 1;
};

}  // namespace ZiDadiva
