/*
 * Gives integer counterparts to the float geometry, which convert to it implicitly where a
 * CCPoint, CCSize or CCRect is wanted. Unlike CCRect, a box stores its four edges, so growing it
 * is a matter of minimums and maximums. To gather points, start from Null and call the expanding
 * methods, which end in ExpandToRect.
 */
#pragma once

#include <limits>

#include "actions/math/geometry.h"

/// Points, sizes and boxes in whole numbers. Their arithmetic wraps on overflow.
namespace ZiDadiva {

struct CCAffineTransform;

struct Point {
    static const Point Zero;

    constexpr Point() = default;
    constexpr Point(int x, int y) : X(x), Y(y) {}
    // Explicit, so that a lone number is not taken for a point.
    constexpr explicit Point(int both) : Point(both, both) {}
    // A float holds whole numbers exactly up to 16777216; larger coordinates may be rounded.
    operator CCPoint() const { return CCPoint(ToVector2()); }

    bool operator==(const Point&) const = default;
    Point operator+() const { return *this; }
    // Subtracting from zero brings in the wrapping, so the lowest int stays itself.
    Point operator-() const { return Point() - *this; }
    Point operator+(Point p) const;
    Point operator-(Point p) const;
    Point operator*(Point p) const;
    /// A divisor of zero gives zero.
    Point operator/(Point p) const;

    int DistanceSQ(Point p) const;
    /// Truncated.
    int Distance(Point p) const;
    CCVector2 ToVector2() const { return {static_cast<float>(X), static_cast<float>(Y)}; }
    // Points with equal coordinates all hash to 0, and swapped ones collide.
    int GetHashCode() const { return X ^ Y; }
    std::string ToString() const;
    std::string DebugDisplayString() const;

    int X = 0, Y = 0;
};

using CCPointI = Point;

struct CCSizeI {
    operator CCSize() const { return {static_cast<float>(Width), static_cast<float>(Height)}; }

    int Width = 0, Height = 0;
};

/// Its edges count as inside.
struct CCBoundingBoxI {
    static const CCBoundingBoxI Zero;
    /// Holds nothing, ready to be expanded.
    static const CCBoundingBoxI Null;

    bool operator==(const CCBoundingBoxI&) const = default;
    operator CCRect() const;

    CCSizeI Size() const;
    // Treats the point as a box whose minimum and maximum coincide, which keeps the edge rule the
    // same as in Intersects.
    bool ContainsPoint(int x, int y) const { return Intersects({x, y, x, y}); }
    bool Intersects(const CCBoundingBoxI& box) const;
    /// The box around the transformed corners.
    CCBoundingBoxI Transform(const CCAffineTransform& matrix) const;

    void ExpandToPoint(int x, int y) { ExpandToRect({x, y, x, y}); }
    void ExpandToPoint(Point point) { ExpandToPoint(point.X, point.Y); }
    void ExpandToCircle(int x, int y, int radius);
    void ExpandToCircle(Point point, int radius) { ExpandToCircle(point.X, point.Y, radius); }
    void ExpandToRect(const CCBoundingBoxI& box);
    void SetLerp(const CCBoundingBoxI& a, const CCBoundingBoxI& b, float ratio);

    // The defaults describe a box that holds the point (0, 0), not an empty one.
    int MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

inline constexpr Point Point::Zero;
inline constexpr CCBoundingBoxI CCBoundingBoxI::Zero;
// The edges are reversed at the int limits, so that the first box merged in wins each minimum and
// maximum.
inline constexpr CCBoundingBoxI CCBoundingBoxI::Null{
    std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
    std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};

}  // namespace ZiDadiva
