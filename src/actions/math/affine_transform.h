#pragma once

#include "actions/math/geometry.h"

namespace ZiDadiva {

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty). Angles are radians.
struct CCAffineTransform {
    static const CCAffineTransform Identity;

    // Each of these three applies its change before `t`.
    static CCAffineTransform Translate(const CCAffineTransform& t, float tx, float ty);
    static CCAffineTransform Rotate(const CCAffineTransform& t, float angle);
    static CCAffineTransform Scale(const CCAffineTransform& t, float fx, float fy);
    /// First `t1`, then `t2`.
    static CCAffineTransform Concat(const CCAffineTransform& t1, const CCAffineTransform& t2);
    /// A singular transform gives infinities or NaN.
    static CCAffineTransform Invert(const CCAffineTransform& t);
    static CCAffineTransform Lerp(const CCAffineTransform& m1, const CCAffineTransform& m2,
                                  float t);

    bool operator==(const CCAffineTransform&) const = default;

    static CCPoint Transform(CCPoint point, const CCAffineTransform& t) {
        return t.Transform(point);
    }
    static CCSize Transform(CCSize size, const CCAffineTransform& t) { return t.Transform(size); }
    static CCRect Transform(const CCRect& rect, const CCAffineTransform& anAffineTransform) {
        return anAffineTransform.Transform(rect);
    }
    static bool Equal(const CCAffineTransform& t1, const CCAffineTransform& t2) { return t1 == t2; }

    CCPoint Transform(CCPoint point) const;
    /// In place.
    void Transform(float& x, float& y) const;
    void Transform(float x, float y, float& xresult, float& yresult) const;
    /// In place, truncating toward zero.
    void Transform(int& x, int& y) const;
    /// Without the translation.
    CCSize Transform(CCSize size) const;
    /// The upright rectangle around the transformed corners.
    CCRect Transform(const CCRect& rect) const;

    float GetScaleX() const { return CCPoint(a, b).Length(); }
    float GetScaleY() const { return CCPoint(d, c).Length(); }
    float GetRotationX() const { return CCPoint::ToAngle({a, b}); }
    float GetRotationY() const { return CCPoint::ToAngle({d, -c}); }
    float GetRotation() const { return GetRotationX(); }

    void Concat(const CCAffineTransform& next) { *this = Concat(*this, next); }
    void ConcatTranslation(float x, float y) { SetTranslation(tx + x, ty + y); }
    void ConcatScale(float xScale, float yScale) { *this = Scale(*this, xScale, yScale); }
    float TranslationX() const { return tx; }
    float TranslationY() const { return ty; }
    void SetTranslationX(float x) { tx = x; }
    void SetTranslationY(float y) { ty = y; }
    void SetTranslation(float x, float y);
    void SetScaleRotation(float scaleX, float scaleY, float angle);
    void SetScale(float scaleX, float scaleY) { SetScaleRotation(scaleX, scaleY, GetRotation()); }
    void SetScaleX(float scaleX) { SetXAxis(scaleX, GetRotationX()); }
    void SetScaleY(float scaleY) { SetYAxis(scaleY, GetRotationY()); }
    /// Keeps both scales and the skew between the axes.
    void SetRotation(float rotation);
    void SetLerp(const CCAffineTransform& m1, const CCAffineTransform& m2, float t);

    float a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;

private:
    void SetXAxis(float scale, float angle);
    void SetYAxis(float scale, float angle);
};

inline constexpr CCAffineTransform CCAffineTransform::Identity{1, 0, 0, 1, 0, 0};

}  // namespace ZiDadiva
