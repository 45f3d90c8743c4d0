/*
 * Implements vector arithmetic, interpolation, transforms by matrix or quaternion, and the look-at
 * matrix. Interpolation and clamping pass through PerAxis, which runs a scalar function of
 * MathHelper once for each component. List transforms go through MapAll, which applies the
 * matching single-vector function to each element; the ranged forms first cut both lists to size
 * in MapRange. Lengths are checked before the first write, so a rejected call leaves the
 * destination as it was.
 */
#include "actions/math/vectors.h"

#include <cmath>
#include <stdexcept>

#include "actions/math/math_helper.h"
#include "actions/math/quaternion.h"
#include "base/format.h"
#include "base/numbers.h"

namespace ZiDadiva {
namespace {

using Source = CCVector3::Source;
using Destination = CCVector3::Destination;

// Two overloads let PerAxis mix vectors and plain numbers: this one picks the component.
float Along(float CCVector3::*axis, CCVector3 v) {
    return v.*axis;
}

// A plain number has no axis, so it goes unchanged to all three calls.
float Along(float CCVector3::*, float amount) {
    return amount;
}

template <class Function, class... Args>
CCVector3 PerAxis(Function function, Args... args) {
    // For Lerp(a, b, 0.5) this calls function(a.X, b.X, 0.5), then the same for Y and Z. Every
    // argument must therefore be a CCVector3 or convert to float.
    return {function(Along(&CCVector3::X, args)...), function(Along(&CCVector3::Y, args)...),
            function(Along(&CCVector3::Z, args)...)};
}

template <class By>
void MapAll(Source source, Destination destination, CCVector3 (*map)(CCVector3, const By&),
            const By& by) {
    // A longer destination is accepted, and its tail is left untouched.
    if (destination.size() < source.size()) {
        throw std::invalid_argument("Destination array length is lesser than source array length");
    }
    // Each element is copied into map before its result is stored, so source and destination may
    // be the same list. If the destination overlaps the source further on, later elements are read
    // after being overwritten.
    for (size_t i = 0; i < source.size(); ++i) destination[i] = map(source[i], by);
}

template <class Span>
Span Slice(Span list, size_t index, size_t length, const char* complaint) {
    // Testing index first keeps the subtraction from wrapping, and index + length is never formed,
    // as it could overflow. With 10 elements, index 8 and length 3 fail, since 3 is more than 2;
    // index 10 with length 0 passes.
    if (index > list.size() || length > list.size() - index) throw std::invalid_argument(complaint);
    return list.subspan(index, length);
}

template <class By>
void MapRange(Source source, size_t sourceIndex, Destination destination, size_t destinationIndex,
              size_t length, CCVector3 (*map)(CCVector3, const By&), const By& by) {
    // Both cuts come before any write. They yield equal lengths, so the check in MapAll then
    // passes.
    source = Slice(source, sourceIndex, length,
                   "Source array length is lesser than sourceIndex + length");
    destination = Slice(destination, destinationIndex, length,
                        "Destination array length is lesser than destinationIndex + length");
    MapAll(source, destination, map, by);
}

}  // namespace

float CCVector3::Length() const {
    return std::sqrt(LengthSquared());
}

int CCVector3::GetHashCode() const {
    // Equal vectors have equal sums, but so do reordered ones: (1, 2, 3) and (3, 2, 1) share a
    // hash.
    return num::ToInt(X + Y + Z);
}

std::string CCVector3::ToString() const {
    return Format("{{X:{0} Y:{1} Z:{2}}}", X, Y, Z);
}

std::string CCVector3::DebugDisplayString() const {
    return Format("{0}  {1}  {2}", X, Y, Z);
}

float CCVector3::Dot(CCVector3 a, CCVector3 b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

CCVector3 CCVector3::Cross(CCVector3 a, CCVector3 b) {
    // The middle term is negated, not turned round, so parallel vectors give it a negative zero.
    return {a.Y * b.Z - a.Z * b.Y, -(a.X * b.Z - a.Z * b.X), a.X * b.Y - a.Y * b.X};
}

CCVector3 CCVector3::Reflect(CCVector3 v, CCVector3 normal) {
    // The normal must have unit length, as it is not scaled here. With normal (0, 1, 0), (1, -1,
    // 0) has a dot of -1 and becomes (1, 1, 0).
    return v - 2 * normal * Dot(v, normal);
}

CCVector3 CCVector3::Lerp(CCVector3 a, CCVector3 b, float amount) {
    return PerAxis(MathHelper::Lerp, a, b, amount);
}

CCVector3 CCVector3::LerpPrecise(CCVector3 a, CCVector3 b, float amount) {
    return PerAxis(MathHelper::LerpPrecise, a, b, amount);
}

CCVector3 CCVector3::SmoothStep(CCVector3 a, CCVector3 b, float amount) {
    return PerAxis(MathHelper::SmoothStep, a, b, amount);
}

CCVector3 CCVector3::Hermite(CCVector3 a, CCVector3 tangentA, CCVector3 b, CCVector3 tangentB,
                             float amount) {
    return PerAxis(MathHelper::Hermite, a, tangentA, b, tangentB, amount);
}

CCVector3 CCVector3::CatmullRom(CCVector3 a, CCVector3 b, CCVector3 c, CCVector3 d, float amount) {
    return PerAxis(MathHelper::CatmullRom, a, b, c, d, amount);
}

CCVector3 CCVector3::Barycentric(CCVector3 a, CCVector3 b, CCVector3 c, float toB, float toC) {
    return PerAxis(MathHelper::Barycentric, a, b, c, toB, toC);
}

CCVector3 CCVector3::Clamp(CCVector3 v, CCVector3 min, CCVector3 max) {
    // Bounds apply to each axis separately, so a reversed pair affects that axis alone.
    return PerAxis(MathHelper::Clamp, v, min, max);
}

CCVector3 CCVector3::Min(CCVector3 a, CCVector3 b) {
    return PerAxis(MathHelper::Min, a, b);
}

CCVector3 CCVector3::Max(CCVector3 a, CCVector3 b) {
    return PerAxis(MathHelper::Max, a, b);
}

CCVector3 CCVector3::Transform(CCVector3 position, const Matrix& matrix) {
    // A position also takes the translation row. The fourth column is not read, so there is no
    // perspective divide.
    return TransformNormal(position, matrix) + CCVector3(matrix.M41, matrix.M42, matrix.M43);
}

CCVector3 CCVector3::Transform(CCVector3 value, const CCQuaternion& rotation) {
    // Not `Cross`: these middle terms are turned round, which keeps the sign of a zero apart.
    const CCQuaternion& q = rotation;
    const CCVector3 v = value;
    // This is twice the cross product of q's vector part and v. Adding W times it, and its own
    // cross product with q, rotates v without building a matrix, provided q has unit length. A
    // quarter turn about Z has Z and W near 0.7071: (1, 0, 0) gives y = 1.4142 and ends at about
    // (0, 1, 0).
    const float x = 2 * (q.Y * v.Z - q.Z * v.Y);
    const float y = 2 * (q.Z * v.X - q.X * v.Z);
    const float z = 2 * (q.X * v.Y - q.Y * v.X);
    return {v.X + x * q.W + (q.Y * z - q.Z * y), v.Y + y * q.W + (q.Z * x - q.X * z),
            v.Z + z * q.W + (q.X * y - q.Y * x)};
}

CCVector3 CCVector3::TransformNormal(CCVector3 normal, const Matrix& m) {
    // A row vector times a matrix means one dot product with each column. The fourth row is left
    // out, so translation has no effect.
    return {Dot(normal, {m.M11, m.M21, m.M31}), Dot(normal, {m.M12, m.M22, m.M32}),
            Dot(normal, {m.M13, m.M23, m.M33})};
}

void CCVector3::Transform(Source source, const Matrix& matrix, Destination destination) {
    // Naming the template argument settles which overload of Transform is passed as the function
    // pointer.
    MapAll<Matrix>(source, destination, Transform, matrix);
}

void CCVector3::Transform(Source source, const CCQuaternion& rotation, Destination destination) {
    MapAll<CCQuaternion>(source, destination, Transform, rotation);
}

void CCVector3::TransformNormal(Source source, const Matrix& matrix, Destination destination) {
    MapAll<Matrix>(source, destination, TransformNormal, matrix);
}

void CCVector3::Transform(Source source, size_t sourceIndex, const Matrix& matrix,
                          Destination destination, size_t destinationIndex, size_t length) {
    MapRange<Matrix>(source, sourceIndex, destination, destinationIndex, length, Transform, matrix);
}

void CCVector3::Transform(Source source, size_t sourceIndex, const CCQuaternion& rotation,
                          Destination destination, size_t destinationIndex, size_t length) {
    MapRange<CCQuaternion>(source, sourceIndex, destination, destinationIndex, length, Transform,
                           rotation);
}

void CCVector3::TransformNormal(Source source, size_t sourceIndex, const Matrix& matrix,
                                Destination destination, size_t destinationIndex, size_t length) {
    MapRange<Matrix>(source, sourceIndex, destination, destinationIndex, length, TransformNormal,
                     matrix);
}

Matrix Matrix::CreateLookAt(CCVector3 cameraPosition, CCVector3 cameraTarget,
                            CCVector3 cameraUpVector) {
    // The z axis points from the target back to the camera, so the view looks along negative Z.
    // Equal positions give a zero vector and hence NaN.
    const CCVector3 z = CCVector3::Normalize(cameraPosition - cameraTarget);
    // An up vector parallel to the view direction makes this cross product zero, and NaN follows.
    const CCVector3 x = CCVector3::Normalize(CCVector3::Cross(cameraUpVector, z));
    // No normalising is needed, because z and x are already perpendicular unit vectors.
    const CCVector3 y = CCVector3::Cross(z, x);
    // Moves the camera to the origin. From (0, 0, 5) looking at the origin, shift(z) is -5, so the
    // target lies 5 units ahead on negative Z.
    const auto shift = [&](CCVector3 axis) { return -CCVector3::Dot(axis, cameraPosition); };
    // The axes fill the columns because vectors multiply from the left as rows.
    return {x.X,      y.X,      z.X,      0,  //
            x.Y,      y.Y,      z.Y,      0,  //
            x.Z,      y.Z,      z.Z,      0,  //
            shift(x), shift(y), shift(z), 1};
}

}  // namespace ZiDadiva
