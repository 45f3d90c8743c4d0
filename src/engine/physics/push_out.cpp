#include "engine/physics/push_out.h"

#include <span>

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

/// What the bodies of one push-out share: the layers that they stand on, and what each has found
/// round it.
struct Crowd {
    LayerMask layers = 0;  // those of the bodies' solid colliders
    /// One for each collider of each body, kept by the push-out from step to step.
    std::vector<PushOut::Surroundings*>& slots;
    std::unordered_map<uint64_t, PushOut::Surroundings>& around;
    uint64_t step;
};

/// Pushes one body about.
class Mover {
public:
    Mover(PhysicsWorld& world, const BodyParts& parts, Crowd& crowd)
        : world(world),
          parts(parts.parts),
          body(*parts.body),
          crowd(crowd),
          firstSlot(crowd.slots.size()) {
        for (const ColliderProxy* part : this->parts) {
            if (!part->collider->IsTrigger()) crowd.layers |= layers::Mask(part->layer);
            PushOut::Surroundings& around = crowd.around[part->serial];
            around.step = crowd.step;
            crowd.slots.push_back(&around);
        }
    }

    /// Returns whether anything moved.
    bool SeparateFromBodies() {
        bool moved = false;
        for (ColliderProxy* part : parts) {
            // Only the crowd's own layers can hold another of its bodies.
            const LayerMask solid = SolidMask(*part) & crowd.layers;
            if (solid == 0) continue;
            for (ColliderProxy* other : world.Find(solid, world.Current(*part).bounds)) {
                if (!IsOther(*other) || !IsMovable(*other)) continue;
                const Overlap overlap = Measure(*part, *other);
                if (overlap.escape.depth <= kLeastDepth) continue;
                GiveWay(body, overlap.Push(), other->body->Yield());
                GiveWay(*other->body, -overlap.Push(), body.Yield());
                moved = true;
            }
        }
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
    struct Overlap {
        Vec3 Push() const { return escape.direction * escape.depth; }

        volumes::Escape escape;
        bool buried = false;  // the body's very centre is inside
    };

    static LayerMask SolidMask(const ColliderProxy& part) {
        return part.collider->IsTrigger() ? 0 : layers::SolidAgainst(part.layer);
    }
    bool IsOther(const ColliderProxy& other) const {
        return other.body != &body && !other.collider->IsTrigger();
    }
    static bool IsMovable(const ColliderProxy& other) {
        return other.body && !other.body->IsFrozen();
    }
    bool IsObstacle(const ColliderProxy& other) const {
        return IsOther(other) && !IsMovable(other);
    }

    /// What may touch the collider's bounds, by serial: among them the obstacles.
    std::span<ColliderProxy* const> Near(size_t part, LayerMask solid, const Bounds& bounds) {
        // Room for the pushes of a few steps: most leave a body within it.
        constexpr float kRoom = 0.5f;
        // Far more than rounding, so that what touches the bounds surely touches the room.
        constexpr float kSpare = 1e-3f;
        PushOut::Surroundings& around = *crowd.slots[firstSlot + part];
        if (around.layers != solid || around.changes != world.Changes(solid) ||
            !around.around.Encloses(bounds, kSpare)) {
            around.around = bounds.Grown(kRoom);
            around.layers = solid;
            around.found.clear();
            for (ColliderProxy* other : world.Find(solid, around.around))
                around.found.push_back(other);
            // The search has filed what was stale, which changes nothing that it found.
            around.changes = world.Changes(solid);
        }
        return around.found;
    }

    Overlap Measure(ColliderProxy& part, ColliderProxy& other) {
        const ColliderProxy& ours = world.Current(part);
        const ColliderProxy& theirs = world.Current(other);
        const Volume& own = ours.volume;
        // A crowd's bounds overlap far more often than its bodies do.
        if (volumes::Apart(own, theirs.volume, 0)) return {};
        const volumes::Gap gap = volumes::Measure(own, ours.Core(), theirs.volume, theirs.Core());
        if (gap.distance > 0) return {};
        return {volumes::LevelEscape(own, theirs.volume, gap), gap.point == own.center};
    }

    Overlap DeepestObstacle() {
        Overlap deepest;
        for (size_t i = 0; i < parts.size(); ++i) {
            ColliderProxy& part = *parts[i];
            const LayerMask solid = SolidMask(part);
            if (solid == 0) continue;
            const Bounds bounds = world.Current(part).bounds;
            for (ColliderProxy* other : Near(i, solid, bounds)) {
                // What a search of these very bounds would have found.
                if (!IsObstacle(*other) || !bounds.Overlaps(other->bounds)) continue;
                const Overlap overlap = Measure(part, *other);
                if (overlap.escape.depth > kLeastDepth &&
                    overlap.escape.depth > deepest.escape.depth) {
                    deepest = overlap;
                }
            }
        }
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
        if (!InWorldFrame(object)) {
            const Ref<SceneObject> parent = object.Parent();
            push = parent->WorldToLocal(parent->Position() + push);
        }
        object.SetLocalPosition(object.LocalPosition() + push);
    }

    /// Whether every parent stands as the world does, so that a push is the same locally: as most
    /// bodies stand, under rooms and groups that only gather them.
    static bool InWorldFrame(const SceneObject& object) {
        for (const SceneObject* node = object.Parent().Get(); node; node = node->Parent().Get()) {
            const Vec3 at = node->LocalPosition();
            const Quat& turn = node->LocalRotation();
            const Vec3 scale = node->LocalScale();
            if (at.x != 0 || at.y != 0 || at.z != 0 || turn.x != 0 || turn.y != 0 || turn.z != 0 ||
                turn.w != 1 || scale.x != 1 || scale.y != 1 || scale.z != 1) {
                return false;
            }
        }
        return true;
    }

    PhysicsWorld& world;
    const std::vector<ColliderProxy*>& parts;
    const RigidBody& body;
    Crowd& crowd;
    size_t firstSlot;
};

}  // namespace

PushOut::PushOut() = default;

PushOut::~PushOut() = default;

void PushOut::operator()(PhysicsWorld& world, const std::vector<BodyParts>& bodies) {
    slots.clear();
    Crowd crowd{.slots = slots, .around = around, .step = ++steps};
    std::vector<Mover> movers;
    for (const BodyParts& parts : bodies) {
        if (!parts.body->IsFrozen()) movers.emplace_back(world, parts, crowd);
    }
    for (int pass = 0; pass < kMostCrowdPasses; ++pass) {
        bool moved = false;
        for (Mover& mover : movers) moved |= mover.SeparateFromBodies();
        if (!moved) break;
    }
    for (Mover& mover : movers) mover.ClearObstacles();
    for (const BodyParts& parts : bodies) parts.body->Settle();
    // What colliders that have gone or stopped left behind.
    if (around.size() > 2 * slots.size())
        std::erase_if(around, [&](const auto& entry) { return entry.second.step != steps; });
}
