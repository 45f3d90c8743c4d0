/*
 * Checks how an attribute set turns goods texts such as "Attack% + 12.5" into the numbers that a
 * battle reads. A text names a key, a sign and an amount; the set changes the count or the percent
 * of the matching field, and totals that depend on it follow. The tests go from single values to
 * combined texts, hooks, copies and snapshots, and end with a set built from a character's row.
 */
#include "battle/entity/attributes/attribute_base.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"

using namespace attributes;

namespace {

class Attributes : public CoreTest {
protected:
    static void Apply(CAttributeBase& target, std::initializer_list<const char*> goods) {
        for (const char* text : goods) EXPECT_TRUE(target.Excute(text)) << text;
    }

    CAttributeBase set;
};

TEST_F(Attributes, ValuesKeepTheirPartsApart) {
    // Percents are in ten-thousandths: 150 with 2000 is 150 * 1.2 = 180, and the count itself
    // stays 150.
    ValueBase count(150, 2000);
    EXPECT_EQ(count.Value(), 180);
    count.AddValuePercent(-2000);
    EXPECT_EQ(count.Value(), 150);
    EXPECT_EQ(ValueBase(26844).Value(), 26844);
    // 26845 * 10000 lies between two floats, which are 32 apart at that size; the nearest,
    // 268449984, divides to just under 26845 and is cut to 26844.
    EXPECT_EQ(ValueBase(26845).Value(), 26844);
    EXPECT_FLOAT_EQ(ValueTime(3000).Value(), 3);

    EXPECT_EQ(ValueFloatBase(0, 2500).ValueLong(), 2500);
    EXPECT_FLOAT_EQ(ValueFloatBase(2500, 2000).Value(), 0.3f);
    EXPECT_EQ(ValueFloatBase(2500, 2000).ValueLong(), 0);
}

TEST_F(Attributes, ARangeDrawsBetweenBothBoundsOnlyWhileItIsOn) {
    Apply(set, {"ReboundWallMin + 1", "ReboundWallMax + 3"});
    EXPECT_EQ(set.ReboundWall.Value(), 0);
    Apply(set, {"ReboundWall + 1"});
    std::set<int> drawn;
    for (int draw = 0; draw < 100; ++draw) drawn.insert(set.ReboundWall.Value());
    EXPECT_EQ(drawn, (std::set{1, 2, 3}));
}

TEST_F(Attributes, GoodsTextsChangeTheirFields) {
    // Repeated changes combine by field. Miss rates multiply what is left, 1 - 0.8 * 0.5 = 0.6;
    // taking the 20 back leaves 0.5, and a 30 that was never added takes nothing. AttackModify
    // multiplies, 1.5 * 2 = 3, and KillMonsterLessHP keeps the larger. An HPMax of 1 stays as it
    // is. HitVampireResult is (15 + 4) * 1.5 = 28.5, cut to 28, and follows an HPMax that comes
    // after it.
    const struct {
        std::vector<const char*> goods;
        const char* field;
        float value;
    } cases[] = {
        {{"Attack% + 12.5"}, "AttackValuePercent", 0.125f},
        {{"AttackValue% + 5"}, "Attack_Value", 0.05f},
        {{"Defence + 50", "Defence% + 20"}, "DefenceValue", 60},
        {{"BodyHit + 10", "BodyHit% - 50"}, "BodyHit", 5},
        {{"Att_Ice_Resist% + 30", "Att_Ice_Resist + 7"}, "Att_Ice_ResistPercent", 0.3f},
        {{"BulletForward + 1"}, "Bullet_Forward", 2},
        {{"DizzyDelay + 1500"}, "Monster_DizzyDelay", 1.5f},
        {{"MissRate% + 20", "MissRate% + 50"}, "MissRate", 0.6f},
        {{"MissRate% + 20", "MissRate% + 50", "MissRate% - 20", "MissRate% - 30"},
         "MissRate",
         0.5f},
        {{"AttackModify% + 50", "AttackModify% + 100"}, "AttackModify", 3},
        {{"AttackModify% + 50", "AttackModify% - 50"}, "AttackModify", 1},
        {{"KillMonsterLessHP% + 10", "KillMonsterLessHP% + 5"}, "KillMonsterLessHP", 0.1f},
        {{"KillMonsterLessHP% + 10", "KillMonsterLessHP% + 20"}, "KillMonsterLessHP", 0.2f},
        {{"HPMax + 1", "HPMax + 100", "HPMax% + 500"}, "HPValue", 1},
        {{"HPMax + 1", "HPMax% + 500"}, "HPValuePercent", 0},
        {{"HitVampire% + 1.5", "HitVampire + 4", "HitVampireAdd% + 50", "HPMax + 1000"},
         "HitVampireResult",
         28},
        {{"HPMax + 1010", "KillVampire% + 5", "HPMax% + 100"}, "KillVampireResult", 101},
    };
    for (const auto& c : cases) {
        CAttributeBase fresh;
        for (const char* goods : c.goods) Apply(fresh, {goods});
        EXPECT_NEAR(fresh.FindValue(c.field).value(), c.value, 1e-5f) << c.goods.front();
    }
}

TEST_F(Attributes, OnlyExactKeysApply) {
    for (const char* key : {"", "attack", "Monster_DizzyDelay", "HitRate", "HPAddPercent"}) {
        EXPECT_FALSE(set.Excute(key, 1)) << key;
    }
    EXPECT_TRUE(set.Excute("TrapHit%", 1));
    EXPECT_EQ(set.FindValue("HPMax"), std::nullopt);
}

TEST_F(Attributes, HooksFireAfterTheChange) {
    Apply(set, {"HPMax + 1000", "HPMax% + 20", "Attack + 200"});
    std::vector<int64_t> heard;
    const auto hear = Delegate<void(int64_t)>::Unowned([&](int64_t n) { heard.push_back(n); });
    set.OnHPUpdate += hear;
    set.OnAttackUpdate += hear;
    set.Shield_ValueAction += hear;
    set.OnMoveSpeedUpdate += Delegate<>::Unowned([&] { heard.push_back(set.MoveSpeed.Value()); });

    Apply(set, {"HPMax + 100", "Attack + 100", "Attack% + 50", "AddShieldValue + 30",
                "AddShieldValue + 5", "MoveSpeed + 400", "MoveSpeed% + 10"});
    // OnHPUpdate passes the base from before the change, 1000 * 1.2 = 1200, while GetHPBase then
    // gives 1100 * 1.2 = 1320. Attack is heard once, as 300 * 1.5 = 450, and the shield hook
    // passes each amount, not the sum.
    EXPECT_EQ(heard, (std::vector<int64_t>{1200, 450, 30, 5, 400, 400}));
    EXPECT_EQ(set.GetHPBase(), 1320);
}

TEST_F(Attributes, RevivesAreSpent) {
    Apply(set, {"RebornCount + 3"});
    set.Reborn_Refresh_Count(2);
    // Two of the three revives are struck off first; asking for the last one also spends it, so a
    // second call differs.
    EXPECT_TRUE(set.GetCanReborn());
    EXPECT_FALSE(set.GetCanReborn());
    EXPECT_EQ(set.RebornCount.Value(), 0);
}

TEST_F(Attributes, ACopyTakesResultsAndLeavesTheTargetsOwnVolleys) {
    Apply(set, {"HPMax + 1010", "Defence + 50", "Defence% + 20", "DamageResist% + 10",
                "MissRate% + 20", "HitVampire% + 5", "BulletSide + 1", "ArrowEjectCount + 1"});
    CAttributeBase copy;
    set.AttributeTo(copy);
    Apply(copy, {"Defence% + 50", "DamageResist% + 10", "MissRate% - 20"});

    // The copy takes the total of 60 as its count, so 50 percent more gives 90; parts copied apart
    // would give 50 * 1.7 = 85.
    EXPECT_EQ(copy.DefenceValue.Value(), 90);
    EXPECT_FLOAT_EQ(copy.Damage_Resistance.Value(), 0.2f);
    EXPECT_EQ(copy.MissRate.Value(), 0);
    EXPECT_FLOAT_EQ(set.MissRate.Value(), 0.2f);
    EXPECT_EQ(copy.HitVampire.Value(), 50);
    EXPECT_EQ(copy.HitVampireResult, 50);
    EXPECT_EQ(copy.Bullet_Side.Value(), 0);
    EXPECT_TRUE(copy.ArrowEject.Enable());
}

TEST_F(Attributes, ASnapshotRestoresThePartsExactly) {
    Apply(set, {"HPMax + 1010", "HitVampire% + 5", "Defence + 50", "Defence% + 20"});
    const AttributeValues before = set.Snapshot();
    Apply(set, {"HitVampire + 9", "Defence + 100"});
    set.Restore(before);
    set.UpdateValueAll();
    Apply(set, {"Defence% - 20"});
    EXPECT_EQ(set.HitVampireResult, 50);
    // The flat 50 and its 20 percent came back apart, so taking the percent off leaves 50; a
    // restored total of 60 would give 48.
    EXPECT_EQ(set.DefenceValue.Value(), 50);
}

TEST_F(Attributes, ACharactersSetComesFromItsRowAndSkills) {
    EditTables([](cfg::TAllGameCfg& tables) {
        // Skill 404 has no row here and is passed over, while skill 1 after it still counts.
        tables.reptCharacter_Char = {
            {.iID = 7, .iSpeed = 400, .iAttack = 30, .iHP = 600, .sSkills = "404|1"}};
        tables.reptSkill_skill = {{.iSkillID = 1, .sAttributes = "Attack + 5|CritValue% + 50"}};
    });
    const CAttributeBase armed(7, true);
    EXPECT_EQ(armed.AttackValue.Value(), 35);
    EXPECT_EQ(armed.GetHPBase(), 600);
    EXPECT_EQ(armed.MoveSpeed.Value(), 400);
    EXPECT_FLOAT_EQ(armed.CritValue.Value(), 2);
    EXPECT_FLOAT_EQ(armed.HitRate.Value(), 1);
    EXPECT_FLOAT_EQ(armed.BulletReboundCeofPercent.Value(), -0.3f);
    EXPECT_EQ(CAttributeBase(7, false).AttackValue.Value(), 30);

    // Character 8 has no row, so its set is as bare as a default one: starting values such as the
    // hit rate of 1 come only with a row.
    for (const AttributeValues& empty : {set.Snapshot(), CAttributeBase(8, true).Snapshot()}) {
        EXPECT_EQ(empty.HitRate.Value(), 0);
        EXPECT_EQ(empty.CritValue.Value(), 0);
        EXPECT_EQ(empty.Monster_DizzyDelay.Value(), 0);
        EXPECT_EQ(empty.BulletReboundCeofPercent.Value(), 0);
    }
}

}  // namespace
