#pragma once

// The heroes that the player owns, and the rule in a hero's row that says how the player earns
// one: "way|condition|parameter".

#include <string>

#include "config/schema/character.h"
#include "server/call.h"

namespace server {

/// The row of a hero of the character table, or the request is refused.
const QELGameDataConfig::TCharacter_Char& RequireHeroRow(Call& call, int heroId);
/// Gives the player a hero that it does not own yet, or refuses the request, and tells of it.
void AddHero(Call& call, int heroId);

/// The rule's way: 1 given once its condition is met, 2 bought then; 0 for a rule it can't read.
int HeroRuleWay(const std::string& rule);
/// Whether the player meets the rule's condition: 1 a player level, 2 a chapter * 1000 + room
/// reached. Any other condition is never met here.
bool MeetsHeroCondition(Call& call, const std::string& rule);

}  // namespace server
