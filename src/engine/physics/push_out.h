#pragma once

#include "engine/physics/physics_world.h"

/// The first half of a physics step: moves the bodies out of each other, and then out of what
/// cannot move, so that walls have the last word.
void PushOut(PhysicsWorld& world, const std::vector<BodyParts>& bodies);
