/*
 * Paints one layer onto a picture by finding the pixels that its figure can touch and working out
 * a colour for each. A pixel is taken back into the figure's space, where its distance from the
 * edge decides how much of the body and of each halo it shows. The colours are stacked
 * premultiplied and then blended with what the picture already holds. Large layers are split among
 * threads, which share the brush read-only and write to separate rows.
 */
#include "engine/assets/sprites/sprite_layer.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/assets/sprites/raster.h"

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// The weights add up to 1, so white and grey keep their brightness.
constexpr vec3 kLuminance(0.3f, 0.59f, 0.11f);

/// A layer is painted on up to this many threads, each with at least this many pixels.
constexpr int kMostBands = 8;
constexpr int kLeastBandPixels = 4096;

vec4 Premultiplied(vec4 color) {
    return {vec3(color) * color.a, color.a};
}

// Both colours must be premultiplied, as the sum does not weigh `top` by its alpha.
vec4 Over(vec4 top, vec4 bottom) {
    return top + bottom * (1 - top.a);
}

/// `top` laid on `bottom` without changing what that covers.
vec4 Atop(vec4 top, vec4 bottom) {
    return top * bottom.a + bottom * (1 - top.a);
}

/// Works out a layer's colour at points of its figure's own space.
class Brush {
public:
    // `toPixels` must be invertible, and the layer must outlive the brush, which keeps references
    // to it. At 2 pixels to a unit the inverse has a determinant of 0.25, so a pixel is 0.5 units
    // wide. `turnOffset` takes the scale out again and keeps the turn, so a shadow falls the same
    // way on the picture however the figure is turned.
    Brush(const SpriteLayer& layer, const glm::mat3& toPixels)
        : layer(layer),
          figure(layer.figure),
          toFigure(glm::inverse(toPixels)),
          pixel(std::sqrt(std::abs(glm::determinant(glm::mat2(toFigure))))),
          turnOffset(glm::mat2(toFigure) * glm::mat2(1, 0, 0, -1) / pixel) {}

    /// How far the layer shows beyond its figure's box.
    float Reach() const {
        // Halos within are left out, since they show only where the body does. An offset of (3, 4)
        // with a spread of 2 and a blur of 6 reaches 5 + 2 + 6 = 13 units, plus a pixel for the
        // smoothed edge.
        float reach = layer.softness;
        for (const SpriteLayer::Halo& halo : layer.behind) {
            reach = std::max(reach, glm::length(halo.offset) + halo.spread + halo.blur);
        }
        return reach + pixel;
    }

    vec4 ColorOfPixel(int x, int y) const {
        const vec2 at(toFigure * vec3(vec2(x, y) + 0.5f, 1));
        // A figure with its own colours and no soft edge or halos takes its cover from its alpha,
        // which spares a cutout from building its distance field.
        const bool needsDistance =
            !figure.color || !layer.behind.empty() || !layer.within.empty() || layer.softness > 0;
        const float distance = needsDistance ? figure.distance(at) : 0;
        vec4 color = Body(at, distance);
        // Going backwards puts each halo under those already laid, so the first in the list lies
        // lowest. An opaque colour ends the loop, as nothing below it would show.
        for (auto halo = layer.behind.rbegin(); halo != layer.behind.rend() && color.a < 1;
             ++halo) {
            const float cover = Cover(Distance(*halo, at, distance) - halo->spread, halo->blur);
            if (cover > 0) color = Over(color, PaintAt(halo->paint, at) * cover);
        }
        return color * layer.tint.a;
    }

private:
    // Without blur the edge is one pixel wide: at distance 0 the cover is 0.5, and half a pixel
    // further in it is 1. With blur it fades smoothly over that length on both sides of the edge.
    float Cover(float distance, float blur) const {
        if (blur <= 0) return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
        return 1 - glm::smoothstep(-blur - pixel / 2, blur + pixel / 2, distance);
    }

    float Distance(const SpriteLayer::Halo& halo, vec2 at, float unmoved) const {
        // Moving the halo one way equals asking about the point moved the other way.
        return halo.offset == vec2(0) ? unmoved : figure.distance(at - turnOffset * halo.offset);
    }

    /// From -1 to 1 across the figure's box.
    vec2 InBox(vec2 at) const {
        return (at - figure.min) / (figure.max - figure.min) * 2.0f - 1.0f;
    }

    vec4 PaintAt(const SpriteLayer::Paint& paint, vec2 at) const {
        // Besides being quicker, this guards the code below: with one stop, `last - 1` would wrap
        // around. There must be at least one stop.
        if (paint.stops.size() == 1) return Premultiplied(paint.stops.front());
        const float share =
            paint.radial ? glm::length(InBox(at)) : (glm::dot(InBox(at), paint.direction) + 1) / 2;
        const size_t last = paint.stops.size() - 1;
        const float place = std::clamp(share, 0.0f, 1.0f) * static_cast<float>(last);
        // With 3 stops, a share of 0.75 gives place 1.5, halfway from stop 1 to stop 2. A share of
        // 1 gives place 2, but stop is held at 1 so that the next one exists.
        const size_t stop = std::min(static_cast<size_t>(place), last - 1);
        return glm::mix(Premultiplied(paint.stops[stop]), Premultiplied(paint.stops[stop + 1]),
                        place - static_cast<float>(stop));
    }

    vec4 Body(vec2 at, float distance) const {
        const vec4 own = figure.color ? figure.color(at) : vec4(0);
        const bool ownEdge = figure.color && layer.softness <= 0;
        const float cover = ownEdge ? own.a : Cover(distance, layer.softness);
        if (cover <= 0) return vec4(0);

        vec4 color(0);
        if (layer.fill) {
            color = PaintAt(*layer.fill, at);
        } else if (own.a > 0) {
            // Takes out the alpha that the figure's colour already carries, because the cover is
            // multiplied in at the end and would otherwise count twice.
            color = own / own.a;
        }
        const vec3 gray(glm::dot(vec3(color), kLuminance));
        color = vec4(glm::mix(vec3(color), gray, layer.grayness) * vec3(layer.tint), color.a);
        if (layer.gloss > 0) color = Over(vec4(Gloss(at, distance)), color);
        for (const SpriteLayer::Halo& halo : layer.within) {
            // The reverse of cover, strongest at the edge: with a spread of 3 and no blur, it is
            // full at distance -1 and gone by -10 when pixels are small.
            const float rim = 1 - Cover(Distance(halo, at, distance) + halo.spread, halo.blur);
            if (rim > 0) color = Over(PaintAt(halo.paint, at) * rim, color);
        }
        return color * cover;
    }

    float Gloss(vec2 at, float distance) const {
        constexpr float kStrengthAtMiddle = 0.35f;
        const float belowMiddle = (figure.min.y + figure.max.y) / 2 - at.y;
        // The larger of two distances is the overlap of two shapes, here the figure shrunk by the
        // inset and everything above its middle. Strength rises from 0.35 at the middle to 1 at
        // the top.
        return layer.gloss * Cover(std::max(distance + layer.glossInset, belowMiddle), 0) *
               glm::mix(kStrengthAtMiddle, 1.0f, InBox(at).y);
    }

    // The members below are initialised in this order, and `pixel` and `turnOffset` are computed
    // from those before them.
    const SpriteLayer& layer;
    const Figure& figure;
    glm::mat3 toFigure;
    float pixel;  // its width in the figure's units
    glm::mat2 turnOffset;
};

}  // namespace

void SpriteLayer::PaintOn(Raster& picture, const glm::mat3& toPixels) const {
    const Brush brush(*this, toPixels);
    const vec2 low = figure.min - brush.Reach();
    const vec2 high = figure.max + brush.Reach();
    const vec2 size(picture.Width(), picture.Height());
    vec2 first = size;
    vec2 last(0);
    // All four corners are needed, because a turned box can have its extremes at any of them. The
    // clamp makes a layer that lies off the picture come out empty.
    for (const vec2 corner : {low, high, vec2(low.x, high.y), vec2(high.x, low.y)}) {
        const vec2 at = glm::clamp(vec2(toPixels * vec3(corner, 1)), vec2(0), size);
        first = glm::min(first, at);
        last = glm::max(last, glm::ceil(at));
    }

    const int top = static_cast<int>(first.y);
    const int bottom = static_cast<int>(last.y);
    const int left = static_cast<int>(first.x);
    const int right = static_cast<int>(last.x);
    if (bottom <= top || right <= left) return;
    const auto paintRows = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            for (int x = left; x < right; ++x) {
                const vec4 color = brush.ColorOfPixel(x, y);
                vec4& below = picture.At(x, y);
                // Inside leaves the alpha below as it was, and Erase uses only the layer's alpha,
                // not its colour.
                switch (blend) {
                    case Blend::Over: below = Over(color, below); break;
                    case Blend::Inside: below = Atop(color, below); break;
                    case Blend::Erase: below *= 1 - color.a; break;
                }
            }
        }
    };
    // Each pixel stands alone, so a large layer is shared out in bands of rows. The first row is
    // painted here, which also lets a figure make what it keeps for later before the bands begin.
    paintRows(top, top + 1);
    const int rows = bottom - top - 1;
    // `hardware_concurrency` may return 0, which leads to painting everything on this thread, as
    // does a layer with too few pixels.
    const int bands = std::min({static_cast<int>(std::thread::hardware_concurrency()), kMostBands,
                                rows * (right - left) / kLeastBandPixels});
    if (bands < 2) {
        paintRows(top + 1, bottom);
        return;
    }
    std::vector<std::jthread> helpers;
    for (int band = 1; band < bands; ++band) {
        // Each band ends where the next begins: 99 rows in 4 bands split at 24, 49 and 74, so no
        // row is missed or painted twice.
        helpers.emplace_back(paintRows, top + 1 + rows * band / bands,
                             top + 1 + rows * (band + 1) / bands);
    }
    // This thread takes the first band. The helpers join when the vector is destroyed, before the
    // brush and the lambda's other references go away.
    paintRows(top + 1, top + 1 + rows / bands);
}
