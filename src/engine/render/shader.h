#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "engine/math/vector.h"
#include "engine/scene/asset.h"

/// The ways the device can colour a surface.
enum class ShaderProgram { Unlit, Gray, Toon, Blur, Scroll, Glow };

/// Draw queues. Up to kLastOpaque a surface hides what is behind it and is drawn first.
namespace render_queue {
constexpr int kOpaque = 2000;
constexpr int kLastOpaque = 2500;
constexpr int kTransparent = 3000;
}  // namespace render_queue

/// A named look. All read "_MainTex" and "_Color"; the table in shader.cpp lists the rest.
///
///   "Toon"               lit and outlined, for models
///   "Custom/Rim001"      "Toon" with a glow of "_RimColor" at strength "_RimPower"
///   "Custom/DeadShader"  "Toon", darkened
///   "Unlit"              opaque and flat
///   "Sprite"             blended; the default of everything two-dimensional
///   "Glow"               "Sprite" of the glow and blob shapes, worked out at each pixel instead
///                        of read from the shapes' texture; a sprite renderer's default for them
///   "Additive"           adds its light
///   "Gray"               "Sprite" without colour
///   "Unlit/ScrollPanel"  a sheet that rolls up by "_Progress"
///   "Custom/ScreenGray", "NBMobileBlur"  filters for `graphics::Blit`
class Shader final : public Asset {
public:
    /// A number is kept in x.
    struct Property {
        std::string_view name;
        Vec4 initial;
    };

    struct Traits {
        std::string_view name;
        ShaderProgram program;
        int queue;
        std::span<const Property> properties;
        bool additive = false;
        bool rimGlow = false;
    };

    explicit Shader(const Traits& traits);

    /// Empty when there is no such shader.
    static Ptr<Shader> Find(std::string_view name);
    static std::vector<Ptr<Shader>> All();

    /// Null unless the shader reads that number, colour or vector.
    const Property* FindProperty(std::string_view name) const;

    const Traits traits;
};
