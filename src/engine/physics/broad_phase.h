#pragma once

#include <memory>
#include <vector>

#include "engine/physics/volume.h"

struct btDbvtNode;
struct ColliderProxy;

/// Finds the few colliders of one layer that a shape may touch.
class BroadPhase {
public:
    using Leaf = btDbvtNode*;

    BroadPhase();
    ~BroadPhase();

    Leaf Insert(ColliderProxy& proxy, const Bounds& bounds);
    void Move(Leaf leaf, const Bounds& bounds);
    void Remove(Leaf leaf);

    /// Appends, in no set order, what `bounds` may meet on its way along a unit direction.
    void Find(const Bounds& bounds, Vec3 direction, float length,
              std::vector<ColliderProxy*>& found);

private:
    struct Tree;

    std::unique_ptr<Tree> tree;
};
