/*
 * Checks how chapters, their layers and the activity stages are counted, paid out and styled. The
 * fixture replaces the stage tables with a few rows that have gaps on purpose, and each test sets
 * the fields of game that describe the player's progress before it asks the facades. Chapters and
 * layers are counted from 1.
 */
#include "config/config_test.h"
#include "config/facades/stage_tables.h"

using namespace cfg;
using testing::ElementsAre;

namespace {

class Stages : public ConfigTest {
protected:
    Stages() {
        EditTables([](TAllGameCfg& tables) {
            // Chapter 103 is left out, chapter 2 has no layers and "g003" is missing, so that
            // counting has gaps to stop at or step over.
            tables.reptStage_Level_stagechapter = {{.iID = 101,
                                                    .sGameArgs = "3|20|1",
                                                    .sStyleSequence = "0101|0302|xx",
                                                    .iGoldBase = 1000,
                                                    .iExpBase = 500},
                                                   {.iID = 102},
                                                   {.iID = 104}};
            tables.reptStage_Level_chapter1 = {{.sRoomIDs = " 11\n|12",
                                                .sRoomIDs1 = " 13",
                                                .iGoldAdd = 1,
                                                .iExpAdd = 2,
                                                .iFirstExpAdd = 20,
                                                .iFirstGoldAdd = 100},
                                               {.sRoomIDs = "21",
                                                .iGoldAdd = 3,
                                                .iExpAdd = 4,
                                                .iFirstExpAdd = 40,
                                                .iFirstGoldAdd = 300}};
            tables.reptStage_Level_chapter2 = {};
            tables.reptStage_Level_chapter3 = {{.iMonsLv = 33}};
            tables.reptStage_Multi_Mode = {
                {.iID = 1, .sStageLevel = "g", .sStyleSequence = "0701"}};
            tables.reptStage_Multi_Mode_Level = {{1, "g001"}, {2, "g002"}, {3, "g004"}};
        });
    }

    // These are bound before the constructor's body edits the tables, and tests edit them again
    // later, so the facades must read the current tables on every call.
    const CDT_Stage_Level_ChapterMgr& layers = Facades().DT_Stage_Level_ChapterMgr;
    const CDT_Stage_Level_StageChapter& chapters = Facades().DT_Stage_Level_StageChapter;
};

TEST_F(Stages, AnAbsentChapterDoesNotShiftTheLaterOnes) {
    EXPECT_EQ(chapters.GetStageMaxLevel(2), 0);
    EXPECT_EQ(layers.GetStageLevel_MonsLv(3, 1), 33);
    // Two layers, none and one: the empty chapter adds nothing but keeps its place.
    EXPECT_EQ(chapters.GetAllStageMaxLevel(3), 3);
    EXPECT_EQ(chapters.GetAllStageMaxLevel(0), 0);
    EXPECT_THROW(layers.GetStageLevel(14), std::out_of_range);
}

TEST_F(Stages, LayerTotalsFollowTheTablesThatAreLoaded) {
    // Asked once before the edit, so that a total remembered from the old tables would show up as
    // 3 below.
    EXPECT_EQ(chapters.GetAllStageMaxLevel(3), 3);
    EditTables([](TAllGameCfg& tables) { tables.reptStage_Level_chapter3.emplace_back(); });
    EXPECT_EQ(chapters.GetAllStageMaxLevel(3), 4);
}

TEST_F(Stages, ALayerOutsideItsChapterHasDefaultsButNoMaps) {
    // Chapter 1 has layers 1 and 2, so these lie just outside on either side.
    for (int layer : {0, 3}) {
        EXPECT_EQ(layers.GetStageLevel_Defence(1, layer), 100);
        EXPECT_EQ(layers.GetStageLevel_GoldAdd(1, layer), 10);
        EXPECT_EQ(layers.GetStageLevel_ExpAdd(1, layer), 0);
        EXPECT_THROW(layers.GetStageLevel_RoomIds(1, layer, 0), std::out_of_range);
    }
    // With 0 the maps come from sRoomIDs1 as written, leading space included, or from sRoomIDs
    // where that is empty, as in layer 2. With 1 they come from sRoomIDs, stripped of spaces and
    // line breaks.
    EXPECT_THAT(layers.GetStageLevel_RoomIds(1, 1, 0), ElementsAre(" 13"));
    EXPECT_THAT(layers.GetStageLevel_RoomIds(1, 1, 1), ElementsAre("11", "12"));
    EXPECT_THAT(layers.GetStageLevel_RoomIds(1, 2, 0), ElementsAre("21"));
}

TEST_F(Stages, LayersBeyondTheBestYieldTheirFirstTimeValue) {
    game->bestLayer = 1;
    game->chapterLevel = 1;
    game->room = 2;
    // The base of 1000, plus 1 for layer 1, already reached before, plus 300 for layer 2, reached
    // for the first time. With false, layer 2 is not counted.
    EXPECT_EQ(chapters.GetGoldDrop(true), 1301);
    EXPECT_EQ(chapters.GetGoldDrop(false), 1001);
    game->chapterLevel = 2;
    // Likewise 500 + 2 + 40.
    EXPECT_EQ(chapters.GetExpDrop(), 542);

    game->tutorial = true;
    EXPECT_EQ(chapters.GetGoldDrop(true), 0);
    game->activity = 1;
    EXPECT_EQ(chapters.GetExpDrop(), 0);
}

TEST_F(Stages, TheStyleChangesEveryTenRooms) {
    EXPECT_EQ(chapters.GetStyleID(), 1);
    // Three styles last ten rooms each, so room 31 begins the list again; room 0 counts with the
    // first ten.
    for (const auto& [room, style] :
         {std::pair{0, "0101"}, {10, "0101"}, {11, "0302"}, {21, "xx"}, {31, "0101"}}) {
        EXPECT_EQ(chapters.GetStyleString(room), style) << room;
    }
    game->room = 11;
    // The id is the first two digits of the style: "0302" gives 3. In an activity the sequence
    // comes from the mode's own row, where "0701" gives 7.
    EXPECT_EQ(chapters.GetStyleID(), 3);
    game->activity = 1;
    EXPECT_EQ(chapters.GetStyleID(), 7);
}

TEST_F(Stages, ChaptersAndActivityLayersEndAtTheFirstGap) {
    // 101 and 102 follow each other; 104 does not count, as 103 is missing.
    EXPECT_EQ(chapters.GetMaxChapter(), 2);
    EXPECT_EQ(chapters.GetMaxChapter_Hero(), 10);
    game->bestChapter = 11;
    EXPECT_EQ(chapters.GetMaxChapter_Hero(), 2);
    EXPECT_EQ(Facades().DT_Stage_Multi_Mode_Level.GetMaxLayer(1), 2);
    EditTables([](TAllGameCfg& tables) {
        // Added last and with the id 4, yet it closes the gap, so layers are found by name and not
        // by row order.
        tables.reptStage_Multi_Mode_Level.push_back({4, "g003"});
    });
    EXPECT_EQ(Facades().DT_Stage_Multi_Mode_Level.GetMaxLayer(1), 4);
    // No mode has the id 2, and 10001 is the answer for that.
    EXPECT_EQ(Facades().DT_Stage_Multi_Mode.GetBattleModeById(2), 10001);

    // The second cell of sGameArgs, "3|20|1"; the boss round's time would need a cell that the row
    // does not have.
    EXPECT_EQ(chapters.GetRoundRoom_MonsterRound_Time(), 20);
    EXPECT_THROW(chapters.GetRoundRoom_BossRound_Time(), std::out_of_range);
    EXPECT_EQ(chapters.GetChapterFullName(1), "Clover Meadows");
    EXPECT_EQ(chapters.GetChapterFullName(11), "Hero11.Gloam Meadows");
}

}  // namespace
