/*
 * Checks how drop rows, gold piles, skill pools and chapter boxes turn into rewards. Each test
 * replaces the tables it needs through EditTables and then asks the facades, so no result depends
 * on the shipped content. Random results are tested either by replaying the same seed or by
 * gathering many draws. Bad data should give an empty or zero result with a logged error in some
 * places and an exception in others.
 */
#include "config/config_test.h"
#include "config/facades/reward_tables.h"
#include "engine/loop/random.h"

using namespace cfg;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Drops = ConfigTest;
using Drop = CDT_Drop_Drop::DropData;
using enum PropType;

TEST_F(Drops, GroupsDrawTheirRollThenTheirPickThenTheCount) {
    EditTables([](TAllGameCfg& tables) {
        // An entry is type, id, lowest count, highest count and weight. Group 1 has a chance of
        // 5000 in 10000; group 2's "x" reads as no chance; group 3 is certain but its entry is too
        // short; group 4 always gives two of gear 10; group 5 has no chance listed.
        tables.reptDrop_Drop = {{.iDropID = 1,
                                 .iDropType = 1,
                                 .sProb = "5000%|x|10000|10000",
                                 .sRand1 = "2;7;1;100;1|2;8;1;100;3",
                                 .sRand2 = "2;9;1;1;1",
                                 .sRand3 = "2;9;1",
                                 .sRand4 = "3;10;2;2;1",
                                 .sRand5 = "2;9;1;1;1"}};
    });
    for (uint64_t seed = 0; seed < 20; ++seed) {
        Random::Seed(seed);
        std::vector<Drop> expected;
        // Random::Int leaves out its upper bound. The weights 1 and 3 add up to 4, so a pick of 0
        // gives item 7 and 1 to 3 give item 8; counts run from 1 to 100.
        if (Random::Int(0, 10000) < 5000) {
            const int id = Random::Int(0, 4) < 1 ? 7 : 8;
            expected.push_back({eItem, id, Random::Int(1, 101)});
        }
        expected.push_back({eEquip, 10, 2});

        // Starting again from the same seed makes GetDropList see the same numbers, so drawing in
        // another order would give a different list.
        Random::Seed(seed);
        EXPECT_EQ(Facades().DT_Drop_Drop.GetDropList(1), expected) << seed;
    }
}

TEST_F(Drops, ScaledGoldFollowsTheFurthestRoomUntilCleared) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptDrop_Drop = {{.iDropID = 1, .iDropType = 2, .sFixed = "1;2001;10"}};
        tables.reptStage_Level_chapter1 = {{}, {.sAttributes = "Attack + 1|GoldDrop% + 0.5"}};
    });
    CDT_Drop_Drop& drops = Facades().DT_Drop_Drop;
    // Sets the room and reads the count of the only drop. The calls below share the state kept in
    // `drops`, so their order matters.
    const auto goldIn = [&](std::optional<int> room) {
        game->room = room;
        return drops.GetDropList(1).at(0).count;
    };
    EXPECT_EQ(goldIn(std::nullopt), 10);
    // Room 2 adds half to the 10. The rate is remembered, so going back to room 1 still gives 15
    // until ClearGoldDrop, while GetDropOne is not scaled.
    EXPECT_EQ(goldIn(2), 15);
    EXPECT_EQ(CDT_Drop_Drop::GetDropOne("1;2001;10").count(), 10);
    EXPECT_EQ(goldIn(1), 15);
    drops.ClearGoldDrop();
    EXPECT_EQ(goldIn(1), 10);
}

TEST_F(Drops, BadDataGivesNothing) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptDrop_Drop = {{.iDropID = 1, .iDropType = 3}};
        tables.reptDrop_Gold = {{1, "1;1;5"}, {2, "1;0;5;5"}};
    });
    EXPECT_THAT(Facades().DT_Drop_Drop.GetDropList(1), IsEmpty());
    ExpectLoggedError("DropType:3 is invalid!");
    EXPECT_THAT(Facades().DT_Drop_Drop.GetDropList(2), IsEmpty());
    // The unreadable id and the absent count both become 0.
    EXPECT_EQ(CDT_Drop_Drop::GetDropData("2;x"), (Drop{eItem, 0, 0}));

    // One gold entry has three cells instead of four, the other has 0 in its second cell. Both
    // throw, whereas an id without a row gives an empty list.
    EXPECT_ANY_THROW(Facades().DT_Drop_Gold.GetDropList(1));
    EXPECT_ANY_THROW(Facades().DT_Drop_Gold.GetDropList(2));
    EXPECT_THAT(Facades().DT_Drop_Gold.GetDropList(3), IsEmpty());
}

TEST_F(Drops, GoldPilesAndSkillPoolsComeFromOneChosenEntry) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptDrop_Gold = {{1, "1;1;5;5|3;1;2;2"}};
        tables.reptMulti_Mode_DropSkill = {{1, 7, 1}, {2, 7, 2}, {3, 8, 1}, {4, 7, 1}};
    });
    // Sets gather the distinct outcomes: one pile of 5 or three piles of 2, and hero 7's rows 1
    // and 4 or row 2. A draw that mixed two entries would add a third element and fail.
    std::set<std::vector<int>> piles;
    std::set<std::vector<int>> pools;
    for (int draw = 0; draw < 60; ++draw) {
        std::vector<int> amounts;
        for (const auto& pile : Facades().DT_Drop_Gold.GetDropList(1)) amounts.push_back(pile.Gold);
        piles.insert(amounts);
        pools.insert(Ids(Facades().DT_Multi_Mode_DropSkill.GetPoolByHeroId(7)));
    }
    EXPECT_THAT(piles, ElementsAre(ElementsAre(2, 2, 2), ElementsAre(5)));
    EXPECT_THAT(pools, ElementsAre(ElementsAre(1, 4), ElementsAre(2)));

    EXPECT_THAT(Facades().DT_Multi_Mode_DropSkill.GetPoolByHeroId(9), IsEmpty());
    ExpectLoggedError("GetPoolByHeroId");
}

TEST_F(Drops, ListsAreSummedMergedAndOrderedForDisplay) {
    auto list = CDT_Drop_Drop::GetDropDatas({"1;1;10", "3;5;1", "2;1;4"});
    // Merges the second list into the first in place: the currency becomes 10 + 5 = 15, and the
    // two single pieces of gear 6 become one entry of 2.
    CDT_Drop_Drop::GetDiamondBox_ExcuteHave(
        list, CDT_Drop_Drop::GetDropDatas({"1;1;5", "3;6;1", "3;6;1"}));
    EXPECT_EQ(CDT_Drop_Drop::GetDropGold(list), 15);

    // The result is a fixed order despite the method's name: higher types first, and within a type
    // the higher id first.
    CDT_Drop_Drop::RandomList(list);
    EXPECT_THAT(list, ElementsAre(Drop{eEquip, 6, 2}, Drop{eEquip, 5, 1}, Drop{eItem, 1, 4},
                                  Drop{eCurrency, 1, 15}));
}

TEST_F(Drops, ChapterBoxesCountUpToTheFirstGap) {
    EditTables([](TAllGameCfg& tables) {
        tables.reptBox_ChapterBox = {{1, 5, 0, "1;2;3|2;x;4|"}, {2, 10}, {3, 312, 7}, {5, 400}};
    });
    const CDT_Box_ChapterBox& boxes = Facades().DT_Box_ChapterBox;
    // The count is the boxes reached minus those opened. Layer 12 has reached the boxes at 5 and
    // 10, so with three opened it gives -1. With none reached it stays 0 even though one was
    // opened. Layer 999 would also reach box 5, but that lies behind the missing id 4.
    for (const auto& [layer, opened, count] : std::vector<std::array<int, 3>>{
             {4, 1, 0}, {5, 0, 1}, {311, 0, 2}, {12, 3, -1}, {999, 1, 2}}) {
        EXPECT_EQ(boxes.GetOpenCount(layer, opened), count) << layer;
    }
    EXPECT_THAT(Ids(boxes.GetCurrentList()), ElementsAre(1, 2, 3));
    // The bar at the end adds no third reward, and the unreadable id becomes 0.
    const auto rewards = boxes.GetRewards(1);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[1].type, 2);
    EXPECT_EQ(rewards[1].itemID, 0);
    EXPECT_EQ(rewards[1].count, 4);
    // The box after 2 has 312, whose layer within the chapter is 312 % 100 = 12.
    EXPECT_EQ(boxes.GetNextStage(2), 12);
    EXPECT_EQ(boxes.GetNextLayer(2), 7);
    EXPECT_EQ(boxes.GetNextLevel(4), std::numeric_limits<int>::max());
    EXPECT_THAT(boxes.GetDrops(4), IsEmpty());
    ExpectLoggedError("GetDrops id[4] is invalid.");

    // An update that fills the gap is counted at once, and one that takes boxes away too.
    EditTables([](TAllGameCfg& tables) { tables.reptBox_ChapterBox.push_back({4, 350}); });
    EXPECT_EQ(boxes.GetOpenCount(999, 0), 5);
    EXPECT_THAT(Ids(boxes.GetCurrentList()), ElementsAre(1, 2, 3, 4, 5));
    EditTables([](TAllGameCfg& tables) { tables.reptBox_ChapterBox.resize(1); });
    EXPECT_EQ(boxes.GetOpenCount(999, 0), 1);
    // Without id 1 the count ends before it begins.
    EditTables([](TAllGameCfg& tables) { tables.reptBox_ChapterBox = {{2, 10}}; });
    EXPECT_EQ(boxes.GetOpenCount(999, 0), 0);
    EXPECT_THAT(boxes.GetCurrentList(), IsEmpty());
}

}  // namespace
