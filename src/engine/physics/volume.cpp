#include "engine/physics/volume.h"

#include "engine/physics/bullet.h"

// These come after bullet.h, which sets the precision.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <tuple>
#include <utility>

#include "engine/math/matrix.h"

using volumes::Escape;
using volumes::Gap;
using volumes::Impact;

namespace {

constexpr Vec3 kAxes[] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};

/// A sweep is over when it is this near, and aims to stop half as near.
constexpr double kTouchDistance = 1e-5;
/// A sweep that closes in more slowly than this, for each unit moved, passes by.
constexpr double kLeastClosingRate = 1e-5;
constexpr int kMostSweepSteps = 32;
/// A normal with a shorter level part would need an absurd push to clear the overlap.
constexpr float kLeastLevelNormal = 0.3f;

Vec3 Abs(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

/// `turn * v`, to the same bits, worked out in place: the measures turn directions by the
/// hundred thousand a frame.
Vec3 Turned(const Quat& turn, Vec3 v) {
    return ToVec3(glm::quat(turn.w, turn.x, turn.y, turn.z) * ToGlm(v));
}

struct Core {
    explicit Core(const Volume& volume)
        : halfExtents(ToBullet(volume.halfExtents)), origin(ToBullet(volume.center)) {
        int spans = 0;
        for (int axis = 0; axis < 3; ++axis) spans += volume.halfExtents[axis] > 0;
        line = spans <= 1;
        // A point's turn is never used: it is measured in closed form against anything.
        if (spans == 0) {
            pose.emplace();
            pose->setIdentity();
            pose->setOrigin(origin);
            return;
        }
        const Quat& turn = volume.rotation;
        pose.emplace(btQuaternion(turn.x, turn.y, turn.z, turn.w), origin);
        for (int axis = 0; axis < 3; ++axis) {
            if (volume.halfExtents[axis] > 0)
                halfLine = pose->getBasis().getColumn(axis) * volume.halfExtents[axis];
        }
    }

    /// Its turn is laid out again only for a measure that takes it.
    explicit Core(const volumes::Core& known)
        : halfExtents(known.halfExtents[0], known.halfExtents[1], known.halfExtents[2]),
          origin(known.middle[0], known.middle[1], known.middle[2]),
          line(known.line),
          halfLine(known.halfLine[0], known.halfLine[1], known.halfLine[2]),
          known(&known) {}

    const btTransform& Pose() const {
        if (!pose) {
            const auto& turn = known->turn;
            pose.emplace(btMatrix3x3(turn[0], turn[1], turn[2], turn[3], turn[4], turn[5], turn[6],
                                     turn[7], turn[8]),
                         origin);
        }
        return *pose;
    }

    void MoveTo(const btVector3& at) {
        origin = at;
        if (pose) pose->setOrigin(at);
    }

    /// A point's or a line's two ends, which are one for a point.
    std::pair<btVector3, btVector3> Ends() const { return {origin - halfLine, origin + halfLine}; }

    /// The core as the general solver takes it, made only for the few measures that need it.
    const btBoxShape& Box() const {
        if (!box) {
            box.emplace(halfExtents);
            box->setMargin(0);
        }
        return *box;
    }

    btVector3 halfExtents;
    btVector3 origin;
    /// A sphere's or a capsule's core, a point or a segment, which is measured in closed form.
    bool line = false;
    btVector3 halfLine{0, 0, 0};  // from the middle to an end

private:
    const volumes::Core* known = nullptr;
    mutable std::optional<btTransform> pose;
    mutable std::optional<btBoxShape> box;
};

struct CoreGap {
    double distance;
    btVector3 normal;
    btVector3 point;
};

/// The closest points of two segments, the first's then the second's; either may be a point.
std::pair<btVector3, btVector3> ClosestOnSegments(const std::pair<btVector3, btVector3>& first,
                                                  const std::pair<btVector3, btVector3>& second) {
    constexpr double kPointLength = 1e-12;  // squared, of a segment that is a point
    const btVector3 along1 = first.second - first.first;
    const btVector3 along2 = second.second - second.first;
    const btVector3 between = first.first - second.first;
    const double length1 = along1.length2();
    const double length2 = along2.length2();
    const double onSecond = along2.dot(between);
    double s = 0;  // along the first, from 0 to 1
    double t = 0;  // along the second
    if (length1 <= kPointLength) {
        if (length2 > kPointLength) t = std::clamp(onSecond / length2, 0.0, 1.0);
    } else {
        const double onFirst = along1.dot(between);
        if (length2 <= kPointLength) {
            s = std::clamp(-onFirst / length1, 0.0, 1.0);
        } else {
            const double cross = along1.dot(along2);
            const double denominator = length1 * length2 - cross * cross;
            // Parallel lines: any pair is as close, so begin at the first's start.
            if (denominator > 0)
                s = std::clamp((cross * onSecond - onFirst * length2) / denominator, 0.0, 1.0);
            t = (cross * s + onSecond) / length2;
            if (t < 0) {
                t = 0;
                s = std::clamp(-onFirst / length1, 0.0, 1.0);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((cross - onFirst) / length1, 0.0, 1.0);
            }
        }
    }
    return {first.first + along1 * s, second.first + along2 * t};
}

/// The point of a box's core nearest to a point; the point itself inside it.
btVector3 ClosestOnBox(const Core& box, const btVector3& to) {
    btVector3 local = box.Pose().invXform(to);
    const btVector3& half = box.Box().getHalfExtentsWithoutMargin();
    for (int axis = 0; axis < 3; ++axis)
        local[axis] = std::clamp(local[axis], -half[axis], half[axis]);
    return box.Pose()(local);
}

/// The closest points of the two cores, `core`'s then `other`'s, where neither is a box that a
/// point or a line cannot settle in closed form.
std::optional<std::pair<btVector3, btVector3>> ClosestInClosedForm(const Core& core,
                                                                   const Core& other) {
    if (core.line && other.line) return ClosestOnSegments(core.Ends(), other.Ends());
    if (core.line && core.halfLine.isZero()) {
        const btVector3& at = core.origin;
        return std::pair{at, ClosestOnBox(other, at)};
    }
    if (other.line && other.halfLine.isZero()) {
        const btVector3& at = other.origin;
        return std::pair{ClosestOnBox(core, at), at};
    }
    return std::nullopt;
}

/// Empty when they meet.
std::optional<CoreGap> MeasureCores(const Core& core, const Core& other) {
    btVector3 onCore;
    btVector3 onOther;
    if (const auto closest = ClosestInClosedForm(core, other)) {
        std::tie(onCore, onOther) = *closest;
    } else {
        btGjkEpaSolver2::sResults results;
        const btVector3 guess = other.Pose().invXform(core.origin);
        if (!btGjkEpaSolver2::Distance(&other.Box(), other.Pose(), &core.Box(), core.Pose(), -guess,
                                       results)) {
            return std::nullopt;
        }
        onOther = results.witnesses[0];
        onCore = results.witnesses[1];
    }
    const btVector3 apart = onCore - onOther;
    const double distance = apart.length();
    if (distance < kTouchDistance / 100) return std::nullopt;
    return CoreGap{distance, apart / distance, onOther};
}

Impact StartInside(const Volume& volume, Vec3 direction, const Volume& other) {
    const Vec3 outward = direction != Vec3::Zero() ? -direction : volume.center - other.center;
    return {.point = other.ClosestPoint(volume.center),
            .normal = outward.Normalized(),
            .startedInside = true};
}

/// The level directions in which two shapes may come apart soonest.
std::vector<Vec3> EscapeDirections(const Volume& volume, const Volume& other) {
    std::vector<Vec3> directions;
    const auto add = [&](Vec3 direction) {
        const Vec3 level = direction.WithY(0).Normalized();
        if (level != Vec3::Zero()) directions.insert(directions.end(), {level, -level});
    };
    for (const Volume* either : {&other, &volume}) {
        for (Vec3 axis : kAxes) add(Turned(either->rotation, axis));
    }
    add(volume.center - other.center);
    return directions;
}

}  // namespace

Bounds Bounds::Swept(Vec3 move) const {
    return {center + move / 2, extents + Abs(move) / 2};
}

bool Bounds::Overlaps(const Bounds& other) const {
    const Vec3 gap = Abs(center - other.center) - extents - other.extents;
    return std::max({gap.x, gap.y, gap.z}) <= kTouchDistance;
}

bool Bounds::Encloses(const Bounds& inner, float spare) const {
    const Vec3 gap = Abs(inner.center - center) + inner.extents - extents;
    return std::max({gap.x, gap.y, gap.z}) <= -spare;
}

Volume Volume::Sphere(Vec3 center, float radius) {
    return {.center = center, .radius = std::max(radius, 0.0f)};
}

Volume Volume::Box(Vec3 center, Vec3 halfExtents, const Quat& rotation) {
    return {.center = center, .rotation = rotation, .halfExtents = Abs(halfExtents)};
}

Volume Volume::Capsule(Vec3 from, Vec3 to, float radius) {
    Volume capsule = Sphere((from + to) / 2, radius);
    capsule.rotation = Quat::LookRotation(to - from);
    capsule.halfExtents.z = Distance(from, to) / 2;
    return capsule;
}

float Volume::Reach(Vec3 direction) const {
    // A round core reaches as far every way, whatever its turn.
    if (halfExtents.x == 0 && halfExtents.y == 0 && halfExtents.z == 0) return radius;
    return Dot(Abs(Turned(rotation.Inverse(), direction)), halfExtents) + radius;
}

Bounds Volume::GetBounds() const {
    Vec3 extents = Vec3::One() * radius;
    for (int axis = 0; axis < 3; ++axis) {
        if (halfExtents[axis] > 0)
            extents += Abs(Turned(rotation, kAxes[axis])) * halfExtents[axis];
    }
    return {center, extents};
}

Vec3 Volume::ClosestPoint(Vec3 to) const {
    Vec3 local = Turned(rotation.Inverse(), to - center);
    for (int axis = 0; axis < 3; ++axis) {
        local[axis] = std::clamp(local[axis], -halfExtents[axis], halfExtents[axis]);
    }
    const Vec3 onCore = center + Turned(rotation, local);
    return MoveTowards(onCore, to, radius);
}

volumes::Core::Core(const Volume& volume) {
    const ::Core core(volume);
    const btMatrix3x3& basis = core.Pose().getBasis();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) turn[row * 3 + column] = basis[row][column];
        middle[row] = core.origin[row];
        halfExtents[row] = core.halfExtents[row];
        halfLine[row] = core.halfLine[row];
    }
    line = core.line;
}

namespace {

Gap MeasureWith(const Volume& volume, const Core& core, const Volume& other,
                const Core& otherCore) {
    const float radii = volume.radius + other.radius;
    const std::optional<CoreGap> cores = MeasureCores(core, otherCore);
    if (!cores) return {.distance = -radii, .point = other.ClosestPoint(volume.center)};
    return {.distance = static_cast<float>(cores->distance - radii),
            .normal = FromBullet(cores->normal),
            .point = FromBullet(cores->point + cores->normal * other.radius)};
}

}  // namespace

Gap volumes::Measure(const Volume& volume, const Volume& other) {
    return MeasureWith(volume, ::Core(volume), other, ::Core(other));
}

Gap volumes::Measure(const Volume& volume, const volumes::Core& core, const Volume& other,
                     const volumes::Core& otherCore) {
    return MeasureWith(volume, ::Core(core), other, ::Core(otherCore));
}

bool volumes::Apart(const Volume& volume, const Volume& other, float by) {
    // Far above the rounding of the reaches, and far below any gap that the game tells apart.
    constexpr float kSure = 1e-4f;
    const Vec3 between = other.center - volume.center;
    const float length = between.Length();
    if (!(length > 0)) return false;
    const Vec3 along = between / length;
    return length - volume.Reach(along) - other.Reach(along) > by + kSure;
}

// Each step goes up to the plane that separates the two, which can never pass the first touch.
namespace {

std::optional<Impact> SweepAgainst(const Volume& volume, Vec3 direction, float length,
                                   const Volume& other, const Core& standing) {
    const double radii = volume.radius + other.radius;
    const btVector3 heading = ToBullet(direction);
    Core moving(volume);

    std::optional<CoreGap> cores = MeasureCores(moving, standing);
    if (!cores || cores->distance < radii) return StartInside(volume, direction, other);

    double travelled = 0;
    for (int step = 0; step < kMostSweepSteps; ++step) {
        const double gap = cores->distance - radii;
        const double closing = -heading.dot(cores->normal);
        if (closing < kLeastClosingRate) return std::nullopt;
        if (gap <= kTouchDistance) break;
        travelled += (gap - kTouchDistance / 2) / closing;
        if (travelled > length) return std::nullopt;
        moving.MoveTo(ToBullet(volume.center) + heading * travelled);
        const std::optional<CoreGap> nearer = MeasureCores(moving, standing);
        if (!nearer) break;
        cores = nearer;
    }
    return Impact{.distance = static_cast<float>(travelled),
                  .point = FromBullet(cores->point + cores->normal * other.radius),
                  .normal = FromBullet(cores->normal)};
}

}  // namespace

std::optional<Impact> volumes::Sweep(const Volume& volume, Vec3 direction, float length,
                                     const Volume& other) {
    return SweepAgainst(volume, direction, length, other, ::Core(other));
}

std::optional<Impact> volumes::Sweep(const Volume& volume, Vec3 direction, float length,
                                     const Volume& other, const volumes::Core& otherCore) {
    return SweepAgainst(volume, direction, length, other, ::Core(otherCore));
}

Escape volumes::LevelEscape(const Volume& volume, const Volume& other, const Gap& gap) {
    const Vec3 level = gap.normal.WithY(0);
    if (level.Length() >= kLeastLevelNormal) {
        return {level.Normalized(), -gap.distance / level.Length()};
    }

    Escape best{.depth = std::numeric_limits<float>::infinity()};
    for (Vec3 direction : EscapeDirections(volume, other)) {
        const float depth = volume.Reach(direction) + other.Reach(direction) -
                            Dot(volume.center - other.center, direction);
        if (depth < best.depth) best = {direction, depth};
    }
    return best;
}
