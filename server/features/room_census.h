#pragma once

// What can die in a room of a chapter.

#include "server/call.h"

namespace server {

/// The most kills of `monster` that room `room` of `chapter` can hold, counted from 1: those that
/// its maps place, all their waves together, and those that monsters bring there, split from
/// them at their deaths or summoned. 0 for a monster that cannot be in that room.
int MostKillsInRoom(Call& call, int chapter, int room, int monster);

}  // namespace server
