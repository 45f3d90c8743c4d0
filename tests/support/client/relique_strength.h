#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "server/features/reliques.h"

class CEntityHero;

/// The hero's attack and maximum health in battle, and what they are made of.
struct HeroStrength {
    int64_t attackCount = 0;
    float attackShare = 0;  // the part added, 0.02 for 2 %
    int64_t attack = 0;
    int64_t healthCount = 0;
    float healthShare = 0;
    int64_t health = 0;
};

HeroStrength StrengthOf(const CEntityHero& hero);

/// What the reliques that the server holds add, by attribute key, as their rows say: each owned
/// relique its values at its level, each activated set its bonus cells up to its stars.
std::map<std::string, float> ReliqueBonus(const server::TReliqueRecords& held);

/// How the hero of a battle after the reliques, `after`, differs from the hero of one before them,
/// `before`, beyond what `bonus` adds; empty when it carries just that, its attack and health
/// made of their counts and shares and both grown.
std::vector<std::string> StrengthMismatches(const HeroStrength& before, const HeroStrength& after,
                                            std::map<std::string, float> bonus);
