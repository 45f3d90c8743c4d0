/*
 * Checks the totals a battle keeps (boss health, hit extremes, gold, items, kills), the drop
 * records made from amounts and texts, and the split of a running layer number into chapter and
 * room. The fixture holds a GameBattleData of its own, so what is added to it does not pass
 * through CGameBattleMgr; the tests of pass marks and chapters call the manager itself. Config
 * rows are put in with EditTables before the call that looks them up. DropRecords and
 * ChapterArithmetic are aliases of the same fixture under other suite names.
 */
#include "battle/session/drops/battle_drop_object.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class BattleData : public CoreTest {
protected:
    GameBattleData data;
};

// Raising the maximum raises the current health by as much. From 1500, a loss of 100 gives 1400,
// and a gain of 200 would give 1600 but stops at 1500. Once health falls to 0 the maximum is
// cleared too, so the percentage has to come out as 0 with a maximum of 0.
TEST_F(BattleData, TheBossBarAddsUpCapsAtItsMaximumAndEmptiesBelowOne) {
    data.AddBossMaxHP(1000);
    data.AddBossMaxHP(500);
    EXPECT_EQ(data.BossMaxHP, 1500);
    EXPECT_EQ(data.BossCurrentHP, 1500);
    data.BossChangeHP(-100);
    data.BossChangeHP(200);
    EXPECT_EQ(data.BossCurrentHP, 1500);
    data.BossChangeHP(-1500);
    EXPECT_EQ(data.BossCurrentHP, 0);
    EXPECT_EQ(data.BossMaxHP, 0);
    EXPECT_EQ(data.GetBossHPPercent(), 0);
}

// The flag picks the skill pair. If the 7 reached the plain pair, the minimum there would be 7 and
// not 20. A single value is both the minimum and the maximum of its pair.
TEST_F(BattleData, HitExtremesKeepTheirPairsApart) {
    for (const int64_t value : {50, 20, 80}) data.RecordAttackValue(value, false);
    data.RecordAttackValue(7, true);
    data.RecordBeAttackValue(30);
    EXPECT_EQ(data.GetMinAttack(), 20);
    EXPECT_EQ(data.GetMaxAttack(), 80);
    EXPECT_EQ(data.GetMinSkillAttack(), 7);
    EXPECT_EQ(data.GetMaxSkillAttack(), 7);
    EXPECT_EQ(data.GetMinHit(), 30);
    data.ResetRecordValue();
    EXPECT_EQ(data.GetMaxAttack(), 0);
}

// An award text reads type;id;count. The gold adds up to 12.7 and is listed as 12, so the fraction
// is dropped and not rounded up. Item 9999 has no row: it logs an error and stays out of the list.
TEST_F(BattleData, AwardsGiveGoldOrItemsAndSkipItemsWithoutARow) {
    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptItem = {{.iID = 3001, .iItemType = 2, .sName = "Stone"}};
    });
    data.AddAwardStr("1;1;12");
    data.AddGold(0.7f);
    data.AddAwardStr("2;3001;4");
    data.AddAwardStr("2;9999;1");
    ExpectLoggedError("9999");
    const auto drops = data.GetDropItems();
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0], (GameClient::TDropItem{.iType = 1, .iID = 1, .iCount = 12}));
    EXPECT_EQ(drops[1], (GameClient::TDropItem{.iType = 2, .iID = 3001, .iCount = 4}));
}

// The mode and RegainBattleRoom outlive a reset, while kills and gold go back to 0. AttackEnable
// is set to true, not merely left as it was.
TEST_F(BattleData, ResetClearsOneBattleAndLetsTheHeroFireAgain) {
    data.SetMode(EBattleModeType::eReward_Dust);
    data.RegainBattleRoom = true;
    data.AttackEnable = false;
    data.AddKillMonsters(5);
    data.AddGold(3);
    data.Reset();
    EXPECT_EQ(data.GetMode(), EBattleModeType::eReward_Dust);
    EXPECT_TRUE(data.IsRewardMode());
    EXPECT_TRUE(data.RegainBattleRoom);
    EXPECT_TRUE(data.AttackEnable);
    EXPECT_EQ(data.GetKillMonsters(), 0);
    EXPECT_EQ(data.GetGold(), 0);
}

// Three digits are a minimum width: 7 becomes 007, but 1234 is kept whole.
TEST_F(BattleData, MultiLayersAreWrittenWithThreeDigits) {
    EXPECT_EQ(GameBattleData::GetMultiLayer("20001", 7), "20001007");
    EXPECT_EQ(GameBattleData::GetMultiLayer("20001", 12), "20001012");
    EXPECT_EQ(GameBattleData::GetMultiLayer("20001", 1234), "200011234");
}

// Marking a room twice still counts once. Asking is not a plain read: the question about chapter 2
// drops the marks of chapter 1, so the last call gives 0 where the same call gave 1 before.
TEST_F(BattleData, PassMarksBelongToTheChapterLastAskedAbout) {
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    EXPECT_EQ(battle.GetLayerCount(1, 3), 0);
    battle.AddLayerCount(1, 3);
    battle.AddLayerCount(1, 3);
    EXPECT_EQ(battle.GetLayerCount(1, 3), 1);
    EXPECT_EQ(battle.GetLayerCount(2, 3), 0);
    EXPECT_EQ(battle.GetLayerCount(1, 3), 0);
}

using DropRecords = BattleData;

EGameObjFoodSubType CoinOf(int amount) {
    return BattleDropObject(EGameObjFoodType::eGold, amount).DropChildType;
}

// Each step begins at its round number: 9 is still the first coin and 10 already the second.
TEST_F(DropRecords, CoinsGrowWithTheirAmount) {
    using enum EGameObjFoodSubType;
    const std::pair<int, EGameObjFoodSubType> cases[] = {{9, eGold01},   {10, eGold02},
                                                         {99, eGold02},  {100, eGold03},
                                                         {999, eGold03}, {1000, eGold04}};
    for (const auto& [amount, coin] : cases) EXPECT_EQ(CoinOf(amount), coin) << amount;
}

// Below ten, each piece of gold is a record of its own. From ten on there are ten singles and one
// record for the rest, even when nothing is left: 10 gives eleven records, the last of 0, and 250
// ends with 240.
TEST_F(DropRecords, GoldListsAreTenSinglesAndTheRest) {
    const auto amounts = [](int gold) {
        std::vector<BattleDropObject> list;
        std::vector<int> result;
        for (const BattleDropObject& drop : BattleDropObject::GetDropGoldList(list, gold))
            result.push_back(drop.DropData.As<int>());
        return result;
    };
    EXPECT_EQ(amounts(7), std::vector<int>(7, 1));
    std::vector<int> ten(10, 1);
    ten.push_back(0);
    EXPECT_EQ(amounts(10), ten);
    ten.back() = 240;
    EXPECT_EQ(amounts(250), ten);
}

// The first number picks the kind: 1 gold, 3 equipment, 4 a skill. The three wrong texts fail for
// different reasons, an unknown kind, a missing field and equipment without a row; each gives an
// empty result and an error that quotes the text.
TEST_F(DropRecords, DropTextsMakeGoldEquipmentAndSkillsOrAnError) {
    EditTables(
        [](cfg::TAllGameCfg& tables) { tables.reptEquip = {{.iID = 1001, .sName = "Bow"}}; });
    const auto gold = BattleDropObject::CreateDropObj("1;0;500");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->DropChildType, EGameObjFoodSubType::eGold03);
    EXPECT_EQ(BattleDropObject::CreateDropObj("3;1001;5")->DropData.As<BattleEquip>().id, 1001);
    EXPECT_EQ(BattleDropObject::CreateDropObj("4;2001;1")->DropData.As<int>(), 2001);
    for (const char* wrong : {"5;1;1", "1;2", "3;404;1"}) {
        EXPECT_FALSE(BattleDropObject::CreateDropObj(wrong)) << wrong;
        ExpectLoggedError(wrong);
    }
}

// A kind the short form refuses still yields an object, but one of type eNone without data, so a
// caller can tell by the type.
TEST_F(DropRecords, OnlyGoldEquipmentItemsAndSkillsTakeTheShortForm) {
    const BattleDropObject orb(EGameObjFoodType::eHP, 5);
    ExpectLoggedError("type[eHP] is error");
    EXPECT_EQ(orb.DropType, EGameObjFoodType::eNone);
    EXPECT_TRUE(orb.DropData.IsNone());
}

using ChapterArithmetic = BattleData;

// A chapter's room count is the number of rows in its table, so empty rows will do. With 10, 15
// and 20 rooms the chapters end at layers 10, 25 and 45: layer 11 is 11 - 10 = room 1 of chapter
// 2, and 60, past the end, stops at the last room of chapter 3.
TEST_F(ChapterArithmetic, ALayerOverAllChaptersSplitsIntoChapterAndRoom) {
    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptStage_Level_stagechapter = {{.iID = 101}, {.iID = 102}, {.iID = 103}};
        tables.reptStage_Level_chapter1.assign(10, {});
        tables.reptStage_Level_chapter2.assign(15, {});
        tables.reptStage_Level_chapter3.assign(20, {});
    });
    struct Case {
        int layer, chapter, room;
    };
    for (const Case& c : {Case{10, 1, 10}, Case{11, 2, 1}, Case{25, 2, 15}, Case{60, 3, 20}}) {
        int chapter = 0;
        int room = 0;
        CGameBattleMgr::GetChapterBoxLevel(c.layer, chapter, room);
        EXPECT_EQ(chapter, c.chapter) << c.layer;
        EXPECT_EQ(room, c.room) << c.layer;
    }
}

}  // namespace
