#pragma once

// What a fair fight of a chapter's room tells the server of, for tests that play rooms through the
// server's messages: a door opens only on the kills and the time that clearing the room takes.

#include <vector>

#include "server/call.h"

/// Seconds that any room of the game takes at least, and a fair fight there at most in a test.
constexpr double kFairRoomSeconds = 10;

/// The monsters that room `room` of `chapter` places on the first of its maps that is found, or on
/// the start map, all its levels together: the kills that clear it, as the server counts them.
std::vector<int> RoomMonsters(server::Call& call, int chapter, int room);

/// Has the chapter battle under way fight room `room` off stage, for a test of what follows its
/// door: its kills are counted as before an entry, with no coins or drops, and its fight began a
/// fair room's time ago.
void FightRoomOffstage(server::Call& call, int room);
