#pragma once

#include <string>

#include "engine/render/draw_list.h"

namespace gl {

/// Where the shaders expect their inputs.
enum Attribute {
    kPosition,
    kUv,
    kColor,
    kNormal,
    kTraits,          // bone, glow, 1 on the outline's hull
    kFirstInstance,   // each Vec4 of a MeshInstance, in order
    kGrow = kNormal,  // stream vertices have no normal
};

/// One of the programs that the sources below can be compiled to.
struct Variant {
    ShaderProgram program = ShaderProgram::Unlit;
    bool mesh = false;
    bool skinned = false;
    bool textured = false;
    bool distance = false;  // the texture is a distance field
    bool cutout = false;    // transparent pixels leave the stencil alone
    bool hull = false;      // the outline alone, which ignores the light
    bool rim = false;       // the model glows at its edge
    bool faceted = false;   // lit at its corners, since the light is the same all over each face
    bool ball = false;      // a mesh's lone sphere, worked out at each pixel of a square

    auto operator<=>(const Variant&) const = default;
};

std::string VertexSource(const Variant& variant);
std::string FragmentSource(const Variant& variant);

}  // namespace gl
