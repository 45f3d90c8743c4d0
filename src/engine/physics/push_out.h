#pragma once

#include <memory>
#include <unordered_map>

#include "engine/physics/physics_world.h"

/// The first half of a physics step: moves the bodies out of each other, and then out of what
/// cannot move, so that walls have the last word. What it found round each collider it keeps for
/// the next step.
class PushOut {
public:
    /// What a search found round one collider of a body, in serial order, whatever each is now.
    /// It holds while the collider stays within `around` and nothing in the layers searched
    /// changes, so that a body beside a wall finds the wall once, not at every step and push.
    struct Surroundings {
        Bounds around;
        LayerMask layers = 0;  // none before the first search
        uint64_t changes = 0;  // of those layers, as of the search
        std::vector<ColliderProxy*> found;
        uint64_t step = 0;  // the last that used it
    };

    PushOut();
    PushOut(const PushOut&) = delete;
    PushOut& operator=(const PushOut&) = delete;
    ~PushOut();

    void operator()(PhysicsWorld& world, const std::vector<BodyParts>& bodies);

private:
    std::unordered_map<uint64_t, Surroundings> around;  // by collider serial
    std::vector<Surroundings*> slots;                   // this step's, kept for their room
    uint64_t steps = 0;
};
