#pragma once

#include <memory>
#include <vector>

#include "engine/physics/volume.h"

struct ColliderProxy;

/// Finds the few colliders of one layer that a shape may touch. It files each collider under the
/// level cells, about a body wide, that its bounds cover, so that a move within its cells costs
/// nothing and a search looks only at what shares its cells.
class BroadPhase {
public:
    struct Entry;
    using Leaf = Entry*;

    BroadPhase();
    ~BroadPhase();

    Leaf Insert(ColliderProxy& proxy, const Bounds& bounds);
    void Move(Leaf leaf, const Bounds& bounds);
    void Remove(Leaf leaf);

    /// Appends, in no set order, what `bounds` may meet on its way along a unit direction: at
    /// least every collider whose bounds it meets, and few others.
    void Find(const Bounds& bounds, Vec3 direction, float length,
              std::vector<ColliderProxy*>& found);

private:
    struct Grid;

    std::unique_ptr<Grid> grid;
};
