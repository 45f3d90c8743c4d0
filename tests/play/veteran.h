#pragma once

#include <cstdint>

namespace server {
class LocalServer;
}

/// Makes the account `uin` that of a player who has won every chapter before `chapter`, through
/// the server's own handlers, so that what it holds is what the game pays and no more: each
/// chapter is started, its rooms are reported cleared one by one and the battle is settled, which
/// opens the next chapter; every chapter box on the way is claimed; then each piece of gear is
/// appraised where the lenses and the gold allow, and worn by the hero played where its slot is
/// free and the player's level allows it. What kills let fall by chance, coins and pieces, is left
/// out, so the account is no richer than a lucky player's. The vitality that the starts spent has
/// come back, as it would have over the days of play, and `chapter` is the one chosen.
/// Throws `BotFailure` for a chapter that the tables lack and for any refusal on the way.
void MakeVeteran(server::LocalServer& server, uint32_t uin, int chapter);

/// Throws `BotFailure` unless every room of the chapter's layer table names a map to play.
void RequireRooms(server::LocalServer& server, uint32_t uin, int chapter);
