/*
 * Defines common pairs of source and destination factors, and translates the graphics library's
 * factor numbers into device blend factors.
 */
#include "actions/types/blend.h"

namespace ZiDadiva {

using namespace CCOGLES;

// Suits colours already multiplied by their alpha, as the source is added at full strength.
const CCBlendFunc CCBlendFunc::AlphaBlend{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
const CCBlendFunc CCBlendFunc::Additive{GL_SRC_ALPHA, GL_ONE};
// Scales the source by its own alpha: at 0.25 the result is a quarter source and three quarters
// destination.
const CCBlendFunc CCBlendFunc::NonPremultiplied{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
const CCBlendFunc CCBlendFunc::Opaque{GL_ONE, GL_ZERO};

Blend CCOGLES::GetDeviceBlend(int glBlend) {
    switch (glBlend) {
        case GL_ZERO: return Blend::Zero;
        case GL_SRC_COLOR: return Blend::SourceColor;
        case GL_ONE_MINUS_SRC_COLOR: return Blend::InverseSourceColor;
        case GL_SRC_ALPHA: return Blend::SourceAlpha;
        case GL_ONE_MINUS_SRC_ALPHA: return Blend::InverseSourceAlpha;
        case GL_DST_ALPHA: return Blend::DestinationAlpha;
        case GL_ONE_MINUS_DST_ALPHA: return Blend::InverseDestinationAlpha;
        case GL_DST_COLOR: return Blend::DestinationColor;
        case GL_ONE_MINUS_DST_COLOR: return Blend::InverseDestinationColor;
        case GL_SRC_ALPHA_SATURATE: return Blend::SourceAlphaSaturation;
        // `GL_ONE` has no case of its own and is answered here too.
        default: return Blend::One;
    }
}

}  // namespace ZiDadiva
