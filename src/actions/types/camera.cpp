/*
 * Recomputes the view matrix lazily: setters only mark it stale, and ViewMatrix returns the old
 * one until Locate runs again.
 */
#include "actions/types/camera.h"

#include "base/format.h"

namespace ZiDadiva {

void CCCamera::Locate() {
    if (dirty) view = Matrix::CreateLookAt(eye, center, up);
    dirty = false;
}

std::string CCCamera::ToString() const {
    return Format("<CCCamera | center = ({0},{1},{2})>", center.X, center.Y, center.Z);
}

void CCCamera::Set(CCVector3& member, CCVector3 value) {
    member = value;
    dirty = true;
}

}  // namespace ZiDadiva
