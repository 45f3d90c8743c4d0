#pragma once

#include <limits>

#include "actions/math/vectors.h"
#include "base/object.h"

namespace ZiDadiva {

/// The eye that the camera actions move. It draws nothing; it only keeps a view matrix.
class CCCamera : public Object {
public:
    static constexpr float GetZEye() { return std::numeric_limits<float>::epsilon(); }

    /// Looks from just in front of the origin at it, up the y axis, with no view computed yet.
    void Init() { *this = CCCamera(); }
    void Restore() { Init(); }
    /// Works out the view matrix, if anything moved since the last time.
    void Locate();
    const Matrix& ViewMatrix() const { return view; }

    bool Dirty() const { return dirty; }
    void SetDirty(bool value) { dirty = value; }
    CCVector3 GetEyeXyz() const { return eye; }
    CCVector3 GetCenterXyz() const { return center; }
    CCVector3 GetUpXyz() const { return up; }
    void SetEyeXyz(float x, float y, float z) { Set(eye, {x, y, z}); }
    void SetCenterXyz(float x, float y, float z) { Set(center, {x, y, z}); }
    void SetUpXyz(float x, float y, float z) { Set(up, {x, y, z}); }

    std::string ToString() const;

private:
    void Set(CCVector3& member, CCVector3 value);

    bool dirty = false;
    CCVector3 center;
    CCVector3 eye{0, 0, GetZEye()};
    CCVector3 up = CCVector3::Up();
    Matrix view;
};

}  // namespace ZiDadiva
