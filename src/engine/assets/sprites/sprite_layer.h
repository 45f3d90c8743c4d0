#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/assets/sprites/figures.h"

/// One figure of a sprite with all its effects. Lengths are design units; colours are straight.
struct SpriteLayer {
    /// A colour, or an even gradient across the figure's box.
    struct Paint {
        std::vector<glm::vec4> stops;
        glm::vec2 direction{0, -1};
        bool radial = false;
    };

    /// A copy of the figure's edge, moved, widened and blurred.
    struct Halo {
        Paint paint;
        glm::vec2 offset{0};
        float spread = 0;
        float blur = 0;
    };

    enum class Blend {
        Over,
        Inside,  // only where something is painted already
        Erase,
    };
    friend constexpr auto EnumNames(Blend) { return std::array{"over", "inside", "erase"}; }

    Figure figure;
    /// Without it a figure shows its own colours, if it has any.
    std::optional<Paint> fill;
    std::vector<Halo> behind;  // shadows, glows and outlines, the lowest first
    std::vector<Halo> within;  // strokes, and shading along the edge
    float gloss = 0;           // strength of a highlight over the upper half
    float glossInset = 0;
    float softness = 0;
    float grayness = 0;
    glm::vec4 tint{1};
    Blend blend = Blend::Over;

    /// `toPixels` maps the figure onto the picture, whose y runs down. Offsets ignore its turn, so
    /// that shadows all fall one way.
    void PaintOn(Raster& picture, const glm::mat3& toPixels) const;
};
