/*
 * Checks passive skill scripts and the small records that hold skill arguments. A probe script is
 * registered under a text id, and rows added before the battle name that id, so learning the skill
 * builds probes whose counters show which hooks ran. Other tests load and unload a script by hand,
 * or fill records straight from lists of strings, which needs no battle.
 */
#include "base/registry.h"
#include "battle/entity/buffs/buff_settings.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/skill_agent.h"
#include "battle/spell/skill_util.h"
#include "battle/spell/spell.h"
#include "config/cdt_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/schema/all_game_cfg.h"
#include "engine/scene/scene_object.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kProbeSkill = 990301;  // the probe script twice, and a creation effect
constexpr int kProbeAlone = 990311;  // Attack% + 20
constexpr int kHealEffect = 3100010;

/// Counts its hooks.
class CPassiveSpellProbe final : public CPassiveSpell {
public:
    int plainLoads = 0, argLoads = 0, unloads = 0;
    std::string changed;

protected:
    void OnLoad(const EventArgs& args) override {
        ++argLoads;
        // The base passes on to the plain hook, so a load with arguments raises both counters;
        // without this call plainLoads would stay at 0.
        CPassiveSpell::OnLoad(args);
    }
    void OnLoad() override { ++plainLoads; }
    void OnUnLoad() override { ++unloads; }
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        changed = std::to_string(attrIdx) + ":" + attrStr;
    }
};

// Registers during static initialisation, before a test can ask for the id. The text must equal
// sScriptID in the added row. Nothing reads the variable, hence the attribute.
[[maybe_unused]] const bool registered =
    Registry<CPassiveSpell, std::string>::Add<CPassiveSpellProbe>("Probe");

class PassiveSpells : public BattleTest {
protected:
    PassiveSpells() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptSkill_alone.push_back({.iSkillID = kProbeAlone,
                                              .sAttributes = "Attack% + 20",
                                              .iCreateEffectID = kHealEffect,
                                              .sArgs = "1|2",
                                              .sScriptID = "Probe"});
            tables.reptSkill_skill.push_back({.iSkillID = kProbeSkill});
            // Naming the same row twice makes the skill hold two scripts with one id, which lets
            // the tests tell one script's share from the total.
            tables.reptSkill_skill.back().sEffects = "990311|990311";
        });
        StartBattle();
    }

    // Gives one of the two probes, and null when the hero does not have the skill.
    static Ref<CPassiveSpellProbe> Probe() {
        const Ref<CSpell> spell = Hero()->SkillAgent->GetSkillByID(kProbeSkill);
        return spell ? spell->GetSpellEffByID(kProbeAlone).As<CPassiveSpellProbe>() : nullptr;
    }
};

TEST_F(PassiveSpells, AScriptAddsItsAttributesAndEffectUntilItIsUnloadedOnce) {
    const int64_t attack = Hero()->DataEntity->GetAttack();
    Hero()->LearnSkill(kProbeSkill);
    const Ref<CPassiveSpellProbe> probe = Probe();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->FileID(), "Probe");
    EXPECT_EQ(probe->FileName(), "CPassiveSpellProbe");
    // The row's own sArgs do not count here: the argument hook runs for arguments handed to Load,
    // and learning hands over none.
    EXPECT_EQ(probe->plainLoads, 1);  // no arguments: the plain hook only
    EXPECT_EQ(probe->argLoads, 0);
    ASSERT_TRUE(probe->EffTmp());
    EXPECT_EQ(probe->EffTmp()->Parent(), Hero()->GetKetNode(4));
    // Both scripts of the skill add their 20 %.
    EXPECT_NEAR(static_cast<double>(Hero()->DataEntity->GetAttack()), attack * 1.4, attack * 0.02);

    probe->UnLoad();
    // The second call must do nothing: the hook stays at one run and the attributes are not taken
    // twice.
    probe->UnLoad();
    EXPECT_EQ(probe->unloads, 1);
    EXPECT_FALSE(probe->EffTmp());
    // The other script still adds its share. From an attack of 100, both give about 140, one gives
    // 120, and removal returns to 100.
    EXPECT_NEAR(static_cast<double>(Hero()->DataEntity->GetAttack()), attack * 1.2, attack * 0.02);
    // This covers the probe already unloaded by hand as well. Were its 20 percent taken again, the
    // attack would end below its start, so the next check is exact.
    Hero()->RemoveSkill(kProbeSkill);
    EXPECT_EQ(Hero()->DataEntity->GetAttack(), attack);
    EndBattle();
}

TEST_F(PassiveSpells, ArgumentsReachTheArgumentHookAndChangesReachTheFirstScriptOfTheRow) {
    // Belongs to no skill of the hero, so the test has to unload it itself.
    const Ptr<CPassiveSpellProbe> probe = New<CPassiveSpellProbe>();
    probe->Load(Hero(), CDTMgr::Instance().DT_Skill_Skill.GetItemByID(kProbeSkill),
                CDTMgr::Instance().DT_Skill_Alone.GetItemByID(kProbeAlone), {7});
    EXPECT_EQ(probe->argLoads, 1);
    EXPECT_EQ(probe->plainLoads, 1);  // which the base forwards to
    probe->UnLoad();

    Hero()->LearnSkill(kProbeSkill);
    Probe()->ModifyAttr(1, "5");
    EXPECT_EQ(Probe()->changed, "1:5");
    EndBattle();
}

TEST_F(PassiveSpells, WithoutAnEntityAScriptOnlyHoldsItsRows) {
    const Ptr<CPassiveSpell> holder = New<CPassiveSpell>();
    // With no entity there is nobody to carry attributes or an effect, so the effect named by the
    // row is not made, yet the script counts as inited.
    holder->Load(nullptr, CDTMgr::Instance().DT_Skill_Skill.GetItemByID(kProbeSkill),
                 CDTMgr::Instance().DT_Skill_Alone.GetItemByID(kProbeAlone), {});
    EXPECT_TRUE(holder->HasInited());
    EXPECT_FALSE(holder->EffTmp());
    EXPECT_EQ(holder->FileName(), "CPassiveSpell");
    EXPECT_EQ(holder->AloneID(), kProbeAlone);
    holder->UnLoad();
    EndBattle();
}

TEST(SkillSettings, RecordsFillFromTheirArgumentsAndIgnoreTooFew) {
    BuffLevelData levels;
    // Too few arguments are logged and leave the record at its defaults; the first value, 5, is
    // not taken either.
    levels.Init({"5", "2"});
    ExpectLoggedError("[BuffLevelData] Init argArr.Length < 4");
    EXPECT_EQ(levels.mMaxLev, 1);
    levels.Init({"5", "2", "3", "2"});
    EXPECT_EQ(std::tuple(levels.mMaxLev, levels.mIncLev, levels.mDecLev, levels.mElemType),
              std::tuple(5, 2, 3, GameBattleElementEnum::eFire));
    levels.Reset();
    EXPECT_EQ(levels.mMaxLev, 1);

    IceElemExtraData ice;
    EXPECT_EQ(ice.mInterval, 100000);
    ice.Init({"3000", "500", "Damage + 1", "2000"});
    EXPECT_EQ(std::tuple(ice.mInterval, ice.mDizzyTime, ice.mFormuStr, ice.mCD),
              std::tuple(3000, 500, std::string("Damage + 1"), 2000));

    SkillExtraAttrModifier extra;
    extra.Init({"40"});
    ExpectLoggedError("[SkillExtraAttrModifier] Init argArr.Length < 2");
    extra.Init({"40", "Attack% + 10;Crit + 5"});
    extra.Init({"41", "Attack% + 20"});  // added to the first texts
    // A second Init replaces the buff id but appends its texts. The first text was split at its
    // semicolon, so the list holds 2 + 1 = 3 entries.
    EXPECT_EQ(extra.mTargetBuffID, 41);
    EXPECT_EQ(extra.mAttrValueList,
              (std::vector<std::string>{"Attack% + 10", "Crit + 5", "Attack% + 20"}));

    BuffFormuModifier formula;
    formula.Init({"7"});
    ExpectLoggedError("[BuffFormuModifier] Init argArr.Length < 2");
    EXPECT_EQ(formula.mBuffID, 0);
}

TEST(SkillSettings, ARecoveryRuleReadsItsSignAndMakesPercentsFractions) {
    struct Case {
        std::vector<std::string> args;
        LayerRecoverCheckType type;
        std::string key;
        int sign;
        float value;
    };
    const Case cases[] = {
        {{"1", "HPRecover% + 5"}, LayerRecoverCheckType::Monster, "HPRecover%", 1, 0.05f},
        {{"4", "FixedDamage - 30"}, LayerRecoverCheckType::Boss, "FixedDamage", -1, 30},
        {{"2", "HPRecover * 3"}, LayerRecoverCheckType::Even, "HPRecover", 0, 3},
    };
    for (const Case& c : cases) {
        LayerRecoverData rule;
        // The second argument splits into key, sign and number. A percent key divides the number
        // by 100, so 5 becomes 0.05, while 30 stays 30. Plus gives 1, minus -1, and the
        // multiplication sign 0.
        rule.Init(c.args);
        EXPECT_EQ(rule.mCheckType, c.type) << c.args[1];
        EXPECT_EQ(rule.mAttrStr, c.key);
        EXPECT_EQ(rule.mSymbol, c.sign);
        EXPECT_FLOAT_EQ(rule.mValue, c.value);
    }
}

TEST_F(PassiveSpells, ARuleTakesItsShareOfTheEntitysHealthWithoutItsSign) {
    CEntityData& data = *Hero()->DataEntity;
    data.MaxHP = 1000;
    data.CurrentHP = 300;
    struct Case {
        const char* key;
        float expected;
    };
    for (const Case& c :
         {Case{"TargetHP%", 150}, Case{"TargetHPMax%", 500}, Case{"HPRecover%", 500},
          Case{"FixedDamage", 0.5f}, Case{"Unknown", 0}, Case{"", 0}}) {
        // The sign is negative throughout, yet the results are not: applying it is left to the
        // caller. Half of the current 300 is 150 and half of the maximum 1000 is 500; a fixed
        // amount is returned as it is, and an unknown or empty key gives 0.
        const LayerRecoverData rule{.mAttrStr = c.key, .mSymbol = -1, .mValue = 0.5f};
        EXPECT_FLOAT_EQ(CSkillUtil::GetAttrNumByFormuStr(rule, *Hero()), c.expected) << c.key;
    }
    // An effect id of 0 means no effect, so nothing is created.
    EXPECT_FALSE(CSkillUtil::CreateEffect(0, Hero()));
    EndBattle();
}

TEST(SkillChances, IndependentChancesCombineAndOneIsTakenBackByItsNegation) {
    CAttrExternal chances(0.5f);
    // Chances combine as 1 - (1 - 0.5) * (1 - 0.5) = 0.75. Negating one divides its factor out
    // again: 1 - 0.25 / 0.5 = 0.5.
    chances.RefreshAttr(0.5f);
    EXPECT_FLOAT_EQ(chances.Value(), 0.75f);
    chances.RefreshAttr(-0.5f);
    EXPECT_FLOAT_EQ(chances.Value(), 0.5f);
    // No chance of 0.3 was ever added, so its negation changes nothing. The last call takes back
    // the chance given to the constructor.
    chances.RefreshAttr(-0.3f);
    EXPECT_FLOAT_EQ(chances.Value(), 0.5f);
    chances.RefreshAttr(-0.5f);
    EXPECT_FLOAT_EQ(chances.Value(), 0);
}

}  // namespace
