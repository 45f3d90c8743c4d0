#pragma once

#include <array>
#include <optional>

#include "engine/math/quat.h"

/// An upright box in the world.
struct Bounds {
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2; }
    Bounds Grown(float margin) const { return {center, extents + Vec3::One() * margin}; }
    /// All that it covers on a straight move.
    Bounds Swept(Vec3 move) const;
    /// Touching counts.
    bool Overlaps(const Bounds& other) const;
    /// Whether `inner` lies within, at least `spare` from every face.
    bool Encloses(const Bounds& inner, float spare) const;

    Vec3 center;
    Vec3 extents;  // half the size
};

/// A solid in the world: all that lies within `radius` of a box, its core. A sphere's core is a
/// point, a capsule's a line, and a box is all core.
struct Volume {
    static Volume Point(Vec3 at) { return {.center = at}; }
    static Volume Sphere(Vec3 center, float radius);
    static Volume Box(Vec3 center, Vec3 halfExtents, const Quat& rotation = {});
    /// By the centres of its two caps.
    static Volume Capsule(Vec3 from, Vec3 to, float radius);

    /// How far it reaches from its centre along a unit direction.
    float Reach(Vec3 direction) const;
    Bounds GetBounds() const;
    /// A point inside is its own closest.
    Vec3 ClosestPoint(Vec3 to) const;

    Vec3 center;
    Quat rotation;
    Vec3 halfExtents;
    float radius = 0;
};

namespace volumes {

/// How one shape lies to another.
struct Gap {
    /// Negative when they overlap. It tells how deep only as long as the cores are apart.
    float distance = 0;
    /// From the other shape toward this one. Zero once the cores meet.
    Vec3 normal;
    /// On the other shape.
    Vec3 point;
};

/// Where a moving shape first touches another.
struct Impact {
    float distance = 0;
    Vec3 point;
    Vec3 normal;
    bool startedInside = false;
};

/// A level move that takes one shape out of another.
struct Escape {
    Vec3 direction;
    float depth = 0;  // negative for shapes that are apart
};

/// A volume's core as the measures take it, worked out once for a volume that is measured again
/// and again where it stands, such as a collider between its moves.
struct Core {
    explicit Core(const Volume& volume);

    std::array<double, 9> turn;  // row by row
    std::array<double, 3> middle, halfExtents, halfLine;
    bool line = false;
};

Gap Measure(const Volume& volume, const Volume& other);
/// The same, of volumes whose cores are known.
Gap Measure(const Volume& volume, const Core& core, const Volume& other, const Core& otherCore);

/// Whether the two are surely more than `by` apart, as seen along the line between their
/// centres. Far cheaper than `Measure`, and false whenever that line cannot tell.
bool Apart(const Volume& volume, const Volume& other, float by);

/// Moves `shape` along a unit direction, or not at all for a zero one. A start inside `other` is
/// an impact at distance 0 whose normal opposes the direction.
std::optional<Impact> Sweep(const Volume& volume, Vec3 direction, float length,
                            const Volume& other);
std::optional<Impact> Sweep(const Volume& volume, Vec3 direction, float length, const Volume& other,
                            const Core& otherCore);

/// The shortest one. `gap` is what `Measure` gave.
Escape LevelEscape(const Volume& volume, const Volume& other, const Gap& gap);

}  // namespace volumes
