#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

/// The primitives that models are assembled from. Each is centred on the origin, with its axis
/// along y unless it says otherwise.
namespace solids {

/// Triangles over shared points; cross(b - a, c - a) faces outward.
struct Solid {
    std::vector<glm::vec3> points;
    std::vector<std::array<uint32_t, 3>> triangles;
    /// Of the true sphere about the origin that the points lie on; 0 for any other shape.
    float sphereRadius = 0;
    /// How far, at most, its flat faces lie within the round surface that its sides divide into
    /// steps: what the number of sides decides. 0 for a shape that has no sides to give.
    float stray = 0;
};

Solid Box(glm::vec3 size, float rounding, int sides);
/// A ramp that is highest at the back (-z).
Solid Wedge(glm::vec3 size);
Solid Sphere(glm::vec3 size, int sides);
/// The upper half of a sphere, standing on the origin.
Solid Dome(glm::vec3 size, int sides);
Solid Capsule(float diameter, float height, int sides);
Solid Cylinder(float diameter, float height, float rounding, int sides);
Solid Cone(float diameter, float height, int sides);
/// `diameter` runs through the middle of the tube.
Solid Torus(float diameter, float thickness, int sides);
/// Turns (radius, y) points, listed from the bottom up, about the y axis and closes both ends.
Solid Lathe(std::span<const glm::vec2> profile, int sides);
/// Gives an outline in the xy plane a depth along z. The outline must not cross itself.
Solid Extrusion(std::vector<glm::vec2> outline, float depth, float bevel);
/// A pipe with round ends along `path`, whose diameter changes evenly from start to end.
Solid Tube(std::span<const glm::vec3> path, float startDiameter, float endDiameter, int sides);
/// Flat on the ground, facing up. With a `hole` (a diameter) it is a ring.
Solid Disc(float diameter, float hole, int sides);
/// Flat on the ground, facing up.
Solid Plane(glm::vec2 size);

/// Scales x and z evenly with the height, from 1 at the bottom to `top`.
void Taper(Solid& solid, glm::vec2 top);

/// A solid in its final place, with normals.
struct Surface {
    struct Corner {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec3 place;  // from 0 to 1 across the solid's own box
    };
    std::vector<Corner> corners;
    std::vector<uint32_t> indices;
};

/// Faces that meet at less than `creaseDegrees` share their normals. `pose` may mirror.
Surface Shade(const Solid& solid, const glm::mat4& pose, float creaseDegrees);

/// Where a closed surface surely holds a point: behind all of its faces' planes. That part of the
/// inside is convex, whatever the surface's shape, so a triangle whose corners are all in it
/// lies inside the surface.
class Kernel {
public:
    /// None for a surface with a hole, or one that faces inward.
    static std::optional<Kernel> Of(const Surface& surface);

    /// How far the point lies behind every face, less a small margin; 0 or less where it is not
    /// clear of them.
    float Depth(glm::vec3 point) const;

private:
    std::vector<glm::vec4> planes;  // the outward normal, and its distance from the origin
    glm::vec3 low;
    glm::vec3 high;
    float margin = 0;
};

}  // namespace solids
