/*
 * Writes a position or a texture coordinate as labelled text, components in declaration order.
 */
#include "actions/types/vertices.h"

#include "base/format.h"

namespace ZiDadiva {

std::string CCVertex3F::ToString() const {
    return Format("ccVertex3F x:{0}, y:{1}, z:{2}", X, Y, Z);
}

std::string CCTex2F::ToString() const {
    return Format("ccTex2F u:{0}, v:{1}", U, V);
}

}  // namespace ZiDadiva
