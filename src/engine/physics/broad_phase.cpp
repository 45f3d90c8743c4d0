#include "engine/physics/broad_phase.h"

#include <algorithm>

#include "engine/physics/bullet.h"

// This comes after bullet.h, which sets the precision.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace {

/// The room that a leaf is given when it moves, so that most moves leave the tree alone.
constexpr double kMoveMargin = 0.3;
/// Keeps bounds that just touch from being missed.
constexpr float kSearchMargin = 1e-3f;
/// A sweep no longer than this many of its shape's diagonals searches the box that it covers.
constexpr float kShortStep = 2;

/// The fewest inserts between balances. A larger tree waits for as many inserts as it has leaves,
/// so that a wave of new shots does not rebuild it over and over: a balance costs in proportion
/// to the leaves, which keeps its share of each insert the same at any size.
constexpr int kInsertsBetweenBalances = 64;
/// Below this many leaves balancing turns to a method that is better, but cubic.
constexpr int kLeavesPairedOff = 8;

btDbvtVolume ToVolume(const Bounds& bounds) {
    return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents));
}

struct Gatherer final : btDbvt::ICollide {
    explicit Gatherer(std::vector<ColliderProxy*>& found) : found(found) {}

    using ICollide::Process;
    void Process(const btDbvtNode* leaf) override {
        found.push_back(static_cast<ColliderProxy*>(leaf->data));
    }

    std::vector<ColliderProxy*>& found;
};

}  // namespace

struct BroadPhase::Tree : btDbvt {
    /// A room's tiles arrive row by row, which makes a tree as deep as a list. A leaf that moves
    /// out of its room is put back from the root, as an insert would be, and needs no balance.
    void BalanceIfDue() {
        if (insertsSinceBalance < std::max(kInsertsBetweenBalances, m_leaves)) return;
        insertsSinceBalance = 0;
        optimizeTopDown(kLeavesPairedOff);
    }

    /// What stands where a box stands: a plain walk, lighter than a sweep of no length. A child is
    /// tested before it is stacked, so that what the box misses never is.
    void Overlapping(const btDbvtVolume& volume, ICollide& gatherer) {
        if (!m_root || !Intersect(m_root->volume, volume)) return;
        if (m_root->isleaf()) return gatherer.Process(m_root);
        searchStack.resize(0);
        searchStack.push_back(m_root);
        while (searchStack.size() > 0) {
            const btDbvtNode* node = searchStack[searchStack.size() - 1];
            searchStack.pop_back();
            for (const btDbvtNode* child : node->childs) {
                if (!Intersect(child->volume, volume)) continue;
                if (child->isinternal()) {
                    searchStack.push_back(child);
                } else {
                    gatherer.Process(child);
                }
            }
        }
    }

    btAlignedObjectArray<const btDbvtNode*> searchStack;
    int insertsSinceBalance = 0;
};

BroadPhase::BroadPhase() : tree(std::make_unique<Tree>()) {}

BroadPhase::~BroadPhase() = default;

BroadPhase::Leaf BroadPhase::Insert(ColliderProxy& proxy, const Bounds& bounds) {
    ++tree->insertsSinceBalance;
    return tree->insert(ToVolume(bounds), &proxy);
}

void BroadPhase::Move(Leaf leaf, const Bounds& bounds) {
    btDbvtVolume volume = ToVolume(bounds);
    tree->update(leaf, volume, kMoveMargin);
}

void BroadPhase::Remove(Leaf leaf) {
    tree->remove(leaf);
}

void BroadPhase::Find(const Bounds& bounds, Vec3 direction, float length,
                      std::vector<ColliderProxy*>& found) {
    tree->BalanceIfDue();
    Gatherer gatherer(found);
    // A short step is a box barely larger than the shape, and walking the tree for that box
    // costs less than following the ray. What it finds beyond the ray's path the narrow phase
    // rejects, since nothing there is within the search margin of the path.
    if (length == 0 || length <= kShortStep * bounds.Size().Length()) {
        const Bounds swept = length == 0 ? bounds : bounds.Swept(direction * length);
        const Bounds grown = swept.Grown(kSearchMargin);
        tree->Overlapping(btDbvtVolume::FromCE(ToBullet(grown.center), ToBullet(grown.extents)),
                          gatherer);
        return;
    }
    const btVector3 from = ToBullet(bounds.center);
    const btVector3 reach = ToBullet(bounds.Grown(kSearchMargin).extents);
    btVector3 inverse;
    unsigned signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1.0 / direction[axis];
        signs[axis] = inverse[axis] < 0;
    }
    tree->rayTestInternal(tree->m_root, from, from, inverse, signs, length, -reach, reach,
                          tree->searchStack, gatherer);
}
