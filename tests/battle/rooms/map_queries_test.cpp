/*
 * Checks the grid queries of the battle's map and its path search on small maps spelled out as
 * text. Load turns the rows into a map file, has the map manager build the room from it and then
 * sets up the path search, so it comes before the first query of a test. Both objects are reached
 * through the CGameBattleMgr singleton, and what one call changes, such as a summon cell taken or
 * a wall added, shows in the calls after it. Cells count x to the right and y downwards, while
 * world z falls by 1.23 a row.
 */
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/session/rooms/way_finding.h"
#include "config/schema/all_game_cfg.h"
#include "core/util/object_pool.h"
#include "engine/loop/random.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"
#include "support/content_test.h"
#include "support/logged_errors.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The battle's map, read from rows of 'x' (a stone) and '.' (nothing), with cell (0, 0) at
/// world (-5, 0, 10 * 1.23).
class MapQueries : public CoreTest {
protected:
    // The mode and the room's ID have to agree with the path that Load writes, eNone/1, and with
    // its resourcesid. The offset puts cell (x, y) at world x - 5 and z (10 - y) * 1.23, so row 10
    // lies at z 0.
    MapQueries() {
        CGameBattleMgr::Instance().BattleData().SetMode(EBattleModeType::eNone);
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptRoom_room = {{.iRoomID = 1, .sGoodsOffset = "-5|10"}};
        });
    }

    // Needs at least one row, and rows of equal length, since the width is taken from the first.
    // The row "x.." becomes the line "1,0,0".
    void Load(const std::vector<std::string>& rows) {
        std::string layer = "\n";
        for (const std::string& row : rows) {
            for (size_t x = 0; x < row.size(); ++x) {
                layer += (x ? "," : "") + std::string(row[x] == 'x' ? "1" : "0");
            }
            layer += "\n";
        }
        content.Write(
            "assets/Resource/map/Cfg/eNone/1/test.xml",
            fmt::format(R"(<root width="{}" height="{}"><level><items>{}</items></level></root>)",
                        rows[0].size(), rows.size(), layer));
        // The same file is written for any map, so the texts are cleared before CreateMap asks for
        // it again. The path search comes last because it needs the new room.
        map.ClearMapTexts();
        map.CreateMap({.resourcesid = 1, .MapID = "test"});
        CGameBattleMgr::Instance().WayFind().InitData();
    }

    // Goes through world positions, as FindingPath takes them. The path leaves out the start cell
    // and ends with the goal.
    static std::vector<MapCell> Path(MapCell from, MapCell to) {
        const CMapManager& map = CGameBattleMgr::Instance().MapMgr();
        return CGameBattleMgr::Instance().WayFind().FindingPath(
            map.GetWorldPosition(from.x, from.y), map.GetWorldPosition(to.x, to.y));
    }

    const ContentFolder content;
    CMapManager& map = CGameBattleMgr::Instance().MapMgr();
};

TEST_F(MapQueries, PositionsRoundToTheirCellAndClampToTheRoom) {
    Load(std::vector<std::string>(21, "..........."));
    EXPECT_EQ(map.GoodsOffset(), (Vec2{-5, 10}));
    // A half rounds up: 2.5 columns from the left is column 3, while 2.45 is column 2.
    EXPECT_EQ(map.GetRoomXY(Vec3{-5 + 2.5f, 0, 0}), (MapCell{3, 10}));
    EXPECT_EQ(map.GetRoomXY(Vec3{-5 + 2.45f, 0, 0}), (MapCell{2, 10}));
    EXPECT_EQ(map.GetRoomXY(Vec3{-40, 0, 100}), (MapCell{0, 0}));
    EXPECT_EQ(map.GetRoomXY(Vec3{40, 0, -100}), (MapCell{10, 20}));
    // The inside variant clamps to one cell short of the edge, so the same far corner gives (1, 1)
    // and not (0, 0).
    EXPECT_EQ(map.GetRoomXYInside(Vec3{-40, 0, 100}), (MapCell{1, 1}));
    for (int x = 0; x < 11; ++x) {
        for (int y = 0; y < 21; ++y) {
            EXPECT_EQ(map.GetRoomXY(map.GetWorldPosition(x, y)), (MapCell{x, y}));
        }
    }
}

TEST_F(MapQueries, SummonsTakeFreeRingCellsUntilOneIsGivenBack) {
    Load({"xxx.", "x.x.", "xxx.", "...."});
    // Without an entity the search is round the origin, which is clamped to cell (3, 3); of its
    // ring, (2, 3) and (3, 2) are free and (2, 2) is a stone.
    const Ref<CEntityBase> none;
    const std::optional<Vec2> first = map.RandomCallSide(none, 1, 1);
    const std::optional<Vec2> second = map.RandomCallSide(none, 1, 1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(map.RandomCallSide(none, 1, 1), std::nullopt);
    // The cell is given back by its world position, so the Vec2's y goes in as z.
    map.CallPositionRecover(Vec3{first->x, 0, first->y});
    // Ring 2 has empty cells too, such as (1, 3), yet the one cell given back in ring 1 is the
    // answer.
    EXPECT_EQ(map.RandomCallSide(none, 1, 2), first);
}

TEST_F(MapQueries, AFullSummonRingStillDrawsItsFallbackTarget) {
    Load({"xxx.", "x.x.", "xxx.", "...."});
    const Ref<CEntityBase> none;
    ASSERT_TRUE(map.RandomCallSide(none, 1, 1));
    ASSERT_TRUE(map.RandomCallSide(none, 1, 1));
    // Ring 1 round (3, 3) is now taken; the fallback, without a summoner a random free cell,
    // is still drawn from the random source.
    Random::Seed(7);
    Vec2 end;
    // The call reports failure but still fills end with the fallback.
    EXPECT_FALSE(map.RandomCallSide(none, 1, end));
    EXPECT_EQ(map.RandomCallSide(none, 1, 1), std::nullopt);
    const int after = Random::Int(0, 1000000);
    Random::Seed(7);
    // Replaying the seed shows that each of the two failed calls used up exactly the random
    // numbers of one RandomPosition, even the overload that hands no fallback out. A draw more or
    // less would shift the number compared with after.
    EXPECT_EQ(map.RandomPosition(), end);
    map.RandomPosition();
    EXPECT_EQ(Random::Int(0, 1000000), after);
}

TEST_F(MapQueries, SideRingsWidenOneAtATimeUntilOneHasAnEmptyCell) {
    // Round (4, 4), the rings of 1 and 2 are stones, and of the ring of 3 only (1, 4) is empty.
    Load({".....",  //
          ".xxxx",  //
          ".xxxx",  //
          ".xxxx",  //
          "..xx."});
    const Ref<CEntityBase> none;
    // Cell (1, 4) lies at x -4 and z 6 * 1.23 = 7.38. The centre (4, 4) is empty as well but is no
    // answer, and the repeated result shows that this query, unlike RandomCallSide, does not take
    // the cell.
    const Vec2 expected = map.GetWorldPosition(1, 4).XZ();
    EXPECT_EQ(map.RandomItemSides(none, 1, 2), expected);
    EXPECT_EQ(map.RandomItemSides(none, 3, 3), expected);
}

TEST_F(MapQueries, SearchesWidenPastStonesToTheNearestFreeCell) {
    Load({"xxx.", "x.x.", "xxx.", "...."});
    EXPECT_EQ(map.GetNothigNearest({1, 1}), (MapCell{1, 1}));
    EXPECT_EQ(map.GetNothigNearest({0, 1}), (MapCell{1, 1}));
    EXPECT_EQ(map.RandomItem(map.GetWorldPosition(0, 0), 0), map.GetWorldPosition(1, 1).XZ());
    MapCell centre;
    // The start is a stone, so centre comes back as the free cell that the search moved to, and
    // range 0 lists that cell alone.
    EXPECT_THAT(map.GetNearEmptyList(map.GetWorldPosition(0, 0), centre, 0),
                ElementsAre(MapCell{1, 1}));
    EXPECT_EQ(centre, (MapCell{1, 1}));
}

TEST_F(MapQueries, RandomPositionsKeepToTheirQuarter) {
    Load(std::vector<std::string>(15, "..........."));
    // The positions are random, so many draws are checked. Of 11 columns and 15 rows, quarter 1 is
    // columns 5 to 10 and rows 0 to 6, and 4 is the whole room less its outermost cells.
    for (int i = 0; i < 50; ++i) {
        const Vec2 topRight = map.RandomPosition(1);
        const MapCell cell = map.GetRoomXY(Vec3{topRight.x, 0, topRight.y});
        EXPECT_TRUE(cell.x >= 5 && cell.y < 7) << cell.x << "," << cell.y;
        const Vec2 inner = map.RandomPosition(4);
        const MapCell off = map.GetRoomXY(Vec3{inner.x, 0, inner.y});
        EXPECT_TRUE(off.x >= 1 && off.x <= 9 && off.y >= 1 && off.y <= 13);
    }
}

TEST_F(MapQueries, TheFringeRunsClockwiseOutsideTheEdges) {
    Load(std::vector<std::string>(15, "..........."));
    const std::vector<Vec3> fringe = map.GetFringePos(2, 12, 15);
    // One position for each edge cell: 11 + 15 + 11 + 15 = 52. Index 0 is above the left column,
    // 12 rows up, and index 11, after the 11 of the top edge, is the first on the right side.
    ASSERT_EQ(fringe.size(), 52u);
    EXPECT_EQ(fringe[0], (Vec3{-5, 1, (10 + 12) * 1.23f}));
    EXPECT_EQ(fringe[11], (Vec3{-5 + 11 + 2, 1, 10 * 1.23f}));
    EXPECT_THAT(map.GetFringePos(2, 12, 3), IsEmpty());
}

TEST_F(MapQueries, PathsGoRoundStonesByTheFourNeighbours) {
    Load({".....",  //
          "..x..",  //
          "..x..",  //
          "..x..",  //
          "....."});
    EXPECT_THAT(Path({0, 4}, {0, 0}),
                ElementsAre(MapCell{0, 3}, MapCell{0, 2}, MapCell{0, 1}, MapCell{0, 0}));
    const std::vector<MapCell> around = Path({1, 2}, {3, 2});
    // The shortest way round by row 0 is (1, 1), (1, 0), (2, 0), (3, 0), (3, 1), (3, 2).
    ASSERT_EQ(around.size(), 6u);  // down or up round the stones, never through them
    for (size_t i = 1; i < around.size(); ++i) {
        EXPECT_EQ(std::abs(around[i].x - around[i - 1].x) + std::abs(around[i].y - around[i - 1].y),
                  1);
        EXPECT_FALSE(around[i].x == 2 && around[i].y >= 1 && around[i].y <= 3);
    }
    EXPECT_THAT(Path({1, 2}, {1, 2}), IsEmpty());
    EXPECT_THAT(Path({1, 2}, {2, 2}), IsEmpty());  // the goal is a stone
    // The searches' open lists went back to the pool, with the room they took.
    EXPECT_GT(Ko::ListPool<int>::Get()->capacity(), 0u);
    EXPECT_GT(Ko::HashSetPool<int>::Get()->bucket_count(), 1u);

    CWayFinding& way = CGameBattleMgr::Instance().WayFind();
    // A wall of range 1 covers the 3 by 3 cells round its centre. These two fill columns 2 to 4 in
    // rows 0, 1, 3 and 4, and the stone at (2, 2) closes the last gap.
    way.AddWall({3, 0}, 1);
    way.AddWall({3, 4}, 1);
    EXPECT_TRUE(way.IsWall({4, 1}));
    EXPECT_THAT(Path({0, 2}, {4, 2}), IsEmpty());  // column 2 is walled from top to bottom
    way.RemoveWall({3, 2}, 1);
    EXPECT_FALSE(way.IsWall({2, 2}));  // also where a stone of the map stood
    // Cells outside the grid count as walls, so a search cannot leave it.
    EXPECT_TRUE(way.IsWall({-1, 0}));
    EXPECT_TRUE(way.IsWall({5, 0}));
    EXPECT_EQ(way.GetNeighborNotWall({2, 2}), (MapCell{1, 2}));
    // No neighbour of (7, 7) lies in the 5 by 5 grid, and (0, 0) is the answer when none is free.
    EXPECT_EQ(way.GetNeighborNotWall({7, 7}), (MapCell{0, 0}));

    // A grid of another size than the room's finds no path to a cell that it does not hold.
    way.Init(MapGrid<int>(3, 3));
    EXPECT_THAT(Path({0, 0}, {4, 0}), IsEmpty());
    EXPECT_THAT(Path({0, 0}, {2, 0}), ElementsAre(MapCell{1, 0}, MapCell{2, 0}));
}

TEST_F(MapQueries, TheEmptyCellsRoundAPositionLeaveOutStonesAndTheOutside) {
    Load({"x..", "...", "..."});
    const std::vector<Vec3> round = map.GetRoundEmpty(map.GetWorldPosition(0, 1), 1);
    // Three of the nine cells in range fall outside at x -1. The position's own cell is among the
    // five left.
    EXPECT_EQ(round.size(), 5u) << "six cells of the map, less the stone";
    EXPECT_THAT(map.GetRoundEmpty(map.GetWorldPosition(1, 1), 0),
                ElementsAre(map.GetWorldPosition(1, 1)));
    EXPECT_THAT(map.GetRoundEmpty(map.GetWorldPosition(0, 0), 0), IsEmpty());
}

}  // namespace
