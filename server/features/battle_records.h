#pragma once

// What the server keeps of a battle under way, chapter or reward dungeon alike, so that a battle
// left unfinished can be resumed or settled at the next login.

#include <string>
#include <string_view>

#include "net/protocol/hero.h"
#include "net/protocol/reward_stage.h"
#include "server/call.h"
#include "server/features/chapters.h"
#include "server/features/room_census.h"

namespace server {

/// Forgets what the current hero carried through the last battle.
void ClearHeroBattle(Call& call);
/// Keeps the current hero's state as a room's result reports it, and the map it stands on.
/// Gives the hero's record, or null without a current hero.
GameClient::THeroInfo* KeepHeroBattle(Call& call,
                                      const std::optional<GameClient::THeroTempAttr>& attr,
                                      const std::string& room);

/// The kills counted in room `room` of the chapter battle under way, while it is the room being
/// played or the one last cleared, each with the second from the room's first start at which it
/// fell, as the server's own clock had it. Empty for any other room.
std::vector<RoomKill> RoomFalls(Call& call, int room);

/// Grants an award text in the chapter battle under way: its settlement pays what the account
/// keeps of it with the battle's gold, under the day's multiplier, and lists it. Once that battle
/// is settled, or without one, it is paid at once.
void AwardInBattle(Call& call, std::string_view awards);

/// Told when the tutorial's guide steps on: a battle still under way when the tutorial is done
/// shows the chapter's gold on its counter from then on, and its settlement pays it.
void TutorialStepped(Call& call);

/// The reward dungeon started and not yet settled, or null.
const TDungeonRun* DungeonUnderWay(Call& call);
/// The dungeons' play records, with the one under way and the room it has reached.
GameClient::TRewardGameData RewardGameData(Call& call);

}  // namespace server
