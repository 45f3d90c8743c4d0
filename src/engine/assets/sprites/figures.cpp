/*
 * Builds shapes as functions that tell how far a point lies from an edge, so a painter can ask
 * about one point at a time. Plain shapes compute the distance from their dimensions or points,
 * while a picture needs a distance field, which is made at the first question and then kept. Every
 * builder also gives the box that its shape fills. Hollowing wraps the distance function of
 * another figure and can follow any of the builders.
 */
#include "engine/assets/sprites/figures.h"

#include <algorithm>
#include <cmath>

#include <memory>
#include <optional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/assets/sprites/raster.h"

namespace figures {
namespace {

using glm::vec2;

// Also the start for squared distances, so a path without a segment ends up sqrt(1e9), about
// 31623, away.
constexpr float kFar = 1e9f;

float SquaredDistanceToSegment(vec2 point, vec2 from, vec2 to) {
    const vec2 along = to - from;
    const vec2 offset = point - from;
    const float span = glm::dot(along, along);
    // The clamp keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
    // has share 1.3, cut to 1, and a squared distance of 9 + 16 = 25. A segment without length
    // counts as its first point.
    const float share = span > 0 ? std::clamp(glm::dot(offset, along) / span, 0.0f, 1.0f) : 0;
    const vec2 apart = offset - along * share;
    return glm::dot(apart, apart);
}

float DistanceToPath(vec2 point, const std::vector<vec2>& path) {
    float nearest = kFar;
    for (size_t i = 1; i < path.size(); ++i) {
        nearest = std::min(nearest, SquaredDistanceToSegment(point, path[i - 1], path[i]));
    }
    return std::sqrt(nearest);
}

// Counts the edges that a ray towards positive x crosses; an odd count means inside. The last
// point must repeat the first, or the closing edge is missed.
bool Encloses(const std::vector<vec2>& closedPath, vec2 point) {
    bool inside = false;
    for (size_t i = 1; i < closedPath.size(); ++i) {
        const vec2 a = closedPath[i - 1];
        const vec2 b = closedPath[i];
        // Taking one end as strictly above and the other as not counts a corner at the point's own
        // height once, and skips level edges, which would divide by zero below.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x)) {
            inside = !inside;
        }
    }
    return inside;
}

Figure Around(const std::vector<vec2>& points, float margin) {
    Figure figure{vec2(kFar), vec2(-kFar)};
    for (const vec2 point : points) {
        figure.min = glm::min(figure.min, point - margin);
        figure.max = glm::max(figure.max, point + margin);
    }
    return figure;
}

/// The signed distance of every pixel of a picture, and of a margin around it, from the edge of
/// what is opaque.
class DistanceField {
public:
    explicit DistanceField(const Raster& picture)
        : width(picture.Width() + 2 * kMargin),
          height(picture.Height() + 2 * kMargin),
          distances(static_cast<size_t>(width) * height, kFar) {
        std::vector<float> alpha(distances.size());
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                alpha[(y + kMargin) * width + x + kMargin] = picture.At(x, y).a;
            }
        }
        // Leaves squared distances without a sign; the loop after it takes the roots and makes
        // them negative where alpha is above one half.
        Spread(EdgePoints(alpha));
        for (size_t i = 0; i < distances.size(); ++i) {
            distances[i] = std::copysign(std::sqrt(distances[i]), 0.5f - alpha[i]);
        }
    }

    /// `at` is in the picture's pixels.
    float Sample(vec2 at) const {
        // The middle of the picture's first pixel, (0.5, 0.5), becomes (16, 16), its index in the
        // field with the margin.
        const vec2 wanted = at + (kMargin - 0.5f);
        // Stops short of the last row and column, as the blend also reads the next ones: at a
        // width of 40, x is at most 38.999 and reads columns 38 and 39. What the clamp cut off is
        // added to the distance at the end.
        const vec2 within = glm::clamp(wanted, vec2(0), vec2(width, height) - 1.001f);
        const vec2 share = glm::fract(within);
        const float* top =
            &distances[static_cast<int>(within.y) * width + static_cast<int>(within.x)];
        const float* bottom = top + width;
        return glm::mix(glm::mix(top[0], top[1], share.x), glm::mix(bottom[0], bottom[1], share.x),
                        share.y) +
               glm::distance(wanted, within);
    }

private:
    static constexpr int kMargin = 16;

    /// For each pixel at the edge, where exactly the alpha passes one half.
    std::vector<vec2> EdgePoints(const std::vector<float>& alpha) const {
        std::vector<vec2> points(alpha.size(), vec2(kFar));
        for (int y = 1; y < height - 1; ++y) {
            for (int x = 1; x < width - 1; ++x) {
                const int i = y * width + x;
                for (const auto& [right, down] : {std::pair(1, 0), std::pair(0, 1)}) {
                    const float next = alpha[i + down * width + right];
                    if ((alpha[i] < 0.5f) == (next < 0.5f)) continue;
                    // Alphas of 0.2 and 0.8 give 0.3 / 0.6, a point halfway between the two
                    // pixels. The divisor can't be zero, since just one of them is below one half.
                    const float share = (0.5f - alpha[i]) / (next - alpha[i]);
                    points[i] = vec2(x, y) + vec2(right, down) * share;
                }
            }
        }
        return points;
    }

    /// Hands each pixel's nearest edge point on to its neighbours, down the picture and back up.
    void Spread(std::vector<vec2> nearest) {
        const auto visit = [&](int x, int y, int step) {
            const int i = y * width + x;
            // Offset 0 measures the pixel's own edge point. With step 1 the others are the left
            // neighbour and the three above; with step -1, the right one and the three below, so
            // each pass reads pixels it has already visited.
            for (const int other : {0, 1, width - 1, width, width + 1}) {
                const int from = i - other * step;
                // At the sides an offset can wrap into another row. That does no harm, because the
                // distance is measured to the edge point itself and not added up from steps.
                if (from < 0 || from >= width * height) continue;
                const float right = nearest[from].x - static_cast<float>(x);
                const float down = nearest[from].y - static_cast<float>(y);
                if (const float squared = right * right + down * down; squared < distances[i]) {
                    distances[i] = squared;
                    nearest[i] = nearest[from];
                }
            }
        };
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) visit(x, y, 1);
        }
        for (int y = height - 1; y >= 0; --y) {
            for (int x = width - 1; x >= 0; --x) visit(x, y, -1);
        }
    }

    // The constructor sizes `distances` from `width` and `height`, so they must stay declared
    // before it.
    int width;
    int height;
    std::vector<float> distances;
};

}  // namespace

Figure RoundedBox(vec2 size, glm::vec4 radii) {
    const vec2 half = size / 2.0f;
    // A radius beyond half the shorter side would make opposite corners overlap.
    radii = glm::min(radii, std::min(half.x, half.y));
    return {-half, half, [=](vec2 p) {
                const float radius =
                    p.y > 0 ? (p.x < 0 ? radii.x : radii.y) : (p.x > 0 ? radii.z : radii.w);
                // Measured from the centre of the corner's arc. In a box of 100 by 40 with radius
                // 10, the corner (50, 20) gives (10, 10) and so 14.14 - 10 = 4.14 outside; the
                // middle gives max(-40, -10) - 10 = -20.
                const float x = std::abs(p.x) - half.x + radius;
                const float y = std::abs(p.y) - half.y + radius;
                return (x > 0 && y > 0 ? std::sqrt(x * x + y * y) : std::max(x, y)) - radius;
            }};
}

Figure Ellipse(vec2 size) {
    const vec2 half = size / 2.0f;
    return {-half, half, [=](vec2 p) {
                // Exact for a circle, and close to it near the edge of any ellipse.
                const float reach = glm::length(p / half);
                const float slope = glm::length(p / (half * half));
                // For a circle of radius r and a point d from its middle this is (d / r) * (d / r
                // - 1) / (d / r²) = d - r. In the very middle the slope is zero, and the shorter
                // half axis serves instead.
                return slope > 0 ? reach * (reach - 1) / slope : -std::min(half.x, half.y);
            }};
}

// Needs at least one point, as the first is repeated to close the path. A single point becomes a
// disc with `rounding` as its radius.
Figure Polygon(std::vector<vec2> points, float rounding) {
    Figure figure = Around(points, rounding);
    points.push_back(points.front());
    figure.distance = [points = std::move(points), rounding](vec2 p) {
        return DistanceToPath(p, points) * (Encloses(points, p) ? -1.0f : 1.0f) - rounding;
    };
    return figure;
}

Figure Line(std::vector<vec2> points, float width) {
    Figure figure = Around(points, width / 2);
    figure.distance = [points = std::move(points), width](vec2 p) {
        return DistanceToPath(p, points) - width / 2;
    };
    return figure;
}

Figure Cutout(Raster picture, vec2 size) {
    struct Shared {
        Raster picture;
        std::optional<DistanceField> field;  // costly, and only effects need it
    };
    const vec2 middle = vec2(picture.Width(), picture.Height()) / 2.0f;
    // Pixels to a unit, with y turned over: a picture of 200 by 100 shown at 100 by 50 gives (2,
    // -2), so the point (-50, 25) is the pixel corner (0, 0).
    const vec2 toPixels = vec2(2, -2) * middle / size;
    // Both functions, and all copies of them, share this one picture and field.
    const auto shared = std::make_shared<Shared>(Shared{std::move(picture)});
    return {-size / 2.0f, size / 2.0f,
            [=](vec2 p) {
                // Nothing locks this, so the first call must end before other threads ask for a
                // distance; SpriteLayer::PaintOn sees to that by painting one row first.
                if (!shared->field) shared->field.emplace(shared->picture);
                return shared->field->Sample(middle + p * toPixels) / toPixels.x;
            },
            [=](vec2 p) { return shared->picture.Sample(middle + p * toPixels); }};
}

// With a width of 4, a distance of -1 stays -1, -4 becomes 0 and -10 becomes 6, outside again. The
// result has no colours of its own, even if `figure` had.
Figure Hollowed(Figure figure, float width) {
    return {figure.min, figure.max, [whole = std::move(figure.distance), width](vec2 p) {
                return std::abs(whole(p) + width / 2) - width / 2;
            }};
}

}  // namespace figures
