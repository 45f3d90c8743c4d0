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

}  // namespace server
