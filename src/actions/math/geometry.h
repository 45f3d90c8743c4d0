/*
 * Holds the small float value types that the rest of the math code passes around, mostly with
 * inline arithmetic. CCPoint serves both as a position and as a vector, CCSize as an extent, and
 * CCRect joins one of each. Sizes turn into points for adding and measuring, and a rectangle
 * derives its edges and centre from its origin and size on request, so there is no cached state to
 * keep in step. The constants are declared inside the types and defined at the end.
 */
#pragma once

#include <functional>
#include <string>

#include "actions/math/vectors.h"

/// The action library's plane: points, sizes and rectangles. They compare exactly, angles are
/// radians, and a division by zero gives infinities or NaN.
namespace ZiDadiva {

// CCPoint names both sizes and rectangles' parts before they are defined. References to an
// incomplete type are enough for its inline operators, which leave the reading of a size to
// FromSize in the source file.
struct CCRect;
struct CCSize;

struct CCPoint {
    using ComputationOperationDelegate = std::function<float(float)>;

    static const CCPoint Zero, AnchorMiddle;
    // Anchors are shares of a width and height, with y growing upwards: the lower left is (0, 0)
    // and the upper right (1, 1).
    static const CCPoint AnchorLowerLeft, AnchorUpperLeft, AnchorLowerRight, AnchorUpperRight;
    static const CCPoint AnchorMiddleRight, AnchorMiddleLeft, AnchorMiddleTop, AnchorMiddleBottom;

    constexpr CCPoint() = default;
    constexpr CCPoint(float x, float y) : X(x), Y(y) {}
    // Explicit, like the conversions back, so that vectors and points do not mix unnoticed in
    // overloaded calls.
    constexpr explicit CCPoint(CCVector2 v) : X(v.X), Y(v.Y) {}

    static CCPoint FromSize(const CCSize& size);
    static CCPoint ForAngle(float angle);
    explicit operator CCVector2() const { return {X, Y}; }
    explicit operator CCVector3() const { return {X, Y, 0}; }

    // Results that carry rounding error may differ in the last bit; FuzzyEqual takes a tolerance
    // for those.
    bool operator==(const CCPoint&) const = default;
    CCPoint operator+() const { return *this; }
    CCPoint operator-() const { return {-X, -Y}; }
    CCPoint operator+(CCPoint p) const { return {X + p.X, Y + p.Y}; }
    CCPoint operator-(CCPoint p) const { return {X - p.X, Y - p.Y}; }
    CCPoint operator+(const CCSize& size) const { return *this + FromSize(size); }
    CCPoint operator-(const CCSize& size) const { return *this - FromSize(size); }
    // Multiplies the components one by one, for instance an anchor by an extent. Dot gives the
    // scalar product.
    CCPoint operator*(CCPoint p) const { return {X * p.X, Y * p.Y}; }
    CCPoint operator*(float s) const { return {X * s, Y * s}; }
    CCPoint operator/(float s) const { return {X / s, Y / s}; }

    CCPoint Offset(float dx, float dy) const { return {X + dx, Y + dy}; }
    CCPoint Reverse() const { return -*this; }
    CCPoint InvertY() const { return {X, -Y}; }
    // Saves the square root where lengths are just compared, but grows with the square: (3, 4)
    // gives 25, not 5.
    float LengthSQ() const { return Dot(*this, *this); }
    float LengthSquare() const { return LengthSQ(); }
    CCPoint Sub(CCPoint other) const { return *this - other; }
    float Length() const;
    float DistanceSQ(CCPoint other) const { return (*this - other).LengthSQ(); }
    /// Returns the length it had. One too short to have a direction stays, and gives 0.
    float Normalize();
    int GetHashCode() const;
    std::string ToString() const;

    static bool Equal(CCPoint p1, CCPoint p2) { return p1 == p2; }
    static float Dot(CCPoint u, CCPoint w) { return u.X * w.X + u.Y * w.Y; }
    static float DotProduct(CCPoint u, CCPoint w) { return Dot(u, w); }
    static CCPoint MultiplyComponents(CCPoint a, CCPoint b) { return a * b; }
    // Positive when w lies counter-clockwise from u, negative when clockwise and 0 when they are
    // parallel: (1, 0) and (0, 1) give 1.
    static float CrossProduct(CCPoint u, CCPoint w) { return u.X * w.Y - u.Y * w.X; }
    static float Distance(CCPoint u, CCPoint w) { return (u - w).Length(); }
    // Has no check for length, so p must not be zero: the infinite factor times 0 gives NaN. The
    // member of the same name leaves such a point alone.
    static CCPoint Normalize(CCPoint p) { return p * (1 / p.Length()); }
    static CCPoint Midpoint(CCPoint a, CCPoint b) { return (a + b) * 0.5f; }
    // Does not clamp alpha: from (0, 0) to (10, 0), 1.5 gives (15, 0).
    static CCPoint Lerp(CCPoint a, CCPoint b, float alpha) { return b * alpha + a * (1 - alpha); }
    // Dividing by the squared length of w means that w need not be a unit vector: (3, 4) onto (2,
    // 0) gives 2 * (6 / 4), so (3, 0). A zero w gives NaN.
    static CCPoint Project(CCPoint u, CCPoint w) { return w * (Dot(u, w) / Dot(w, w)); }
    static CCPoint Perp(CCPoint p) { return {-p.Y, p.X}; }
    static CCPoint PerpendicularCounterClockwise(CCPoint v) { return Perp(v); }
    static CCPoint PerpendicularClockwise(CCPoint v) { return {v.Y, -v.X}; }
    static CCPoint ComputationOperation(CCPoint p, const ComputationOperationDelegate& operation);
    static bool FuzzyEqual(CCPoint a, CCPoint b, float variance);
    /// The bounds may come in either order.
    static float Clamp(float value, float min_inclusive, float max_inclusive);
    static CCPoint Clamp(CCPoint p, CCPoint from, CCPoint to);

    static float ToAngle(CCPoint v);
    /// From `a` to `b`, counter-clockwise.
    static float AngleSigned(CCPoint a, CCPoint b);
    static CCPoint RotateByAngle(CCPoint v, CCPoint pivot, float angle);
    /// Multiplies as complex numbers, by `w` or by its conjugate.
    static CCPoint Rotate(CCPoint u, CCPoint w);
    // Undoes Rotate exactly, apart from rounding, just for a w of length 1. Otherwise the pair
    // scales by the squared length, so a w of length 2 leaves the point 4 times as long.
    static CCPoint Unrotate(CCPoint u, CCPoint w) { return Rotate(u, w.InvertY()); }

    /// Whether the lines a-b and c-d meet; `s` and `t` say how far along each. Lines that lie on
    /// each other meet at 0.
    static bool LineIntersect(CCPoint a, CCPoint b, CCPoint c, CCPoint d, float& s, float& t);
    static bool SegmentIntersect(CCPoint a, CCPoint b, CCPoint c, CCPoint d);
    /// `Zero` when the lines do not meet.
    static CCPoint IntersectPoint(CCPoint a, CCPoint b, CCPoint c, CCPoint d);

    float X = 0, Y = 0;
};

struct CCSize {
    static const CCSize Zero;

    constexpr CCSize() = default;
    constexpr CCSize(float width, float height) : Width(width), Height(height) {}
    constexpr explicit CCSize(CCPoint p) : Width(p.X), Height(p.Y) {}

    bool operator==(const CCSize&) const = default;
    CCSize operator+(CCSize other) const { return {Width + other.Width, Height + other.Height}; }
    // Grows both sides by the same amount, unlike the overload that adds two sizes.
    CCSize operator+(float s) const { return {Width + s, Height + s}; }
    CCSize operator-(float s) const { return {Width - s, Height - s}; }
    CCSize operator*(float s) const { return {Width * s, Height * s}; }
    CCSize operator/(float s) const { return {Width / s, Height / s}; }

    static bool Equal(CCSize size1, CCSize size2) { return size1 == size2; }
    // Caps both sides from above; there is no lower bound, so negative sides pass through.
    CCSize Clamp(CCSize max) const;
    float Diagonal() const { return CCPoint::FromSize(*this).Length(); }
    CCSize Inverted() const { return {Height, Width}; }
    CCPoint Center() const { return {Width * 0.5f, Height * 0.5f}; }
    // Defined in the source file because CCRect is still incomplete here.
    CCRect AsRect() const;
    int GetHashCode() const;
    std::string ToString() const;

    float Width = 0, Height = 0;
};

/// Its edges count as inside. A negative size is left as it is.
struct CCRect {
    static const CCRect Zero;

    constexpr CCRect() = default;
    constexpr CCRect(float x, float y, float width, float height)
        : Origin(x, y), Size(width, height) {}
    // Leaves the origin at (0, 0).
    constexpr explicit CCRect(CCSize size) : Size(size) {}

    bool operator==(const CCRect&) const = default;

    float MinX() const { return Origin.X; }
    float MidX() const { return Center().X; }
    // Derived from the size, so a negative width puts this edge below MinX, and ContainsPoint then
    // holds for no point.
    float MaxX() const { return Origin.X + Size.Width; }
    float MinY() const { return Origin.Y; }
    float MidY() const { return Center().Y; }
    float MaxY() const { return Origin.Y + Size.Height; }
    CCPoint Center() const { return Origin + Size.Center(); }
    CCPoint UpperRight() const { return Origin + Size; }
    CCPoint LowerLeft() const { return Origin; }
    // Swaps width and height but keeps the origin, so the centre moves unless the sides are equal.
    CCRect InvertedSize() const { return {Origin.X, Origin.Y, Size.Height, Size.Width}; }

    static bool Equal(const CCRect& rect1, const CCRect& rect2) { return rect1 == rect2; }
    CCRect Union(const CCRect& rect) const;
    /// `Zero` when they do not touch.
    CCRect Intersection(const CCRect& rect) const;
    bool IntersectsRect(const CCRect& rect) const;
    static bool IntersetsRect(const CCRect& rectA, const CCRect& rectB) {
        return rectA.IntersectsRect(rectB);
    }
    bool ContainsPoint(CCPoint point) const;
    bool ContainsPoint(float x, float y) const { return ContainsPoint({x, y}); }
    /// First replaces any NaN in `point` with 0.
    static bool ContainsPoint(const CCRect& rect, CCPoint& point);
    int GetHashCode() const;
    std::string ToString() const;

    // The corner with the smallest coordinates, as long as the size is not negative.
    CCPoint Origin;
    CCSize Size;
};

namespace CCMacros {

constexpr CCPoint CCPointMake(float x, float y) {
    return {x, y};
}
constexpr CCSize CCSizeMake(float width, float height) {
    return {width, height};
}
constexpr CCRect CCRectMake(float x, float y, float width, float height) {
    return {x, y, width, height};
}

}  // namespace CCMacros

// A type is incomplete within its own body, so its constexpr constants can be defined just after
// it. Being inline, they can sit in a header that several sources include.
inline constexpr CCPoint CCPoint::Zero{0, 0}, CCPoint::AnchorMiddle{0.5f, 0.5f};
inline constexpr CCPoint CCPoint::AnchorLowerLeft{0, 0}, CCPoint::AnchorUpperLeft{0, 1};
inline constexpr CCPoint CCPoint::AnchorLowerRight{1, 0}, CCPoint::AnchorUpperRight{1, 1};
inline constexpr CCPoint CCPoint::AnchorMiddleRight{1, 0.5f}, CCPoint::AnchorMiddleLeft{0, 0.5f};
inline constexpr CCPoint CCPoint::AnchorMiddleTop{0.5f, 1}, CCPoint::AnchorMiddleBottom{0.5f, 0};
inline constexpr CCSize CCSize::Zero;
inline constexpr CCRect CCRect::Zero;

}  // namespace ZiDadiva
