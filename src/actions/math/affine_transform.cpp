/*
 * Builds, combines and applies planar affine transforms, in which x becomes a * x + c * y + tx and
 * y becomes b * x + d * y + ty. The static functions return a new transform, while the setters
 * rewrite parts of this one. Most of the other overloads, and the translation part of a
 * combination, go through the point version of Transform, so the convention is fixed there.
 */
#include "actions/math/affine_transform.h"

#include <algorithm>

#include "actions/math/math_helper.h"
#include "base/numbers.h"

namespace ZiDadiva {

using CCMathHelper::Cos;
using CCMathHelper::Sin;

// The offset is in the frame of `t`: with a scale of 2 and tx = 5, shifting by 3 gives tx = 11.
CCAffineTransform CCAffineTransform::Translate(const CCAffineTransform& t, float tx, float ty) {
    const CCPoint moved = t.Transform(CCPoint(tx, ty));
    return {t.a, t.b, t.c, t.d, moved.X, moved.Y};
}

CCAffineTransform CCAffineTransform::Rotate(const CCAffineTransform& t, float angle) {
    // The rotation comes first in Concat, so it acts before `t` and leaves the translation of `t`
    // unchanged.
    return Concat({Cos(angle), Sin(angle), -Sin(angle), Cos(angle), 0, 0}, t);
}

CCAffineTransform CCAffineTransform::Scale(const CCAffineTransform& t, float fx, float fy) {
    return {t.a * fx, t.b * fx, t.c * fy, t.d * fy, t.tx, t.ty};
}

// Applies t1 first, then t2. Scaling by 2 and then shifting by 5 takes 1 to 7; the other order
// gives 12.
CCAffineTransform CCAffineTransform::Concat(const CCAffineTransform& t1,
                                            const CCAffineTransform& t2) {
    const CCPoint moved = t2.Transform(CCPoint(t1.tx, t1.ty));
    return {.a = t1.a * t2.a + t1.b * t2.c,
            .b = t1.a * t2.b + t1.b * t2.d,
            .c = t1.c * t2.a + t1.d * t2.c,
            .d = t1.c * t2.b + t1.d * t2.d,
            .tx = moved.X,
            .ty = moved.Y};
}

CCAffineTransform CCAffineTransform::Invert(const CCAffineTransform& t) {
    // Needs a nonzero determinant, so a transform that flattens the plane has no inverse. A scale
    // of 2 with tx = 10 inverts to a scale of 0.5 with tx = -5.
    const float k = 1 / (t.a * t.d - t.b * t.c);
    return {.a = t.d * k,
            .b = -t.b * k,
            .c = -t.c * k,
            .d = t.a * k,
            .tx = k * (t.c * t.ty - t.d * t.tx),
            .ty = k * (t.b * t.tx - t.a * t.ty)};
}

CCAffineTransform CCAffineTransform::Lerp(const CCAffineTransform& m1, const CCAffineTransform& m2,
                                          float t) {
    // Blends the six numbers rather than angle and scale, so shapes shrink midway between two
    // rotations.
    const auto mix = [t](float from, float to) { return MathHelper::Lerp(from, to, t); };
    return {mix(m1.a, m2.a), mix(m1.b, m2.b),   mix(m1.c, m2.c),
            mix(m1.d, m2.d), mix(m1.tx, m2.tx), mix(m1.ty, m2.ty)};
}

CCPoint CCAffineTransform::Transform(CCPoint point) const {
    return {a * point.X + c * point.Y + tx, b * point.X + d * point.Y + ty};
}

void CCAffineTransform::Transform(float& x, float& y) const {
    // The inputs are passed by value, so writing the results over them is harmless.
    Transform(x, y, x, y);
}

void CCAffineTransform::Transform(float x, float y, float& xresult, float& yresult) const {
    const CCPoint moved = Transform(CCPoint(x, y));
    xresult = moved.X;
    yresult = moved.Y;
}

void CCAffineTransform::Transform(int& x, int& y) const {
    const CCPoint moved = Transform(CCPoint(static_cast<float>(x), static_cast<float>(y)));
    x = num::ToInt(moved.X);
    y = num::ToInt(moved.Y);
}

CCSize CCAffineTransform::Transform(CCSize size) const {
    const double width = size.Width, height = size.Height;
    // A size has no position, so the translation is left out.
    return {static_cast<float>(a * width + c * height), static_cast<float>(b * width + d * height)};
}

CCRect CCAffineTransform::Transform(const CCRect& rect) const {
    const CCPoint p = Transform(rect.LowerLeft());
    const CCPoint q = Transform(CCPoint(rect.MaxX(), rect.MinY()));
    const CCPoint r = Transform(CCPoint(rect.MinX(), rect.MaxY()));
    const CCPoint s = Transform(rect.UpperRight());
    // A turned rectangle is no longer upright, so the result is the box around all four corners: a
    // quarter turn makes 4 by 2 into 2 by 4.
    const auto [minX, maxX] = std::minmax({p.X, q.X, r.X, s.X});
    const auto [minY, maxY] = std::minmax({p.Y, q.Y, r.Y, s.Y});
    return {minX, minY, maxX - minX, maxY - minY};
}

void CCAffineTransform::SetTranslation(float x, float y) {
    tx = x;
    ty = y;
}

void CCAffineTransform::SetScaleRotation(float scaleX, float scaleY, float angle) {
    SetXAxis(scaleX, angle);
    SetYAxis(scaleY, angle);
}

void CCAffineTransform::SetRotation(float rotation) {
    // Read before the axes are rewritten, to keep the slant between them: axes at 10 and 30 set to
    // 50 become 50 and 70.
    const float skew = GetRotationY() - GetRotationX();
    SetXAxis(GetScaleX(), rotation);
    SetYAxis(GetScaleY(), skew + rotation);
}

void CCAffineTransform::SetLerp(const CCAffineTransform& m1, const CCAffineTransform& m2, float t) {
    *this = Lerp(m1, m2, t);
}

void CCAffineTransform::SetXAxis(float scale, float angle) {
    a = Cos(angle) * scale;
    b = Sin(angle) * scale;
}

void CCAffineTransform::SetYAxis(float scale, float angle) {
    // The x axis turned a quarter further, matching the matrix in Rotate.
    c = -Sin(angle) * scale;
    d = Cos(angle) * scale;
}

}  // namespace ZiDadiva
