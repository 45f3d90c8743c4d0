/*
 * Checks that reliques strengthen a hero by just what their table rows promise. `StrengthOf` takes
 * a snapshot of a battle hero, `ReliqueBonus` works out the expected gain from the server's
 * records, and `StrengthMismatches` compares two snapshots against that gain. Attribute keys such
 * as "Attack%" link the last two.
 */
#include "support/client/relique_strength.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "config/cdt_mgr.h"
#include "config/facades/relique_tables.h"
#include "net/protocol/player.h"
#include "server/features/reliques.h"

HeroStrength StrengthOf(const CEntityHero& hero) {
    const CEntityData& data = *hero.DataEntity;
    return {.attackCount = data.attribute->AttackValue.Value(),
            .attackShare = data.attribute->AttackValuePercent.Value(),
            .attack = data.GetAttackBase(),
            .healthCount = data.attribute->HPValue.Value(),
            .healthShare = data.attribute->HPValuePercent.Value(),
            .health = data.MaxHP};
}

std::map<std::string, float> ReliqueBonus(const server::TReliqueRecords& held) {
    std::map<std::string, float> bonus;
    const auto& tables = CDTMgr::Instance();
    std::map<int, int> levels;
    for (const GameClient::TNatural& relique : held.reptNatural) {
        if (relique.iLvl < 1) continue;
        // The suits below read these levels, so this loop has to run first.
        levels[relique.iID] = relique.iLvl;
        const auto row = tables.DT_Relique_Relique.GetItemByID(relique.iID);
        const auto names = text::Split(row->sBaseAttributes, '|');
        const auto first = text::Split(row->sProp, '|');
        const auto step = text::Split(row->sPropUp, '|');
        // The three cells at one index belong together. A first value of 10 with a step of 2 gives
        // 10 + 2 × 2 = 14 at level 3, and level 1 gives the first value alone.
        for (size_t i = 0; i < names.size(); ++i)
            bonus[text::Trim(text::Split(names[i], '+')[0])] +=
                parse::Float(first[i]) +
                parse::Float(step[i]) * static_cast<float>(relique.iLvl - 1);
    }
    for (const int suit : held.reptActiveSuit) {
        const auto row = tables.DT_Relique_Suit.GetItemByID(suit);
        const auto stars = text::Split(row->sSuitLv, '|');
        // A suit is as high as its weakest relique, capped by the last star level. With a cap of 3
        // and reliques at 2 and 5 it reaches 2, so cells 0 and 1 both count. A relique that is not
        // held reads as level 0 and leaves the suit without a bonus.
        int level = parse::Int(stars.back());
        for (const std::string& relique : text::Split(row->sSuitGroup, '|'))
            level = std::min(level, levels[parse::Int(relique)]);
        const auto cells = text::Split(row->sAttributes, '|');
        for (int cell = 0; cell < level; ++cell) {
            // A cell reads as something before '*', then key '+' value; only the part after '*' is
            // used.
            const auto entry = text::Split(text::Split(cells[cell], '*')[1], '+');
            bonus[text::Trim(entry[0])] += parse::Float(entry[1]);
        }
    }
    return bonus;
}

// `bonus` is a copy because looking up a missing key inserts a 0. An attribute without a bonus is
// thus expected to stay as it was, and the caller's map is untouched.
std::vector<std::string> StrengthMismatches(const HeroStrength& before, const HeroStrength& after,
                                            std::map<std::string, float> bonus) {
    std::vector<std::string> wrong;
    const auto count = [&](const char* what, int64_t was, int64_t is, const std::string& key) {
        const int64_t expected = was + std::lround(bonus[key]);
        if (is != expected)
            wrong.push_back(fmt::format("{} count {}, where {} + {} gives {}", what, is, was,
                                        bonus[key], expected));
    };
    const auto share = [&](const char* what, float was, float is, const std::string& key) {
        // Percent keys hold whole percents while shares are fractions, so a bonus of 2 adds 0.02.
        const float expected = was + bonus[key] / 100;
        if (std::abs(is - expected) > 1e-4f)
            wrong.push_back(fmt::format("{} share {}, where {} + {} % gives {}", what, is, was,
                                        bonus[key], expected));
    };
    const auto made = [&](const char* what, int64_t total, int64_t counted, float added) {
        const double expected = std::trunc(static_cast<double>(counted) * (1 + added));
        // Allows one point either way for rounding: 105 with a share of 0.02 gives 107.1, cut to
        // 107, and 106 to 108 pass.
        if (std::abs(static_cast<double>(total) - expected) > 1)
            wrong.push_back(fmt::format("{} {}, where {} × (1 + {}) gives {}", what, total, counted,
                                        added, expected));
    };
    count("attack", before.attackCount, after.attackCount, "Attack");
    share("attack", before.attackShare, after.attackShare, "Attack%");
    count("health", before.healthCount, after.healthCount, "HPMax");
    share("health", before.healthShare, after.healthShare, "HPMax%");
    made("attack", after.attack, after.attackCount, after.attackShare);
    made("health", after.health, after.healthCount, after.healthShare);
    // Equal totals are reported too, so the bonus must raise both attack and health.
    if (after.attack <= before.attack)
        wrong.push_back(fmt::format("attack {} did not grow from {}", after.attack, before.attack));
    if (after.health <= before.health)
        wrong.push_back(fmt::format("health {} did not grow from {}", after.health, before.health));
    return wrong;
}
