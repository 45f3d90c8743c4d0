/*
 * Checks how a skill is installed on the hero and taken off again, apart from what its scripts do.
 * The fixture adds rows with attributes, weapon debuffs and a script ID that has no row. The tests
 * compare the hero's attack, speed and debuff list before and after learning, stacking and
 * unloading.
 */
#include <algorithm>

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/skill_agent.h"
#include "battle/spell/spell.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kSharpTips = 1000001;  // Attack% + 25
constexpr int kQuickStep = 990201;   // move speed, and a weapon debuff
constexpr int kSameDebuff = 990202;  // the same debuff again
constexpr int kBrokenScripts = 990203;
// The same number as the text 77 in the sDebuffs of the two rows below; they must change together.
constexpr int kDebuff = 77;
constexpr int kNoSuchAlone = 990299;

class Spells : public BattleTest {
protected:
    Spells() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            auto& skills = tables.reptSkill_skill;
            skills.push_back({.iSkillID = kQuickStep, .sAttributes = "MoveSpeed% + 50"});
            skills.back().sDebuffs = "77";
            skills.push_back({.iSkillID = kSameDebuff});
            skills.back().sDebuffs = "77";
            // Joins a valid attribute with a script ID that leads nowhere, so one skill shows both
            // the failure and the part that still works.
            skills.push_back({.iSkillID = kBrokenScripts, .sAttributes = "Attack% + 10"});
            skills.back().sEffects = "990299";
        });
        StartBattle();
    }

    // Counts occurrences rather than presence, as the list may hold the same debuff once per
    // skill.
    static size_t Debuffs() {
        const std::vector<int>& list = Hero()->GetDebuffList();
        return static_cast<size_t>(std::count(list.begin(), list.end(), kDebuff));
    }
};

TEST_F(Spells, ALearnedSkillAppliesItsAttributesAndRemovingItTakesThemBack) {
    const int64_t attack = Hero()->DataEntity->GetAttack();
    Hero()->LearnSkill(kSharpTips);
    EXPECT_TRUE(Hero()->SkillAgent->Holds(kSharpTips));
    EXPECT_GT(Hero()->DataEntity->GetAttack(), attack);
    Hero()->RemoveSkill(kSharpTips);
    EXPECT_EQ(Hero()->DataEntity->GetAttack(), attack);

    const float speed = Hero()->DataEntity->GetSpeed();
    Hero()->LearnSkill(kQuickStep);
    // 50 % more speed is a factor of 1.5, checked to within 1 % of the starting speed.
    EXPECT_NEAR(Hero()->DataEntity->GetSpeed(), speed * 1.5f, speed * 0.01f);
    EndBattle();
}

TEST_F(Spells, UnloadingASkillRemovesOneOccurrenceOfEachOfItsWeaponDebuffs) {
    Hero()->LearnSkill(kQuickStep);
    Hero()->LearnSkill(kSameDebuff);
    EXPECT_EQ(Debuffs(), 2u);
    // Both skills added debuff 77, so removing one must leave a single entry. Erasing by value
    // would empty the list and take the other skill's debuff with it.
    Hero()->RemoveSkill(kQuickStep);
    EXPECT_EQ(Debuffs(), 1u);
    Hero()->RemoveSkill(kSameDebuff);
    EXPECT_EQ(Debuffs(), 0u);
    EndBattle();
}

TEST_F(Spells, AScriptWithoutItsRowIsLoggedAndSkippedWhileTheRestOfTheSkillInstalls) {
    const int64_t attack = Hero()->DataEntity->GetAttack();
    Hero()->LearnSkill(kBrokenScripts);
    ExpectLoggedError("InstallEffects cfg == null, id = 990299");
    EXPECT_GT(Hero()->DataEntity->GetAttack(), attack);
    const Ref<CSpell> spell = Hero()->SkillAgent->GetSkillByID(kBrokenScripts);
    ASSERT_TRUE(spell);
    // The spell itself is held, but the script that failed to install is not in it, so a lookup by
    // its ID comes back empty.
    EXPECT_FALSE(spell->GetSpellEffByID(kNoSuchAlone));
    EndBattle();
}

TEST_F(Spells, AttributeAndStackingSkillsMayBeHeldManyTimes) {
    const int64_t attack = Hero()->DataEntity->GetAttack();
    Hero()->AddSkillAttribute(kSharpTips);
    const int64_t once = Hero()->DataEntity->GetAttack();
    // The same skill ID is added a second time by the stacking way, and the attack rises again
    // instead of the repeat being ignored.
    Hero()->AddSkillOverLying(kSharpTips);
    EXPECT_GT(once, attack);
    EXPECT_GT(Hero()->DataEntity->GetAttack(), once);
    // Must take off both copies, since the attack has to return exactly to its starting value.
    Hero()->SkillAgent->UnLoadAllSkills();
    EXPECT_EQ(Hero()->DataEntity->GetAttack(), attack);
    EndBattle();
}

}  // namespace
