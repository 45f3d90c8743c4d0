#pragma once

/// Blend factors, as the graphics library numbers them and as a device names them. The names of
/// `CCOGLES` are macros in the graphics headers, so never include both.
namespace ZiDadiva {

enum class Blend {
    One,
    Zero,
    SourceColor,
    InverseSourceColor,
    SourceAlpha,
    InverseSourceAlpha,
    DestinationColor,
    InverseDestinationColor,
    DestinationAlpha,
    InverseDestinationAlpha,
    BlendFactor,
    InverseBlendFactor,
    SourceAlphaSaturation,
};

namespace CCOGLES {

enum DepthTest {
    GL_NEVER = 512,
    GL_LESS,
    GL_EQUAL,
    GL_LEQUAL,
    GL_GREATER,
    GL_NOTEQUAL,
    GL_GEQUAL,
    GL_ALWAYS,
};

enum Factor {
    GL_ZERO = 0,
    GL_ONE,
    GL_SRC_COLOR = 768,
    GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA,
    GL_DST_COLOR,
    GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA_SATURATE,
};

/// `Blend::One` for a number it does not know.
Blend GetDeviceBlend(int glBlend);

}  // namespace CCOGLES

struct CCBlendFunc {
    static const CCBlendFunc AlphaBlend, Additive, NonPremultiplied, Opaque;

    bool operator==(const CCBlendFunc&) const = default;

    int Source = 0, Destination = 0;
};

}  // namespace ZiDadiva
