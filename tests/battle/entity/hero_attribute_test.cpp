/*
 * Checks how bonus texts become hero attributes and how a set of attributes becomes a combat power
 * number. ExcuteHero sorts each text into an equipment bonus, an attribute or a level-up text kept
 * for later, and returns false for what it does not know. The power tests rely on the weights that
 * the fixture writes into the tables.
 */
#include "battle/entity/attributes/hero_attribute.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"

namespace {

constexpr int kHero = 1001;

class HeroAttribute : public CoreTest {
protected:
    HeroAttribute() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char = {{.iID = kHero, .iTypeID = 1, .iSpeed = 300, .iHP = 500}};
            // The last row names an attribute that does not exist; it must add nothing to the sum.
            tables.reptCharacter_Fighting = {{.sAttribute = "AttackValue", .sWeight = "2"},
                                             {.sAttribute = "HitRate", .sWeight = "3"},
                                             {.sAttribute = "CritRate", .sWeight = "0.1"},
                                             {.sAttribute = "NoSuchValue", .sWeight = "9"}};
        });
    }
};

TEST_F(HeroAttribute, TheEquipmentBonusReachesEverySlotButTheHero) {
    CHeroAttribute hero;
    EXPECT_TRUE(hero.ExcuteHero("Global_UP_EquipAll% + 10"));
    for (int slot : {1, 4, 16, 32}) EXPECT_FLOAT_EQ(hero.GetAdditionPercent(slot), 0.1f) << slot;
    // Slot 2 is the hero's own, which the bonus for all equipment leaves out.
    EXPECT_FLOAT_EQ(hero.GetAdditionPercent(2), 0);
    EXPECT_FLOAT_EQ(hero.Up_Hero.Value(), 0);
    hero.ClearBattle();
    EXPECT_FLOAT_EQ(hero.GetAdditionPercent(1), 0);
}

TEST_F(HeroAttribute, TextsAreBonusesAttributesOrKeptForTheBattle) {
    CHeroAttribute hero;
    EXPECT_TRUE(hero.ExcuteHero("Attack% + 12.5"));
    // Percentages are held in hundredths of a percent, so 12.5 becomes 1250 and 10000 stands for a
    // full 1.
    EXPECT_EQ(hero.attribute->AttackValuePercent.ValuePercent(), 1250);
    EXPECT_TRUE(hero.ExcuteHero("LevelUp:Attack + 5"));
    EXPECT_EQ(hero.levelups, std::vector<std::string>{"LevelUp:Attack + 5"});
    EXPECT_FALSE(hero.ExcuteHero("Nonsense + 5"));
    EXPECT_FALSE(hero.ExcuteHero("Global_Nonsense", 5));
    EXPECT_TRUE(hero.ExcuteHero("Global_HarvestLevel", 5));
}

TEST_F(HeroAttribute, CombatPowerCountsOnlyBonusesOverTheCharactersBase) {
    const Ptr<CAttributeBase> set = New<CAttributeBase>();
    set->Excute("Attack", 100);
    set->Excute("HitRate%", 10000);
    set->Excute("CritRate%", 10000);
    // 200 for the attack, 0.1 for the crit rate, and the hit rate of 1 only without a character.
    EXPECT_EQ(Fighting::CalculateFighting(*set, kHero), 201);
    // The sum is rounded up: 100 × 2 + 1 × 3 + 1 × 0.1 = 203.1 gives 204, and 200.1 above gives
    // 201.
    EXPECT_EQ(Fighting::CalculateFighting(*set, 0), 204);
    EXPECT_EQ(Fighting::CalFightingChar(4242), 0);
}

}  // namespace
