/*
 * Checks skills whose scripts change a property or a record in the hero's data while they are
 * learnt. The fixture adds further skills that share a script with an existing one, or give it
 * other arguments, before the battle starts. The tests learn, modify and forget skills, reading
 * the hero's data between the steps. They show which properties are counted per source, which are
 * overwritten by the latest source, and what values a record falls back to.
 */
#include <functional>

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/hero/attack_charges.h"
#include "battle/entity/skill_agent.h"
#include "battle/spell/spell.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

// A second skill of the same script, and a pass-through row of two arguments.
constexpr int kSecondLine = 990501;
constexpr int kSecondSpeed = 990502;
constexpr int kTwoArgThrough = 990503;
constexpr int kFastSpeed = 990504;
constexpr int kSecondSplit = 990505;
constexpr int kSplit80 = 990506;
constexpr int kFiveArgStore = 990507;  // an attack store without its last two arguments
constexpr int kSecondBuffLev = 990508;

class SwitchScripts : public BattleTest {
protected:
    // The rows go in before StartBattle. A skill row points through sEffects at a row of
    // reptSkill_alone, which names the script, so the two IDs have to agree.
    SwitchScripts() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            // Appends a skill row and then sets its effects on the row just added. The arguments
            // may stand here or in the reptSkill_alone row; the calls below use both ways.
            const auto skill = [&](int id, const char* effects, const char* args) {
                tables.reptSkill_skill.push_back({.iSkillID = id, .sArgs = args});
                tables.reptSkill_skill.back().sEffects = effects;
            };
            skill(kSecondLine, "1012003", "");
            // 990502 + 10 gives 990512, the ID both speed skills name in their effects. They share
            // this script row and differ in their own arguments, 2 against 1.6.
            tables.reptSkill_alone.push_back(
                {.iSkillID = kSecondSpeed + 10, .sScriptID = "BulletSpeed"});
            skill(kSecondSpeed, "990512", "2|5");
            tables.reptSkill_alone.push_back(
                {.iSkillID = kTwoArgThrough + 10, .sScriptID = "HitThrough"});
            skill(kTwoArgThrough, "990513", "0.5|2");
            skill(kFastSpeed, "990512", "1.6|3");
            tables.reptSkill_alone.push_back(
                {.iSkillID = kSplit80, .sScriptID = "CreateEnergyBullet"});
            skill(kSecondSplit, "990506", "0.8");
            // Five arguments, as -15;15 is a single one. The skill row leaves its own arguments
            // empty, so these apply.
            tables.reptSkill_alone.push_back({.iSkillID = kFiveArgStore,
                                              .sArgs = "1|5|-15;15|2|50",
                                              .sScriptID = "AttackStore"});
            skill(kFiveArgStore, "990507", "");
            tables.reptSkill_alone.push_back(
                {.iSkillID = kSecondBuffLev, .sArgs = "3|2|2|1", .sScriptID = "BuffLev"});
            skill(kSecondBuffLev, "990508", "");
        });
        StartBattle();
    }

    static CEntityData& Data() { return *Hero()->DataEntity; }
};

TEST_F(SwitchScripts, EachSwitchesItsPropertyWhileLearntAndGivesItBackWhenForgotten) {
    // The probe returns double so that flags, counts and ratios go through one comparison; a flag
    // that is on reads as 1.
    struct Case {
        int skill;
        std::function<double()> probe;
        double learnt;
    };
    const Vec3 near = Hero()->Position();
    const Case cases[] = {
        {1012001, [] { return Data().mThroughEnemy; }, 1},
        {1012003, [] { return Data().GetBulletLine(); }, 1},
        {1012004, [] { return Data().GetBulletScale(); }, 1},
        {1012005, [] { return Data().mBulletSputter; }, 1},
        {1012006, [&] { return Data().GetBulletSpeedRatio(near); }, 1.6},
        {1012008, [] { return Data().mHitCreate2; }, 1},
        {1012009, [] { return Data().IsFlyStone(); }, 1},
        {1012010, [] { return Data().IsFlyWater(); }, 1},
        {1012011, [] { return Data().GetOnlyDemon(); }, 1},
        {1012012, [] { return Data().TurnTableCount; }, 1},
        {1012013, [] { return Data().GetFrontShield(); }, 1},
        {1012014, [] { return Data().MissHP_Count; }, 1},
        {1012015, [] { return Data().mHP2AttackRatio; }, 1},
        {1012016, [] { return Data().attribute->HitVampirePercent.ValuePercent(); }, 30},
        {1012017, [] { return Data().attribute->KillVampirePercent.ValuePercent(); }, 200},
        {1012002, [] { return Data().mThroughEnemy; }, 1},
    };
    // One skill is forgotten before the next is learnt. That matters where two cases probe the
    // same property, as 1012001 and 1012002 do with mThroughEnemy.
    for (const Case& one : cases) {
        const double before = one.probe();
        Hero()->LearnSkill(one.skill);
        EXPECT_NEAR(one.probe(), one.learnt, 1e-4) << one.skill;
        Hero()->RemoveSkill(one.skill);
        EXPECT_NEAR(one.probe(), before, 1e-4) << one.skill << " forgotten";
    }
    EndBattle();
}

TEST_F(SwitchScripts, TwoSourcesAddUpUnlessTheSwitchReplacesItsValue) {
    // Counted: one of two joiners gone leaves the bullets joined.
    Hero()->LearnSkill(1012003);
    Hero()->LearnSkill(kSecondLine);
    // The count goes from two to one here, so the bullets stay joined until the second skill is
    // forgotten too.
    Hero()->RemoveSkill(1012003);
    EXPECT_TRUE(Data().GetBulletLine());
    Hero()->RemoveSkill(kSecondLine);
    EXPECT_FALSE(Data().GetBulletLine());

    // Replaced: the later speed holds, and either one gone switches it off.
    const Vec3 at = Hero()->Position();
    Hero()->LearnSkill(kFastSpeed);
    Hero()->LearnSkill(kSecondSpeed);
    EXPECT_FLOAT_EQ(Data().GetBulletSpeedRatio(at), 2);
    // The earlier source goes, yet the ratio drops from 2 to 1 although kSecondSpeed is still
    // learnt: unloading resets the value and does not look for other holders.
    Hero()->RemoveSkill(kFastSpeed);
    EXPECT_FLOAT_EQ(Data().GetBulletSpeedRatio(at), 1);
    Hero()->RemoveSkill(kSecondSpeed);

    // The split's count adds up and its factor is the latest.
    Hero()->LearnSkill(1012008);
    Hero()->LearnSkill(kSecondSplit);
    // The count falls from 2 back to 1, but the factor stays at the 0.8 of the skill just
    // forgotten, since its former value is not restored.
    Hero()->RemoveSkill(kSecondSplit);
    EXPECT_EQ(Data().mHitCreate2, 1);
    EXPECT_FLOAT_EQ(Data().mHitCreate2Percent, 0.8f);
    Hero()->RemoveSkill(1012008);

    // Elements are sources: thunder and fire together head the shots with both.
    Hero()->LearnSkill(1012018);
    Hero()->LearnSkill(1012019);
    EXPECT_EQ(Data().ArrowHeadType, GameBattleElementEnum::eThunderFire);
    // With one element source gone the combined head must go as well, so the head is worked out
    // from the sources that remain.
    Hero()->RemoveSkill(1012019);
    EXPECT_NE(Data().ArrowHeadType, GameBattleElementEnum::eThunderFire);
    Hero()->RemoveSkill(1012018);
    EndBattle();
}

TEST_F(SwitchScripts, PassingThroughTakesItsCoefficientOnlyFromASingleArgument) {
    const auto coefficient = [] {
        return Data().attribute->BulletThroughCeofPercent.ValuePercent();
    };
    const int64_t before = coefficient();
    Hero()->LearnSkill(1012002);  // 0.5, which counts for nothing whole
    EXPECT_EQ(coefficient(), before);
    Hero()->RemoveSkill(1012002);
    // The row holds 0.5|2. Had the first argument been used, the coefficient would not have moved,
    // as with 1012002 above; the rise by 1 shows the default at work.
    Hero()->LearnSkill(kTwoArgThrough);  // two arguments: the default 1
    EXPECT_EQ(Data().mThroughEnemy, 1);
    EXPECT_EQ(coefficient(), before + 1);
    Hero()->RemoveSkill(kTwoArgThrough);
    EXPECT_EQ(Data().mThroughEnemy, 0);
    EXPECT_EQ(coefficient(), before);
    EndBattle();
}

TEST_F(SwitchScripts, RecordScriptsFillTheOwnersRecordsAndResetThemWhenForgotten) {
    Hero()->LearnSkill(1012101);
    // A reference into the hero's data, so the checks below see what later loads and unloads write
    // without fetching it again.
    const BuffLevelData& levels = Data().mBuffLevData;
    EXPECT_EQ(std::tuple(levels.mMaxLev, levels.mElemType),
              std::tuple(5, GameBattleElementEnum::eFire));
    const Ref<CPassiveSpell> script =
        Hero()->SkillAgent->GetSkillByID(1012101)->GetSpellEffByID(1012101);
    // Index 0 is the maximum level. ModifyAttr changes the loaded script and the owner's record
    // follows at once.
    script->ModifyAttr(0, "7");
    EXPECT_EQ(levels.mMaxLev, 7);
    // This record takes four arguments, indices 0 to 3, so index 4 is the first one refused, with
    // a logged error.
    script->ModifyAttr(4, "9");
    ExpectLoggedError("[CPassiveSpellBuffLev] OnModifyAttr attrIdx out of range, attrIdx = 4");
    Hero()->RemoveSkill(1012101);
    EXPECT_EQ(std::tuple(levels.mMaxLev, levels.mIncLev, levels.mElemType),
              std::tuple(1, 1, GameBattleElementEnum::eNone));

    // One record for both copies: the later load wins, and the first unload resets it for both.
    Hero()->LearnSkill(1012101);
    Hero()->LearnSkill(kSecondBuffLev);
    EXPECT_EQ(std::tuple(levels.mMaxLev, levels.mElemType),
              std::tuple(3, GameBattleElementEnum::eThunder));
    // The second copy is still learnt, but its maximum of 3 is lost: the record returns to 1, 1, 1
    // and no element.
    Hero()->RemoveSkill(1012101);
    EXPECT_EQ(std::tuple(levels.mMaxLev, levels.mIncLev, levels.mDecLev, levels.mElemType),
              std::tuple(1, 1, 1, GameBattleElementEnum::eNone));
    Hero()->RemoveSkill(kSecondBuffLev);

    Hero()->LearnSkill(1012104);
    EXPECT_EQ(Data().mExtraAttrModifier.mTargetBuffID, 1031);
    // An empty argument is accepted and leaves an empty value list.
    Hero()->SkillAgent->GetSkillByID(1012104)->GetSpellEffByID(1012104)->ModifyAttr(1, "");
    EXPECT_TRUE(Data().mExtraAttrModifier.mAttrValueList.empty());
    Hero()->RemoveSkill(1012104);

    Hero()->LearnSkill(1012105);
    EXPECT_TRUE(Data().mTargetAttrData.CheckApplyEff(4));
    EXPECT_FALSE(Data().mTargetAttrData.CheckApplyEff(3));
    Hero()->RemoveSkill(1012105);
    EXPECT_FALSE(Data().mTargetAttrData.CheckApplyEff(4));

    Hero()->LearnSkill(1012103);
    EXPECT_EQ(Data().mIceExtraData.mDizzyTime, 500);
    Hero()->RemoveSkill(1012103);
    // The reset interval is 100000 and not zero, so code reading the record must not take zero as
    // the sign that it is off.
    EXPECT_EQ(Data().mIceExtraData.mInterval, 100000);
    EndBattle();
}

TEST_F(SwitchScripts, TheAttackStoreKeepsItsChargeWithinANewSizeAndFillsAtZero) {
    struct Case {
        const char* levels;
        int max, charge;
    };
    // Starting from a maximum of 5 and a charge of 4: 3 cuts the charge to 3; 0 keeps the maximum
    // and fills the charge to 5; -1 changes neither; 8 raises the maximum and leaves the charge at
    // 4.
    const Case cases[] = {{"3", 3, 3}, {"0", 5, 5}, {"-1", 5, 4}, {"8", 8, 4}};
    for (const Case& one : cases) {
        Hero()->LearnSkill(1012106);
        AttackStoreData& store = Hero()->mAttackStoreData;
        EXPECT_TRUE(store.IsEnabled());
        EXPECT_EQ(std::tuple(store.mOffsetMin, store.mOffsetMax, store.mBulletNum),
                  std::tuple(-15, 15, 2));
        EXPECT_FLOAT_EQ(store.mFactor, 0.5f);
        EXPECT_FALSE(store.mContinus);
        // One below the maximum, so that both filling and cutting would change it.
        store.mCurLev = 4;
        Hero()->SkillAgent->GetSkillByID(1012106)->GetSpellEffByID(1012106)->ModifyAttr(1,
                                                                                        one.levels);
        EXPECT_EQ(std::tuple(store.mMaxLev, store.mCurLev), std::tuple(one.max, one.charge))
            << one.levels;
        // Forgetting disables the store, and the next case starts again from the values of the
        // skill's row.
        Hero()->RemoveSkill(1012106);
        EXPECT_FALSE(store.IsEnabled());
    }

    // Without the last two arguments these keep the values of a reset store.
    Hero()->LearnSkill(kFiveArgStore);
    const AttackStoreData& store = Hero()->mAttackStoreData;
    EXPECT_TRUE(store.IsEnabled());
    EXPECT_EQ(store.mMaxLev, 5);
    // Skill 1012106 above turns this off, whereas the row without that argument leaves it on.
    EXPECT_TRUE(store.mContinus);
    EXPECT_FLOAT_EQ(store.mAttackBackRatio, 0);
    Hero()->RemoveSkill(kFiveArgStore);
    EndBattle();
}

}  // namespace
