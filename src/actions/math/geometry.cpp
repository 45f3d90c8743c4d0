/*
 * Carries out the parts of the plane geometry that need square roots, trigonometry, hashing or
 * text. Angle work goes through unit vectors multiplied as complex numbers, and the intersection
 * tests for segments and points both rest on LineIntersect. Rectangle results are worked out as
 * edges and turned back into an origin and a size by Between.
 */
#include "actions/math/geometry.h"

#include <algorithm>
#include <cmath>

#include "actions/math/hash.h"
#include "actions/math/math_helper.h"
#include "base/format.h"

namespace ZiDadiva {
namespace {

// Expects ordered edges; a maximum below its minimum comes out as a negative size.
CCRect Between(float minX, float minY, float maxX, float maxY) {
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

CCPoint CCPoint::FromSize(const CCSize& size) {
    return {size.Width, size.Height};
}

CCPoint CCPoint::ForAngle(float angle) {
    return {CCMathHelper::Cos(angle), CCMathHelper::Sin(angle)};
}

float CCPoint::Length() const {
    return std::sqrt(LengthSQ());
}

float CCPoint::Normalize() {
    const float length = Length();
    // The static Normalize divides by the length, so a zero vector would turn into NaN without
    // this exit.
    if (length < CCMacros::kFloatEpsilon) return 0;
    *this = Normalize(*this);
    return length;
}

int CCPoint::GetHashCode() const {
    // The hash is a sum, so points with swapped coordinates, such as (1, 2) and (2, 1), collide.
    return HashOf({X, Y});
}

std::string CCPoint::ToString() const {
    return Format("CCPoint : (x={0}, y={1})", X, Y);
}

CCPoint CCPoint::ComputationOperation(CCPoint p, const ComputationOperationDelegate& operation) {
    return {operation(p.X), operation(p.Y)};
}

bool CCPoint::FuzzyEqual(CCPoint a, CCPoint b, float variance) {
    // Tests the axes separately, so the accepted region is a square around the point, edges
    // included, and not a circle.
    return a.X - variance <= b.X && b.X <= a.X + variance && a.Y - variance <= b.Y &&
           b.Y <= a.Y + variance;
}

float CCPoint::Clamp(float value, float min_inclusive, float max_inclusive) {
    if (min_inclusive > max_inclusive) std::swap(min_inclusive, max_inclusive);
    return value < min_inclusive ? min_inclusive : MathHelper::Min(value, max_inclusive);
}

CCPoint CCPoint::Clamp(CCPoint p, CCPoint from, CCPoint to) {
    return {Clamp(p.X, from.X, to.X), Clamp(p.Y, from.Y, to.Y)};
}

float CCPoint::ToAngle(CCPoint v) {
    return CCMathHelper::Atan2(v.Y, v.X);
}

float CCPoint::AngleSigned(CCPoint a, CCPoint b) {
    // Unrotating b by a leaves the turn between them, here on unit vectors: a = (1, 0) and b = (0,
    // 1) give (0, 1), a quarter turn.
    const float angle = ToAngle(Unrotate(Normalize(b), Normalize(a)));
    return std::abs(angle) < CCMacros::kFloatEpsilon ? 0 : angle;
}

CCPoint CCPoint::RotateByAngle(CCPoint v, CCPoint pivot, float angle) {
    return pivot + Rotate(v - pivot, ForAngle(angle));
}

CCPoint CCPoint::Rotate(CCPoint u, CCPoint w) {
    return {u.X * w.X - u.Y * w.Y, u.X * w.Y + u.Y * w.X};
}

bool CCPoint::LineIntersect(CCPoint a, CCPoint b, CCPoint c, CCPoint d, float& s, float& t) {
    if (a == b || c == d) return false;
    // For a = (0, 0), b = (2, 0), c = (1, -1), d = (1, 1) both products are 2 and the denominator
    // is 4, so s and t are 0.5 and the lines meet at (1, 0).
    s = CrossProduct(d - c, a - c);
    t = CrossProduct(b - a, a - c);
    const float denominator = CrossProduct(b - a, d - c);
    // Parallel lines. A zero product means that one line's start lies on the other line. When this
    // gives false, s and t hold undivided products and are no positions.
    if (denominator == 0) return s == 0 || t == 0;
    s /= denominator;
    t /= denominator;
    return true;
}

bool CCPoint::SegmentIntersect(CCPoint a, CCPoint b, CCPoint c, CCPoint d) {
    float s = 0, t = 0;
    return LineIntersect(a, b, c, d, s, t) && s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

CCPoint CCPoint::IntersectPoint(CCPoint a, CCPoint b, CCPoint c, CCPoint d) {
    float s = 0, t = 0;
    return LineIntersect(a, b, c, d, s, t) ? a + (b - a) * s : Zero;
}

CCSize CCSize::Clamp(CCSize max) const {
    return {std::min(Width, max.Width), std::min(Height, max.Height)};
}

CCRect CCSize::AsRect() const {
    return CCRect(*this);
}

int CCSize::GetHashCode() const {
    return HashOf({Width, Height});
}

std::string CCSize::ToString() const {
    return Format("{0} x {1}", Width, Height);
}

CCRect CCRect::Union(const CCRect& rect) const {
    // An empty rectangle still counts by its position, so a union with Zero stretches to the
    // origin.
    return Between(std::min(MinX(), rect.MinX()), std::min(MinY(), rect.MinY()),
                   std::max(MaxX(), rect.MaxX()), std::max(MaxY(), rect.MaxY()));
}

CCRect CCRect::Intersection(const CCRect& rect) const {
    // Keeps separated rectangles from giving a negative size. Those that share just an edge pass,
    // and give a width or height of 0.
    if (!IntersectsRect(rect)) return Zero;
    return Between(std::max(MinX(), rect.MinX()), std::max(MinY(), rect.MinY()),
                   std::min(MaxX(), rect.MaxX()), std::min(MaxY(), rect.MaxY()));
}

bool CCRect::IntersectsRect(const CCRect& rect) const {
    return !(MaxX() < rect.MinX() || rect.MaxX() < MinX() || MaxY() < rect.MinY() ||
             rect.MaxY() < MinY());
}

bool CCRect::ContainsPoint(CCPoint point) const {
    return point.X >= MinX() && point.X <= MaxX() && point.Y >= MinY() && point.Y <= MaxY();
}

bool CCRect::ContainsPoint(const CCRect& rect, CCPoint& point) {
    // Comparisons with NaN are false, so such a point would otherwise lie outside. The caller's
    // point is changed.
    if (std::isnan(point.X)) point.X = 0;
    if (std::isnan(point.Y)) point.Y = 0;
    return rect.ContainsPoint(point);
}

int CCRect::GetHashCode() const {
    return HashOf({Origin.X, Origin.Y, Size.Width, Size.Height});
}

std::string CCRect::ToString() const {
    return Format("CCRect : (x={0}, y={1}, width={2}, height={3})", Origin.X, Origin.Y, Size.Width,
                  Size.Height);
}

}  // namespace ZiDadiva
