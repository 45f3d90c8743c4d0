/*
 * Does the whole-number geometry with wrapping helpers in place of plain operators, whose signed
 * overflow is undefined. Box operations come down to comparing and merging edges: circles and
 * transformed corners are turned into boxes or points and merged by ExpandToRect.
 */
#include "actions/math/integer_geometry.h"

#include <algorithm>
#include <cmath>

#include "actions/math/affine_transform.h"
#include "actions/math/math_helper.h"
#include "base/format.h"
#include "base/numbers.h"

namespace ZiDadiva {

Point Point::operator+(Point p) const {
    return {num::WrapAdd(X, p.X), num::WrapAdd(Y, p.Y)};
}

Point Point::operator-(Point p) const {
    return {num::WrapSub(X, p.X), num::WrapSub(Y, p.Y)};
}

Point Point::operator*(Point p) const {
    return {num::WrapMul(X, p.X), num::WrapMul(Y, p.Y)};
}

Point Point::operator/(Point p) const {
    // The axes are guarded separately: (6, 5) / (2, 0) gives (3, 0).
    return {p.X == 0 ? 0 : num::Divide(X, p.X), p.Y == 0 ? 0 : num::Divide(Y, p.Y)};
}

int Point::DistanceSQ(Point p) const {
    const Point squares = (*this - p) * (*this - p);
    return num::WrapAdd(squares.X, squares.Y);
}

int Point::Distance(Point p) const {
    // From (0, 0) to (3, 3) the square is 18 and the root about 4.24, so the result is 4.
    return num::ToInt(std::sqrt(DistanceSQ(p)));
}

std::string Point::ToString() const {
    return Format("{{X:{0} Y:{1}}}", X, Y);
}

std::string Point::DebugDisplayString() const {
    return Format("{0}  {1}", X, Y);
}

CCBoundingBoxI::operator CCRect() const {
    // The size is subtracted in integers before it becomes float, so large edges close together
    // keep their exact difference.
    CCRect rect{CCSize(Size())};
    rect.Origin = Point(MinX, MinY);
    return rect;
}

CCSizeI CCBoundingBoxI::Size() const {
    return {num::WrapSub(MaxX, MinX), num::WrapSub(MaxY, MinY)};
}

bool CCBoundingBoxI::Intersects(const CCBoundingBoxI& box) const {
    return MaxX >= box.MinX && box.MaxX >= MinX && MaxY >= box.MinY && box.MaxY >= MinY;
}

CCBoundingBoxI CCBoundingBoxI::Transform(const CCAffineTransform& matrix) const {
    // Starting from Null lets the first corner set all four edges; starting from Zero would pull
    // the origin into the result.
    CCBoundingBoxI around = Null;
    // A rotation can make any corner the extreme one. With x' = -y and y' = x, the box 0, 0, 2, 1
    // becomes -1, 0, 0, 2. The loop variable is a copy, since Transform overwrites it.
    for (Point corner : {Point(MinX, MinY), {MaxX, MinY}, {MinX, MaxY}, {MaxX, MaxY}}) {
        matrix.Transform(corner.X, corner.Y);
        around.ExpandToPoint(corner.X, corner.Y);
    }
    return around;
}

void CCBoundingBoxI::ExpandToCircle(int x, int y, int radius) {
    // Takes the square around the circle: centre (5, 5) and radius 2 merge in 3, 3, 7, 7.
    const Point low = Point(x, y) - Point(radius);
    const Point high = Point(x, y) + Point(radius);
    ExpandToRect({low.X, low.Y, high.X, high.Y});
}

void CCBoundingBoxI::ExpandToRect(const CCBoundingBoxI& box) {
    *this = {std::min(MinX, box.MinX), std::min(MinY, box.MinY), std::max(MaxX, box.MaxX),
             std::max(MaxY, box.MaxY)};
}

void CCBoundingBoxI::SetLerp(const CCBoundingBoxI& a, const CCBoundingBoxI& b, float ratio) {
    using CCMathHelper::Lerp;
    *this = {Lerp(a.MinX, b.MinX, ratio), Lerp(a.MinY, b.MinY, ratio), Lerp(a.MaxX, b.MaxX, ratio),
             Lerp(a.MaxY, b.MaxY, ratio)};
}

}  // namespace ZiDadiva
