#pragma once

// What can die in a room of a chapter, on the one map that it plays.

#include <cstdint>
#include <vector>

#include "server/call.h"

namespace server {

/// A kill counted in the room being played: its monster as the client names it, and the second of
/// the room's fight in which it fell.
struct RoomKill {
    int monster = 0;
    int64_t second = 0;
};

/// Whether one of the maps that room `room` of `chapter` may play, counted from 1, holds all of
/// `kills` at once, `seconds` into the room's fight: the monsters that the map places, all their
/// waves together, and those that monsters bring there, split from them as they die or summoned
/// while they live, no faster than the summoner's own pace. False for a room that none of the
/// monsters can be in.
bool RoomHolds(Call& call, int chapter, int room, const std::vector<RoomKill>& kills,
               int64_t seconds);

/// What the door of a room waits for in a fair fight, on whichever of its maps asks least: the
/// kills of the monsters that the map brings at the fewest, and the time from the room's start,
/// made of the pauses that the room itself takes and no hero can shorten.
struct RoomClearing {
    int kills = 0;
    int64_t milliseconds = 0;
};

/// The least that clearing room `room` of `chapter` takes. `takenUp`: the room is played again
/// after an entry, and a wave room then brings its opening level alone. Nothing for a room that
/// no map is found for.
RoomClearing LeastClearing(Call& call, int chapter, int room, bool takenUp);

/// Whether `killed`, the monsters counted in the room, hold every boss that one of its maps
/// places. True for a room whose maps place none.
bool BossesFell(Call& call, int chapter, int room, const std::vector<int>& killed);

/// Whether the room's own row makes it a boss room: the maps that it names are boss maps.
bool IsBossRoom(Call& call, int chapter, int room);

}  // namespace server
