/*
 * Checks the facades that answer game questions from the tables, from modifiers and weapon flags
 * to level-ups, dialog, unlocks, curves and the two reward tracks. Most tests swap in a few small
 * rows with EditTables, set the FakeGame where the answer depends on the player, and compare
 * results with values worked out by hand. Several also show what a facade keeps between calls:
 * curves stay as first built, the growth fund follows a table change, and the pass is rebuilt on
 * request.
 */
#include "battle/session/c_layer_mgr.h"
#include "config/config_test.h"
#include "config/facades/dialog_tables.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/goods_tables.h"
#include "config/facades/hero_tables.h"
#include "config/facades/media_tables.h"
#include "config/facades/room_tables.h"
#include "config/facades/shop_tables.h"
#include "config/facades/skill_tables.h"
#include "config/facades/task_tables.h"
#include "config/facades/tuning_tables.h"
#include "config/facades/weapon_tables.h"

using namespace cfg;
using testing::ElementsAre;

namespace {

using Facade = ConfigTest;
using Goods = CDT_Goods_Goods;

TEST_F(Facade, ModifiersRoundUpInSinglePrecision) {
    // The amount is rounded up before the sign is applied, so "- 1.5" gives -2 and not -1. A
    // percentage is first multiplied by 100 as a float: 0.2 lands on exactly 20, but 0.15 lands
    // just above 15 and becomes 16. Doing this in double would change such results. An unknown
    // operator gives 0.
    for (const auto& [text, value] : {std::pair{"Attack + 1.2", 2},
                                      {"Attack - 1.5", -2},
                                      {"Attack * 3", 0},
                                      {"Attack% + 0.2", 20},
                                      {"Attack% + 0.15", 16}}) {
        EXPECT_EQ(Goods::GetGoodData(text).value, value) << text;
    }
    // A modifier needs exactly three parts. With a part too many the number is still read, but the
    // error is logged all the same.
    for (const auto& [text, value] : {std::pair{"", 0}, {"Attack +", 0}, {"Attack + 4 5", 4}}) {
        EXPECT_EQ(Goods::GetGoodData(text).value, value) << text;
        ExpectLoggedError("error get goods");
    }
}

TEST_F(Facade, AModifierShowsItsSignOnce) {
    // The stored amount is negative and the text has its own minus, so printing both would give "-
    // -5". For a percentage the % moves from the name to the number.
    EXPECT_EQ(Goods::GetGoodShowData("Attack - 5").ToString(), "Attack - 5");
    EXPECT_EQ(Goods::GetGoodShowData("HPMax% - 12.5").ToString(), "Max HP - 12.5%");
    // GoodData2String writes the stored value, in which 15 has become 1500.
    EXPECT_EQ(Goods::GoodData2String(Goods::GetGoodData("Attack% + 15")), "Attack% + 1500");
}

// Needs no game or tables, since the rows are made in place with Row::Of.
TEST(WeaponFlags, AreBitsUpTo63AndAllSetAbove) {
    using Weapons = CDT_Weapon_Weapon;
    for (int value = -1; value <= 64; ++value) {
        const auto weapon = Row<TWeapon_weapon>::Of({.iSpecialAttribute = value});
        // Values are clamped to 0 to 63: -1 sets no flag, and 64 acts as 63 and sets them all.
        const int bits = std::clamp(value, 0, 63);
        // The mask 5 covers two bits, so bThroughEntity is true for 1 as well as for 4, while
        // bCache is true only for the 1 bit.
        for (const auto& [test, mask] : {std::pair{&Weapons::bCache, 1},
                                         {&Weapons::bThroughWall, 2},
                                         {&Weapons::bThroughEntity, 5},
                                         {&Weapons::bThroughInsideWall, 8},
                                         {&Weapons::bMoreHitp, 16},
                                         {&Weapons::bIgnoreSheild, 32}}) {
            EXPECT_EQ(test(weapon), (bits & mask) != 0) << value << " " << mask;
        }
    }
    // A ballistic of -1 is enough on its own; the special attribute is 0 here.
    EXPECT_TRUE(Weapons::bIgnoreSheild(Row<TWeapon_weapon>::Of({.iBallistic = -1})));

    using enum CLayerMgr::BulletLayer;
    // 10 is 2 + 8, both wall bits together, and gives eNone, while 8 alone gives eOnlyOut.
    for (const auto& [value, kind] : {std::pair{5, eAll}, {8, eOnlyOut}, {10, eNone}}) {
        EXPECT_EQ(Weapons::GetLayer(Row<TWeapon_weapon>::Of({.iSpecialAttribute = value})),
                  CLayerMgr::GetBullet(kind));
    }
}

TEST_F(Facade, ExperienceCarriesOverSeveralLevels) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptCharacter_Level = {{3, 100}, {4, 200}, {5, 300}};
    });
    game->level = 3;
    game->exp = 50;
    // The player already has 50. Adding 549 makes 599, which pays 100 and 200 and leaves 299, one
    // short of the third level; 550 pays that as well. Beyond the last row there is nothing left
    // to climb, whatever is added.
    for (const auto& [added, levels] :
         {std::pair{40, 0}, {50, 1}, {549, 2}, {550, 3}, {1'000'000'000, 3}}) {
        EXPECT_EQ(Facades().DT_Character_Level.GetLevelUpCount(added), levels) << added;
    }
}

TEST_F(Facade, ALevelThatAsksForNoExperienceEndsTheClimb) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptCharacter_Level = {{3, 100}, {4, 0}, {5, 300}};
    });
    game->level = 3;
    game->exp = 0;
    // Level 3 is paid with 100 of the 1000. Level 4 asks for 0, and the climb stops there instead
    // of passing through for free.
    EXPECT_EQ(Facades().DT_Character_Level.GetLevelUpCount(1'000), 1);
}

TEST_F(Facade, QualitiesListPiecesThatDoNotStackAndHeroesTheirFirstSkin) {
    EditTables([](TAllGameCfg& tables) {
        // Piece 14 has the right quality but stacks, so it is left out of the list.
        tables.reptEquip = {{.iID = 11, .iQuality = 2},
                            {.iID = 12, .iQuality = 1},
                            {.iID = 13, .iQuality = 2},
                            {.iID = 14, .iOverlying = 1, .iQuality = 2}};
        tables.reptCharacter_Skin = {
            {.iID = 9, .iHeroId = 7}, {.iID = 3, .iHeroId = 7}, {.iID = 4, .iHeroId = 8}};
    });
    EXPECT_THAT(Facades().DT_Equip.GetQuality(2), ElementsAre(11, 13));
    EXPECT_THAT(Facades().DT_Equip.GetQuality(1), ElementsAre(12));
    EXPECT_THAT(Facades().DT_Equip.GetQuality(5), ElementsAre());
    // First means first in the table, not the lowest id: skin 9 stands before skin 3. A hero
    // without a skin gives an empty row.
    EXPECT_EQ(Facades().DT_Character_Skin.GetDataByHeroID(7)->iID, 9);
    EXPECT_FALSE(Facades().DT_Character_Skin.GetDataByHeroID(1));
}

TEST_F(Facade, RevivesGetDearerUpToTheEighth) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptGlobal = {{11, "1"}, {14, "4"}, {18, "8"}};
        tables.reptConfig_config = {{.iID = 130, .sValue = "0.25"}};
    });
    // The price is in the row 11 plus the revives used, and no further than row 18: 3 used reads
    // row 14, and 12 used still reads row 18.
    for (const auto& [used, price] : {std::pair{0, 1}, {3, 4}, {12, 8}}) {
        game->revives = used;
        EXPECT_EQ(CDT_Config_Config::GetRebornDiamond(), price);
    }
    EXPECT_EQ(CDT_Config_Config::GetEquipDropMaxRate(), 0.25f);
    // Its row is absent here, which reads as false.
    EXPECT_FALSE(CDT_Config_Config::GetFirstDeadRecover());
    // The stored "0.25" is fine as a float but is not accepted as a whole number.
    EXPECT_THROW(Facades().DT_Config_Config.GetValue<int>(130), std::invalid_argument);
}

TEST_F(Facade, ABodyEventFallsBackOnEarlierChaptersAndTheHighestLevel) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptEvent_Body = {{.iID = 1, .iLevel = 1, .iChapter = 101},
                                 {.iID = 2, .iLevel = 3, .iHeroID = 7, .iChapter = 101},
                                 {.iID = 3, .iLevel = 3, .iHeroID = 7, .iChapter = 101},
                                 {.iID = 4, .iLevel = 2, .iHeroID = 8, .iChapter = 103}};
    });
    // Row 1 names no hero and fits them all. Chapter 102 has no rows, so 101 is used; level 2 is
    // absent there, so the highest level that fits hero 7 wins, and row 2 comes before row 3. Hero
    // 9 gets only row 1. Chapter 103 has a row, but for hero 8, and there is no falling back from
    // it. Nothing comes before chapter 101, so 100 finds none.
    for (const auto& [level, hero, chapter, id] : std::vector<std::array<int, 4>>{
             {1, 7, 101, 1}, {2, 7, 102, 2}, {2, 9, 101, 1}, {2, 7, 103, 0}, {1, 7, 100, 0}}) {
        const auto row = Facades().DT_Event_Body.GetCfgByLevelAndHeroID(level, hero, chapter);
        EXPECT_EQ(row ? row->iID : 0, id) << level << " " << hero << " " << chapter;
    }
}

TEST_F(Facade, ARoomsDialogLinesKeepTheirOrderAndMoment) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptBossDialog = {{.iID = 1, .iRoomID = 5, .iTimeEvent = 1},
                                 {.iID = 2, .iRoomID = 6, .iTimeEvent = 1},
                                 {.iID = 3, .iRoomID = 5, .iTimeEvent = 1}};
    });
    const CDT_BossDialog& dialogs = Facades().DT_BossDialog;
    using enum DialogAppearTimeEvent;
    // Both the room and the moment must match; a moment without lines gives an empty list, not an
    // error.
    EXPECT_THAT(Ids(dialogs.GetDialogList(5, FightBegin)), ElementsAre(1, 3));
    EXPECT_TRUE(dialogs.GetDialogList(5, FightOver).empty());
    EXPECT_FALSE(dialogs.CheckExistCfg(5, FightOver));
    EXPECT_TRUE(dialogs.GetDialogListByRoomID(7).empty());
}

TEST_F(Facade, UnlocksSkipRepeatedIconsAndTheSilentFeature) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptSkill_skill = {{.iSkillID = 1, .iSkillIcon = 5},
                                  {.iSkillID = 2, .iSkillIcon = 5}};
        tables.reptSkill_slotin = {{.iSkillID = 1, .iUnlockStage = 3},
                                   {.iSkillID = 2, .iUnlockStage = 3},
                                   {.iSkillID = 9, .iUnlockStage = 3},
                                   {.iSkillID = 8, .iUnlockStage = 4}};
        tables.reptSystemLock = {
            {.iID = 1, .iLvl = 5}, {.iID = 2, .iLvl = 10}, {.iID = 3, .iLvl = 7}};
    });
    // Skill 2 has the same icon as skill 1 and is dropped. Skill 9 has no skill row to take an
    // icon from and is still listed.
    EXPECT_THAT(Facades().DT_Skill_Slotin.GetSkillsByStage(3), ElementsAre(1, 9));
    // The lower level is excluded and the upper one included: level 5 is out and 10 is in. Feature
    // 3 unlocks at 7, within the range, but is never announced.
    EXPECT_THAT(Facades().DT_SystemLock.GetFuncUnLuckList(5, 10), ElementsAre(2));
}

TEST_F(Facade, CurvesAreBuiltOnceAndOutliveAReload) {
    CDT_Curve_Curve& curves = Facades().DT_Curve_Curve;
    // Held as a reference across the table change below, so the facade must neither move nor
    // rebuild a curve it has handed out.
    const Curve& sine = curves.GetSin();
    EXPECT_EQ(&curves.GetSin(), &sine);
    EXPECT_NEAR(sine.Evaluate(0.25f), 0.707f, 0.02f);

    EditTables([](TAllGameCfg& tables) {
        // Row 200002 now has the same flat key that makes curve 3 evaluate to 3, so a sine built
        // again from it would no longer give 0.707.
        tables.reptCurve_curve = {{200002, "", "0;3;0;0"}, {1, "", "0;1;0"}, {3, "", "0;3;0;0"}};
    });
    EXPECT_EQ(&curves.GetSin(), &sine);
    EXPECT_NEAR(sine.Evaluate(0.25f), 0.707f, 0.02f);
    EXPECT_EQ(curves.GetCurve(3).Evaluate(0.25f), 3);
    // A key needs four cells and row 1 has three. An id without a row gives a curve without keys
    // instead.
    EXPECT_THROW(curves.GetCurve(1), std::out_of_range);
    EXPECT_TRUE(curves.GetCurve(2).Keys().empty());
}

TEST_F(Facade, TheGrowthFundIndexesItsStepsByLevelAndTab) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptActivity_GrowFund = {
            {1, 1, 10, "1;x;5|2;3"}, {2, 2, 30}, {3, 2, 40}, {4, 2, 0, "1;2;9"}};
    });
    const CDT_GrowFund& fund = Facades().DT_GrowFund;
    // The unreadable id is left at 0, and "2;3" is dropped because it has only two cells.
    EXPECT_THAT(fund.fundAwardsDic().At(10),
                ElementsAre(GameClient::TItemInfo{.iItemCount = 5, .iItemType = 1}));
    // The step at level 0 is the free one and is filed under its tab, 2, not under a level.
    EXPECT_THAT(fund.freeAwardsDic().Keys(), ElementsAre(2));
    // Holds the highest level of the tab despite its name: tab 2 has steps at 30, 40 and 0.
    EXPECT_EQ(fund.Tab_MinLevel().At(2), 40);
    // A tab begins at its lowest paid step, so 29 still belongs to tab 1 and 30 opens tab 2.
    EXPECT_EQ(fund.GetTabByLevel(29), 1);
    EXPECT_EQ(fund.GetTabByLevel(30), 2);
    EXPECT_THAT(fund.GetAllAawrdList(10), ElementsAre(10, 0));
    EXPECT_FALSE(fund.GetItemByIndex(2, 3));

    // A tab's first step sets its top level, even one below the free step's 0.
    EditTables([](TAllGameCfg& tables) { tables.reptActivity_GrowFund = {{1, 3, -5}}; });
    EXPECT_EQ(fund.Tab_MinLevel().At(3), -5);
}

TEST_F(Facade, ThePassIndexesOnlyTheCurrentSeason) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptTask_Medal_Level = {{.iID = 1, .iLevel = 9, .iSeason = 1},
                                       {.iID = 2,
                                        .iLevel = 1,
                                        .sMedalRewards = "1;2;50|",
                                        .sUpgradeCosts = "1;2;30",
                                        .iSeason = 2}};
    });
    CDT_Task_Medal_Level& pass = Facades().DT_Task_Medal_Level;
    // Builds for season 1 first, FakeGame's default, so the second build has to clear what the
    // first one stored. Otherwise level 9 would still be found and maxLevel would stay at 9.
    pass.InitAwardsDic();
    game->season = 2;
    pass.InitAwardsDic();

    EXPECT_THAT(pass.medalFreeAwards.Keys(), ElementsAre(1));
    // The bar at the end of the rewards adds no empty second one.
    EXPECT_EQ(pass.medalExtraAwards.At(1).size(), 1u);
    EXPECT_EQ(pass.maxLevel, 1);
    // The icon is the second cell of the upgrade costs "1;2;30".
    EXPECT_EQ(pass.upGradeIconID, 2);
    EXPECT_FALSE(pass.GetDataByLevel(9));
}

}  // namespace
