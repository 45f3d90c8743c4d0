#pragma once

// The achievements' progress, which the features that see a deed count toward them.

#include "server/call.h"

namespace server {

/// One more monster defeated, toward the hunting achievement; its new progress is pushed.
void CountAchievementKill(Call& call);
/// Monsters caught for the camp, toward the taming achievement.
void CountAchievementCatch(Call& call, int caught);
/// Pieces of gear melted, toward the smelting achievement.
void CountAchievementMelt(Call& call, int pieces);

/// Writes the bonuses of the title that the achievement experience has reached into the record of
/// every hero the player owns, where the heroes' power counts them: those of each title up to it,
/// a percent in hundredths, as the client lists them when the title changes under it.
void KeepTitleProperties(Call& call);

}  // namespace server
