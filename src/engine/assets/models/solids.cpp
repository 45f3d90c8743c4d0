/*
 * Builds most solids as a stack of rings that `Loft` stitches together. Turned shapes start as a
 * profile of (radius, y) points, which `Turned` makes into circles; boxes, extrusions and tubes
 * lay out their own rings. Builders of round shapes also record in `stray` how far the flat faces
 * fall short of the true curve, and later scaling must carry that along. `Shade` then places a
 * solid and gives it normals, and `Kernel::Of` takes the surface that results.
 */
#include "engine/assets/models/solids.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vector_relational.hpp>

namespace solids {
namespace {

using glm::vec2;
using glm::vec3;
using Ring = std::vector<vec3>;

constexpr float kHalfTurn = std::numbers::pi_v<float>;
constexpr float kQuarterTurn = kHalfTurn / 2;
constexpr float kTiny = 1e-6f;

float Share(size_t step, size_t steps) {
    return static_cast<float>(step) / static_cast<float>(steps);
}

vec2 OnCircle(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

// Positive when `b` lies counter-clockwise of `a`, which the outline code uses to tell left turns
// from right ones.
float Cross(vec2 a, vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Stitches each ring to the next; a ring of one point is a pole. Rings that rise along y must run
/// from +z towards +x.
Solid Loft(const std::vector<Ring>& rings, bool closed = false) {
    Solid solid;
    std::vector<size_t> starts;
    for (const Ring& ring : rings) {
        starts.push_back(solid.points.size());
        solid.points.insert(solid.points.end(), ring.begin(), ring.end());
    }
    // The index wraps round its ring, so the last side meets the first, and in a ring of one point
    // any index gives the pole.
    const auto point = [&](size_t ring, size_t index) {
        return static_cast<uint32_t>(starts[ring] + index % rings[ring].size());
    };
    // Adding 1 on the left avoids `size() - 1`, which would wrap round for an empty list. Four
    // rings make three bands, or four when closed, the last leading back to ring 0.
    for (size_t low = 0; low + (closed ? 0 : 1) < rings.size(); ++low) {
        const size_t high = (low + 1) % rings.size();
        for (size_t i = 0; i < std::max(rings[low].size(), rings[high].size()); ++i) {
            // Each side of a band is two triangles. The one with two corners on a pole would have
            // no area, so it is left out; between two poles nothing is added. Builders may
            // therefore put a pole next to a point already on the axis.
            if (rings[low].size() > 1) {
                solid.triangles.push_back({point(low, i), point(low, i + 1), point(high, i)});
            }
            if (rings[high].size() > 1) {
                solid.triangles.push_back({point(low, i + 1), point(high, i + 1), point(high, i)});
            }
        }
    }
    return solid;
}

Ring Circle(vec3 centre, vec3 front, vec3 right, float radius, int sides) {
    // Too small a circle becomes a single point, which `Loft` treats as a pole.
    if (radius < kTiny) {
        return {centre};
    }
    Ring ring;
    for (int i = 0; i < sides; ++i) {
        // Half a step on, so that a face and not an edge looks forward.
        const vec2 at = OnCircle(2 * kHalfTurn * Share(2 * i + 1, 2 * sides)) * radius;
        ring.push_back(centre + front * at.x + right * at.y);
    }
    return ring;
}

std::vector<Ring> Turned(std::span<const vec2> profile, int sides) {
    std::vector<Ring> rings;
    for (const vec2 point : profile) {
        // Going from +z to +x gives the order that `Loft` needs for rings that rise along y.
        rings.push_back(Circle({0, point.y, 0}, {0, 0, 1}, {1, 0, 0}, point.x, sides));
    }
    return rings;
}

void AddArc(std::vector<vec2>& points, vec2 centre, float radius, float from, float to, int steps) {
    // With no radius the angles and `steps` are not used, so `steps` may be 0 here. Otherwise both
    // ends are included, which makes `steps + 1` points.
    if (radius < kTiny) {
        points.push_back(centre);
        return;
    }
    for (int i = 0; i <= steps; ++i) {
        points.push_back(centre + OnCircle(std::lerp(from, to, Share(i, steps))) * radius);
    }
}

/// The side of something `height` tall with rounded edges, as (reach past the core, y) points.
std::vector<vec2> RoundedSide(float height, float rounding, int steps) {
    std::vector<vec2> side;
    // Half the height of the straight part. A height of 2 with a rounding of 0.5 gives 0.5: the
    // lower arc runs from (0, -1) to (0.5, -0.5) and the upper from (0.5, 0.5) to (0, 1).
    const float core = height / 2 - rounding;
    AddArc(side, {0, -core}, rounding, -kQuarterTurn, 0, steps);
    // With no straight part the lower arc ends where the upper begins, so one of the two points
    // goes. A side without rounding has a single point here and keeps it.
    if (core < kTiny && side.size() > 1) {
        side.pop_back();
    }
    AddArc(side, {0, core}, rounding, 0, kQuarterTurn, steps);
    return side;
}

// A quarter of the sides, rounded to the nearest: 12 gives 3, 13 gives 3 and 14 gives 4.
int QuarterSteps(int sides) {
    return (sides + 2) / 4;
}

/// How far within a surface `radius` round the middle of a flat face lies that spans `across` of
/// its curve one way and `along` the other, which is 0 where it is curved only one way.
float Stray(float radius, float across, float along = 0) {
    // The middle of a chord lies cos(half its angle) of the radius from the centre. For radius 1
    // and 8 sides, `across` is 45 degrees and the result is 1 - cos(22.5°), about 0.076.
    return radius * (1 - std::cos(across / 2) * std::cos(along / 2));
}

/// Of a shape turned in `sides` steps whose profile is rounded in quarter turns of
/// `QuarterSteps(sides)` steps, at most `radius` round either way.
float TurnedStray(float radius, int sides) {
    // With 8 sides both steps are 45 degrees, so a radius of 1 gives about 0.146, nearly twice the
    // value for a curve one way.
    return Stray(radius, 2 * kHalfTurn / static_cast<float>(sides),
                 kQuarterTurn / static_cast<float>(QuarterSteps(sides)));
}

// `sphereRadius` is not touched, so a caller that wants it sets it after scaling.
Solid Scaled(Solid solid, vec3 scale) {
    for (vec3& point : solid.points) {
        point *= scale;
    }
    // An arc stretched so strays no further than its largest stretch takes it.
    solid.stray *= std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return solid;
}

/// Ear clipping of a counter-clockwise outline.
std::vector<std::array<uint32_t, 3>> Triangulate(std::span<const vec2> outline) {
    std::vector<uint32_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    const auto cornerAt = [&](size_t i) {
        return std::array{left[i], left[(i + 1) % left.size()], left[(i + 2) % left.size()]};
    };
    const auto isEar = [&](const std::array<uint32_t, 3>& corner) {
        const vec2 a = outline[corner[0]];
        const vec2 b = outline[corner[1]];
        const vec2 c = outline[corner[2]];
        // An ear must not turn right, and no other remaining point may lie in it or on its edge.
        // Points at the same place as one of its corners do not count, so an outline that touches
        // itself there can still be cut.
        return Cross(b - a, c - b) >= 0 && std::ranges::none_of(left, [&](uint32_t other) {
                   const vec2 p = outline[other];
                   return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 &&
                          Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
               });
    };
    std::vector<std::array<uint32_t, 3>> triangles;
    while (left.size() >= 3) {
        size_t i = 0;
        // When no corner passes, `i` stops at the last one and that is cut anyway. Each round thus
        // removes a point and the loop ends, with n - 2 triangles for n points.
        while (i + 1 < left.size() && !isEar(cornerAt(i))) {
            ++i;
        }
        triangles.push_back(cornerAt(i));
        // The ear's tip is its middle corner, hence the 1; the remainder covers an ear that starts
        // at the last point.
        left.erase(left.begin() + static_cast<ptrdiff_t>((i + 1) % left.size()));
    }
    return triangles;
}

/// A counter-clockwise outline at depth `z`, with every edge moved inward by `inset`.
Ring InsetRing(std::span<const vec2> outline, float inset, float z) {
    constexpr float kSharpestMitre = 0.3f;
    const auto inward = [](vec2 from, vec2 to) {
        // Two equal neighbours would have no direction to normalise, so repeated points must be
        // gone before this.
        const vec2 along = glm::normalize(to - from);
        return vec2(-along.y, along.x);
    };
    Ring ring;
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i) {
        const vec2 before = inward(outline[(i + count - 1) % count], outline[i]);
        const vec2 after = inward(outline[i], outline[(i + 1) % count]);
        // Dividing by 1 + cos of the turn puts the point exactly `inset` from both edges: a
        // square's corner at (-0.5, -0.5) with an inset of 0.1 moves to (-0.4, -0.4). The floor
        // keeps a sharp tip from shooting far inward, at most about 2.6 insets.
        const float mitre = std::max(1 + glm::dot(before, after), kSharpestMitre);
        ring.emplace_back(outline[i] + (before + after) * inset / mitre, z);
    }
    return ring;
}

/// Where each point is in the solid's box, from 0 to 1.
std::vector<vec3> Places(const Solid& solid) {
    vec3 low(INFINITY);
    vec3 high(-INFINITY);
    for (const vec3 point : solid.points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // An axis along which the solid is flat divides 0 by `kTiny`, so its places are 0 and not NaN.
    std::vector<vec3> places;
    for (const vec3 point : solid.points)
        places.push_back((point - low) / glm::max(high - low, kTiny));
    return places;
}

}  // namespace

Solid Box(vec3 size, float rounding, int sides) {
    // Rounding past half of the shortest side would turn the core inside out.
    rounding = std::min({rounding, size.x / 2, size.y / 2, size.z / 2});
    // In (z, x) order, since angle 0 points along +z; the ring's points are swapped back below.
    const vec2 core = vec2(size.z, size.x) / 2.0f - rounding;
    const int steps = rounding > 0 ? QuarterSteps(sides) : 0;
    constexpr std::array<vec2, 4> kCorners{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
    // The centre of the underside, as a pole, closes it with a fan of triangles; the pole after
    // the loop does the same on top.
    std::vector<Ring> rings{{{0, -size.y / 2, 0}}};
    for (const vec2 level : RoundedSide(size.y, rounding, steps)) {
        Ring& ring = rings.emplace_back();
        for (size_t corner = 0; corner < kCorners.size(); ++corner) {
            for (int i = 0; i <= steps; ++i) {
                const float angle =
                    (Share(corner, 1) + Share(i, QuarterSteps(sides))) * kQuarterTurn;
                const vec2 at = kCorners[corner] * core + OnCircle(angle) * level.x;
                ring.emplace_back(at.y, level.y, at.x);
            }
        }
    }
    rings.push_back({{0, size.y / 2, 0}});
    Solid box = Loft(rings);
    if (steps > 0) {
        const float step = kQuarterTurn / static_cast<float>(steps);
        box.stray = Stray(rounding, step, step);
    }
    return box;
}

Solid Wedge(vec3 size) {
    // The triangle's tall edge is at +x. The quarter turn about y below takes it to -z, and being
    // a turn and not a mirroring it keeps the faces outward.
    Solid solid = Extrusion({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}}, 1, 0);
    for (vec3& point : solid.points) {
        point = vec3(point.z, point.y, -point.x) * size;
    }
    return solid;
}

Solid Sphere(vec3 size, int sides) {
    // A capsule as tall as it is wide has no straight part, so this is a sphere of diameter 1 to
    // stretch.
    Solid sphere = Scaled(Capsule(1, 1, sides), size);
    // Only an evenly scaled sphere is still one, and a size of 2 gives a radius of 1.
    if (size.x == size.y && size.y == size.z) sphere.sphereRadius = size.x / 2;
    return sphere;
}

Solid Dome(vec3 size, int sides) {
    std::vector<vec2> profile;
    AddArc(profile, {}, 1, 0, kQuarterTurn, QuarterSteps(sides));
    Solid dome = Lathe(profile, sides);
    // `Lathe` counts only the curve round the axis, while this profile is curved too. The value is
    // for radius 1 and must be set before `Scaled` multiplies it.
    dome.stray = TurnedStray(1, sides);
    return Scaled(std::move(dome), {size.x / 2, size.y, size.z / 2});
}

Solid Capsule(float diameter, float height, int sides) {
    Solid capsule =
        Lathe(RoundedSide(std::max(height, diameter), diameter / 2, QuarterSteps(sides)), sides);
    capsule.stray = TurnedStray(diameter / 2, sides);
    return capsule;
}

Solid Cylinder(float diameter, float height, float rounding, int sides) {
    rounding = std::min({rounding, diameter / 2, height / 2});
    std::vector<vec2> profile = RoundedSide(height, rounding, QuarterSteps(sides));
    for (vec2& point : profile) {
        // `RoundedSide` gives the reach past the core, so the core's radius is added: diameter 2
        // with rounding 0.25 adds 0.75 and reaches 1 at the widest.
        point.x += diameter / 2 - rounding;
    }
    Solid cylinder = Lathe(profile, sides);
    cylinder.stray = rounding > 0 ? TurnedStray(diameter / 2, sides)
                                  : Stray(diameter / 2, 2 * kHalfTurn / static_cast<float>(sides));
    return cylinder;
}

Solid Cone(float diameter, float height, int sides) {
    // The tip has no radius and becomes a pole; the pole that `Lathe` puts on it adds no
    // triangles.
    return Lathe(std::array{vec2(diameter / 2, -height / 2), vec2(0, height / 2)}, sides);
}

Solid Torus(float diameter, float thickness, int sides) {
    constexpr int kTubeSides = 8;
    std::vector<vec2> profile;
    AddArc(profile, {diameter / 2, 0}, thickness / 2, 0, 2 * kHalfTurn, kTubeSides);
    // A full turn ends on its first point, so the ninth goes and the closed `Loft` joins the
    // remaining 8.
    profile.pop_back();
    Solid torus = Loft(Turned(profile, sides), true);
    // Only the turn round the axis depends on `sides`; the tube's own steps are fixed and not
    // counted.
    torus.stray = Stray((diameter + thickness) / 2, 2 * kHalfTurn / static_cast<float>(sides));
    return torus;
}

Solid Lathe(std::span<const vec2> profile, int sides) {
    std::vector<Ring> rings = Turned(profile, sides);
    // Poles at the first and last heights close the ends flat. The profile needs at least one
    // point, as `front` and `back` are read unchecked.
    rings.insert(rings.begin(), Ring{{0, profile.front().y, 0}});
    rings.push_back({{0, profile.back().y, 0}});
    Solid lathe = Loft(rings);
    float widest = 0;
    for (const vec2 point : profile) widest = std::max(widest, point.x);
    lathe.stray = Stray(widest, 2 * kHalfTurn / static_cast<float>(sides));
    return lathe;
}

Solid Extrusion(std::vector<vec2> outline, float depth, float bevel) {
    // Repeated points make edges of no length, which `InsetRing` cannot normalise; a last point
    // that repeats the first is one as well.
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (outline.size() > 1 && outline.front() == outline.back()) {
        outline.pop_back();
    }
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        // Twice the signed area: positive for counter-clockwise, negative for clockwise. It is 0
        // for fewer than three points, and the result is then an empty solid.
        area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    }
    if (area == 0) {
        return {};
    }
    if (area < 0) {
        std::ranges::reverse(outline);
    }

    bevel = std::min(bevel, depth / 2);
    std::vector<Ring> rings;
    // One step makes each bevel a single flat band. Depth 1 with bevel 0.1 gives depths -0.5,
    // -0.4, 0.4 and 0.5, inset by 0.1, 0, 0 and 0.1; without a bevel there are just two rings.
    for (const vec2 level : RoundedSide(depth, bevel, 1)) {
        rings.push_back(InsetRing(outline, bevel - level.x, level.y));
    }
    Solid solid = Loft(rings);
    // The first ring starts at index 0 and the last one here. Both have one point for each of the
    // outline's, so one triangulation serves both ends, reversed at the back to face outward.
    const auto front = static_cast<uint32_t>(solid.points.size() - outline.size());
    for (const auto& [a, b, c] : Triangulate(outline)) {
        solid.triangles.push_back({c, b, a});
        solid.triangles.push_back({front + a, front + b, front + c});
    }
    return solid;
}

Solid Tube(std::span<const vec3> path, float startDiameter, float endDiameter, int sides) {
    constexpr float kHalfway = 1 / std::numbers::sqrt2_v<float>;
    // The path needs two points: with one, `last` is 0 and there is no direction to take.
    const size_t last = path.size() - 1;
    std::vector<Ring> rings;
    vec3 front(0.1f, 0.3f, 0.95f);  // Any direction that a path is unlikely to start along.
    for (size_t i = 0; i <= last; ++i) {
        // From the point before to the point after, so a ring at a bend lies midway between its
        // two stretches; the ends use their only neighbour.
        const vec3 along = glm::normalize(path[std::min(i + 1, last)] - path[i > 0 ? i - 1 : 0]);
        // Carries the last ring's direction on, less its part along the path, so that neighbouring
        // rings line up and the pipe does not twist.
        front = glm::normalize(front - along * glm::dot(front, along));
        const float radius = std::lerp(startDiameter, endDiameter, Share(i, last)) / 2;
        const auto add = [&](float shift, float width) {
            rings.push_back(Circle(path[i] + along * radius * shift, front,
                                   glm::cross(along, front), radius * width, sides));
        };
        if (i == 0) {
            // Each end is a pole one radius out and a ring at 45 degrees, so a pipe 0.2 wide
            // reaches 0.1 past its path.
            add(-1, 0);
            add(-kHalfway, kHalfway);
        }
        add(0, 1);
        if (i == last) {
            add(kHalfway, kHalfway);
            add(1, 0);
        }
    }
    Solid tube = Loft(rings);
    tube.stray =
        Stray(std::max(startDiameter, endDiameter) / 2, 2 * kHalfTurn / static_cast<float>(sides));
    return tube;
}

Solid Disc(float diameter, float hole, int sides) {
    // The outer ring comes first, which makes the faces look up. Without a hole the inner ring is
    // a pole at the centre.
    Solid disc = Loft(Turned(std::array{vec2(diameter / 2, 0), vec2(hole / 2, 0)}, sides));
    disc.stray = Stray(diameter / 2, 2 * kHalfTurn / static_cast<float>(sides));
    return disc;
}

Solid Plane(vec2 size) {
    const vec2 half = size / 2.0f;
    return {
        {{half.x, 0, half.y}, {half.x, 0, -half.y}, {-half.x, 0, -half.y}, {-half.x, 0, half.y}},
        {{0, 1, 2}, {0, 2, 3}}};
}

void Taper(Solid& solid, vec2 top) {
    if (top != vec2(1)) solid.sphereRadius = 0;
    // The bottom keeps its scale of 1, so `stray` never shrinks even when the top does.
    solid.stray *= std::max({1.0f, std::abs(top.x), std::abs(top.y)});
    const std::vector<vec3> places = Places(solid);
    for (size_t i = 0; i < places.size(); ++i) {
        // With a `top` of 0.5, points halfway up are scaled by 0.75. A flat solid has height 0
        // throughout and keeps its size.
        solid.points[i] *= glm::mix(vec3(1), vec3(top.x, 1, top.y), places[i].y);
    }
}

Surface Shade(const Solid& solid, const glm::mat4& pose, float creaseDegrees) {
    constexpr float kLeastArea = 1e-9f;
    constexpr float kSameDirection = 0.9999f;
    std::vector<vec3> points;
    for (const vec3 point : solid.points) points.emplace_back(pose * glm::vec4(point, 1));
    const bool mirrored = glm::determinant(pose) < 0;

    struct Face {
        std::array<uint32_t, 3> corners;
        vec3 normal;
        float area;
    };
    std::vector<Face> faces;
    std::vector<std::vector<size_t>> facesAt(points.size());
    for (auto [a, b, c] : solid.triangles) {
        // Mirroring turns triangles inside out, and swapping two corners turns them back.
        if (mirrored) std::swap(b, c);
        const vec3 outward = glm::cross(points[b] - points[a], points[c] - points[a]);
        const float area = glm::length(outward);
        // Drops faces too thin for a reliable normal; written this way round, the test drops NaN
        // as well. `area` is twice the triangle's, which does not matter for weights.
        if (!(area > kLeastArea)) continue;
        for (const uint32_t point : {a, b, c}) facesAt[point].push_back(faces.size());
        faces.push_back({{a, b, c}, outward / area, area});
    }

    Surface surface;
    const float crease = std::cos(glm::radians(creaseDegrees));
    // Taken before the pose, so they follow the solid's own box however it is turned.
    const std::vector<vec3> places = Places(solid);
    std::vector<std::vector<uint32_t>> cornersAt(points.size());
    for (const Face& face : faces) {
        for (const uint32_t point : face.corners) {
            vec3 normal(0);
            for (const size_t index : facesAt[point]) {
                const Face& other = faces[index];
                if (glm::dot(other.normal, face.normal) > crease)
                    normal += other.normal * other.area;
            }
            normal = glm::normalize(normal);
            std::vector<uint32_t>& made = cornersAt[point];
            // Faces share a corner where their normals at the point differ by less than about 0.8
            // degrees. A cube with a crease of 30 degrees gets three corners at each point, 24 in
            // all.
            auto same = std::ranges::find_if(made, [&](uint32_t corner) {
                return glm::dot(surface.corners[corner].normal, normal) > kSameDirection;
            });
            if (same == made.end()) {
                // `insert` returns the new element, so `same` can be read below in either case.
                same = made.insert(same, static_cast<uint32_t>(surface.corners.size()));
                surface.corners.push_back({points[point], normal, places[point]});
            }
            surface.indices.push_back(*same);
        }
    }
    return surface;
}

std::optional<Kernel> Kernel::Of(const Surface& surface) {
    // Corners that differ only in their normals are one point of the surface.
    constexpr float kWeldsPerUnit = 2000;
    // Of the surface's size: far more than the depth buffer tells apart, so that nothing that
    // might win a pixel from a face counts as inside it.
    constexpr float kMargin = 1e-3f;
    Kernel kernel;
    kernel.low = vec3(INFINITY);
    kernel.high = vec3(-INFINITY);
    std::vector<std::pair<std::array<long, 3>, uint32_t>> cells;
    for (const Surface::Corner& corner : surface.corners) {
        const vec3 cell = corner.position * kWeldsPerUnit;
        cells.push_back({{std::lround(cell.x), std::lround(cell.y), std::lround(cell.z)},
                         static_cast<uint32_t>(cells.size())});
        kernel.low = glm::min(kernel.low, corner.position);
        kernel.high = glm::max(kernel.high, corner.position);
    }
    // Brings equal cells together, so that each run gets one number, stored under the corner's old
    // index.
    std::ranges::sort(cells);
    std::vector<uint32_t> pointOf(cells.size());
    for (size_t i = 0, point = 0; i < cells.size(); ++i) {
        if (i > 0 && cells[i].first != cells[i - 1].first) ++point;
        pointOf[cells[i].second] = static_cast<uint32_t>(point);
    }

    std::vector<uint64_t> edges;  // from and to, in the high and the low half
    float volume = 0;
    for (size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
        const uint32_t corners[] = {surface.indices[i], surface.indices[i + 1],
                                    surface.indices[i + 2]};
        for (int k = 0; k < 3; ++k) {
            const uint64_t from = pointOf[corners[k]];
            const uint64_t to = pointOf[corners[(k + 1) % 3]];
            // An edge whose ends were welded together has vanished and would find no partner.
            if (from != to) edges.push_back(from << 32 | to);
        }
        const vec3 a = surface.corners[corners[0]].position;
        const vec3 outward = glm::cross(surface.corners[corners[1]].position - a,
                                        surface.corners[corners[2]].position - a);
        // The signed volume between the origin and the face. Over a closed surface the sum is
        // positive if the faces look outward, wherever the origin lies.
        volume += glm::dot(a, outward) / 6;
        if (const float area = glm::length(outward); area > 0) {
            const vec3 normal = outward / area;
            kernel.planes.emplace_back(normal, glm::dot(normal, a));
        }
    }
    // Closed and wound one way: each edge is crossed once each way.
    std::ranges::sort(edges);
    // The same edge twice in one direction means that faces overlap or are wound differently. The
    // swapped halves below look for the edge's way back, and both tests need the sorted list.
    if (std::ranges::adjacent_find(edges) != edges.end()) return std::nullopt;
    for (const uint64_t edge : edges) {
        if (!std::ranges::binary_search(edges, edge << 32 | edge >> 32)) return std::nullopt;
    }
    if (edges.empty() || !(volume > 0)) return std::nullopt;
    // For a cube of side 1 this is about 0.0017.
    kernel.margin = kMargin * glm::length(kernel.high - kernel.low);
    return kernel;
}

float Kernel::Depth(vec3 point) const {
    if (glm::any(glm::lessThan(point, low)) || glm::any(glm::greaterThan(point, high))) return 0;
    float depth = INFINITY;
    for (const glm::vec4& plane : planes) {
        // The smallest distance behind any plane decides. At the centre of a cube of side 1 it is
        // 0.5, which gives about 0.498 after the margin.
        depth = std::min(depth, plane.w - glm::dot(vec3(plane), point));
        if (depth <= margin) return 0;
    }
    return depth - margin;
}

}  // namespace solids
