#include "engine/physics/push_out.h"

namespace {

/// A crowd that needs more goes on spreading at the next step.
constexpr int kMostCrowdPasses = 3;
constexpr int kMostObstaclePushes = 8;
/// Shallower overlaps are left, so that rounding does not keep a resting body moving.
constexpr float kLeastDepth = 1e-4f;
/// Up to this depth the shortest way out is also the way that a body came in.
constexpr float kSafeDepth = 0.15f;
/// A longer move within one step is a jump to another place, with no way between.
constexpr float kLongestStride = 1.6f;
constexpr float kFarthestRescue = 12;

/// Pushes one body about.
class Mover {
public:
    Mover(PhysicsWorld& world, const BodyParts& parts)
        : world(world), parts(parts.parts), body(*parts.body) {}

    /// Returns whether anything moved.
    bool SeparateFromBodies() {
        bool moved = false;
        ForEachOverlap(Against::Bodies, [&](const ColliderProxy& other, const Overlap& overlap) {
            GiveWay(body, overlap.Push(), other.body->Yield());
            GiveWay(*other.body, -overlap.Push(), body.Yield());
            moved = true;
        });
        return moved;
    }

    void ClearObstacles() {
        const Overlap overlap = DeepestObstacle();
        const Vec3 travel = body.Travel();
        const float stride = travel.Length();
        if (overlap.escape.depth > kSafeDepth && stride > kSafeDepth && stride < kLongestStride) {
            Retrace(travel);
        } else {
            Leave(overlap);
        }
    }

private:
    enum class Against { Bodies, Obstacles };

    struct Overlap {
        Vec3 Push() const { return escape.direction * escape.depth; }

        volumes::Escape escape;
        bool buried = false;  // the body's very centre is inside
    };

    template <class Visit>
    void ForEachOverlap(Against against, Visit visit) {
        for (ColliderProxy* part : parts) {
            const LayerMask solid = layers::SolidAgainst(part->layer);
            if (solid == 0 || part->collider->IsTrigger()) continue;
            for (ColliderProxy* other : world.Find(solid, world.Current(*part).bounds)) {
                if (other->body == &body || other->collider->IsTrigger()) continue;
                const bool movable = other->body && !other->body->IsFrozen();
                if (movable != (against == Against::Bodies)) continue;
                const Overlap overlap = Measure(*part, *other);
                if (overlap.escape.depth > kLeastDepth) visit(*other, overlap);
            }
        }
    }

    Overlap Measure(ColliderProxy& part, ColliderProxy& other) {
        const Volume& own = world.Current(part).volume;
        const Volume& theirs = world.Current(other).volume;
        const volumes::Gap gap = volumes::Measure(own, theirs);
        if (gap.distance > 0) return {};
        return {volumes::LevelEscape(own, theirs, gap), gap.point == own.center};
    }

    Overlap DeepestObstacle() {
        Overlap deepest;
        ForEachOverlap(Against::Obstacles, [&](const ColliderProxy&, const Overlap& overlap) {
            if (overlap.escape.depth > deepest.escape.depth) deepest = overlap;
        });
        return deepest;
    }

    // Deepest first: along a row of tiles that is the face leant on, and leaving it also clears the
    // next tile's corner, which would otherwise catch the body at each seam.
    void Leave(Overlap overlap) {
        for (int push = 0; push < kMostObstaclePushes && overlap.escape.depth > 0; ++push) {
            GiveWay(body, overlap.Push());
            overlap = DeepestObstacle();
        }
        if (overlap.buried) Rescue();
    }

    /// Makes a stride that ended deep in something again, in short steps that slide along it.
    void Retrace(Vec3 travel) {
        const int steps = static_cast<int>(std::ceil(travel.Length() / kSafeDepth));
        GiveWay(body, -travel);
        for (int step = 0; step < steps; ++step) {
            GiveWay(body, travel / static_cast<float>(steps));
            Leave(DeepestObstacle());
        }
    }

    /// In the middle of a lake each tile only hands the body to the next, so it takes the nearest
    /// shore straight along an axis.
    void Rescue() {
        SceneObject& object = *body.Node();
        const Vec3 start = object.LocalPosition();
        for (float distance = kSafeDepth; distance < kFarthestRescue; distance += kSafeDepth) {
            for (Vec3 way : {-Vec3::Forward(), Vec3::Forward(), -Vec3::Right(), Vec3::Right()}) {
                GiveWay(body, way * distance);
                if (DeepestObstacle().escape.depth == 0) return;
                object.SetLocalPosition(start);
            }
        }
    }

    /// Moves `pushed` by its share of `push`, against something that yields as given.
    static void GiveWay(const RigidBody& pushed, Vec3 push, Vec3 otherYield = {}) {
        const Vec3 yield = pushed.Yield();
        for (int axis = 0; axis < 3; ++axis) {
            push[axis] *= yield[axis] > 0 ? yield[axis] / (yield[axis] + otherYield[axis]) : 0;
        }
        // By the local position, so that rounding through a parent cannot lift it step by step.
        SceneObject& object = *pushed.Node();
        if (const Ref<SceneObject> parent = object.Parent()) {
            push = parent->WorldToLocal(parent->Position() + push);
        }
        object.SetLocalPosition(object.LocalPosition() + push);
    }

    PhysicsWorld& world;
    const std::vector<ColliderProxy*>& parts;
    const RigidBody& body;
};

}  // namespace

void PushOut(PhysicsWorld& world, const std::vector<BodyParts>& bodies) {
    std::vector<Mover> movers;
    for (const BodyParts& parts : bodies) {
        if (!parts.body->IsFrozen()) movers.emplace_back(world, parts);
    }
    for (int pass = 0; pass < kMostCrowdPasses; ++pass) {
        bool moved = false;
        for (Mover& mover : movers) moved |= mover.SeparateFromBodies();
        if (!moved) break;
    }
    for (Mover& mover : movers) mover.ClearObstacles();
    for (const BodyParts& parts : bodies) parts.body->Settle();
}
