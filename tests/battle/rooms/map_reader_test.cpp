/*
 * Writes small map files and goods tables into a content folder, has a map manager read them and
 * looks at the grids that come out. The fixture puts the tile mapping and the goods rows in place
 * before the manager loads them; a test then adds maps with `WriteMap` and reads one by name with
 * `Read`. The manager lives for the whole test, so a later read also has to clear what an earlier
 * one left. Logged errors are part of the result of a bad map. The tests at the end call static
 * functions of the manager and need no fixture.
 */
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"
#include "support/content_test.h"
#include "support/logged_errors.h"

namespace {

using enum EMapObjType;

/// A map manager of a battle of no mode, whose maps lie in "Resource/map/Cfg/eNone/1/".
class MapReader : public CoreTest {
protected:
    // The mode decides the folder that maps are read from. The tile mapping lies above that
    // folder. It names tile 3 twice, so that a test can tell which of the two goods holds.
    MapReader() {
        CGameBattleMgr::Instance().BattleData().SetMode(EBattleModeType::eNone);
        WriteAsset("Resource/map/Cfg/map_good.xml", R"(<mapgood><lists>
            <itemGood name="1003" tile="1"/>
            <itemGood name="3101" tile="2"/>
            <itemGood name="1001" tile="3"/>
            <itemGood name="1002" tile="3"/>
        </lists></mapgood>)");
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptGoods_Goods = {
                {.iGoodID = 1003, .iGoodsType = 5, .iSizeX = 2, .iSizeY = 2},
                {.iGoodID = 1001, .iGoodsType = 150, .iSizeX = 1, .iSizeY = 1}};
        });
        map.InitTiledMap2Goods();
    }

    void WriteAsset(const std::string& path, std::string_view text) {
        content.Write("assets/" + path, text);
    }

    /// A map of one layer per text, each written between the `items` tags as it stands.
    void WriteMap(const std::string& name, int width, int height,
                  std::initializer_list<std::string_view> layers) {
        // No line breaks are added around a layer: the text has to bring its own leading newline,
        // or its first row is lost.
        std::string text = fmt::format(R"(<root width="{}" height="{}">)", width, height);
        for (const std::string_view layer : layers) {
            text += fmt::format("<level><items>{}</items></level>", layer);
        }
        WriteAsset(fmt::format("Resource/map/Cfg/eNone/1/{}.xml", name), text + "</root>");
    }

    std::vector<int> Row(const MapGrid<int>& grid, int y) const {
        std::vector<int> row;
        for (int x = 0; x < grid.Width(); ++x) row.push_back(grid.At(x, y));
        return row;
    }

    // The name has to be set first, since `readTileMap` takes no argument.
    void Read(const std::string& name) {
        map.SetMapName(name);
        map.readTileMap();
    }

    const ContentFolder content;
    CMapManager map;
};

TEST_F(MapReader, TheLinesThatBeginAndEndTheLayerAreNoRows) {
    // Split at its newlines this text is "", "0,0,0", "1,0,2" and "". The outer two are dropped
    // and two rows are left.
    WriteMap("framed", 3, 2, {"\n0,0,0\n1,0,2\n"});
    WriteMap("unframed", 3, 2, {"0,0,0\n1,0,2\n"});
    WriteMap("crlf", 3, 2, {"\r\n0,0,0\r\n1, 0 ,2,9,9\r\n"});

    Read("framed");
    EXPECT_EQ(map.MapWitdh(), 3);
    EXPECT_EQ(map.MapHeight(), 2);
    EXPECT_THAT(Row(map.mappeddata(), 0), testing::ElementsAre(0, 0, 0));
    EXPECT_THAT(Row(map.mappeddata(), 1), testing::ElementsAre(1, 0, 2));

    Read("unframed");
    // Without the leading newline "0,0,0" is the line dropped, so "1,0,2" moves up to row 0. Row 1
    // held 1, 0, 2 after the read before; its zeros show that the grid starts afresh.
    EXPECT_THAT(Row(map.mappeddata(), 0), testing::ElementsAre(1, 0, 2));
    EXPECT_THAT(Row(map.mappeddata(), 1), testing::ElementsAre(0, 0, 0));

    Read("crlf");  // values beyond the width are left
    EXPECT_THAT(Row(map.mappeddata(), 1), testing::ElementsAre(1, 0, 2));
}

TEST_F(MapReader, EachReadTakesOneOfTheLevelsAtRandom) {
    WriteMap("variants", 1, 1, {"\n1\n", "\n2\n", "\n3\n"});
    std::set<int> seen;
    // With an even draw, 60 reads miss one of the three levels about once in ten billion runs.
    for (int i = 0; i < 60; ++i) {
        Read("variants");
        seen.insert(map.mappeddata().At(0, 0));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(MapReader, AGoodCoversItsSizeRightwardsAndUpwardsAndWallsEveryCell) {
    // An obstacle of 2 by 2 at (4, 6), a soldier at (0, 0), an unmapped tile at (1, 0).
    std::string layer = "\n2,4000,0,0,0,0,0\n";
    for (int y = 1; y < 8; ++y) layer += y == 6 ? "0,0,0,0,1,0,0\n" : "0,0,0,0,0,0,0\n";
    WriteMap("stones", 7, 8, {layer});
    Read("stones");

    // The tile is the lower left corner of the good: x runs from 4 to 5 and y from 6 back to 5, as
    // rows are counted from the top of the text.
    const std::set<std::pair<int, int>> covered{{4, 6}, {5, 6}, {4, 5}, {5, 5}};
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 8; ++y) {
            const bool stone = covered.contains({x, y});
            EXPECT_EQ(map.mappedGrid().At(x, y) == 1, stone) << x << "," << y;
            EXPECT_EQ(map.mapDropList().At(x, y)._TypeID,
                      stone ? EMapDropTypeCfg::Obstacle_GroundUp : EMapDropTypeCfg::None);
            if (stone) {
                EXPECT_EQ(map.mappedIDList().At(x, y), 1003);
            }
        }
    }
    EXPECT_EQ(map.GetGoodID(4, 6), 1003);
    EXPECT_EQ(map.GetGoodID(5, 6), 0);  // goods come from their tile, not their footprint
    EXPECT_EQ(map.GetGoodID(0, 0), 3101);
    EXPECT_EQ(map.GetFindPathRect(0, 0), 0);     // a soldier leaves its cell free
    EXPECT_EQ(map.GetFindPathRect(1, 0), 4000);  // an unmapped tile stays, and blocks
    EXPECT_EQ(map.CallRect(), map.mappedIDList());
}

TEST_F(MapReader, TheFirstGoodsOfATileHoldsAndItsRowIsAskedOnce) {
    WriteMap("one", 1, 1, {"\n3\n"});
    Read("one");
    EXPECT_EQ(map.GetGoodID(0, 0), 1001);
    EXPECT_EQ(map.mapDropList().At(0, 0)._TypeID, EMapDropTypeCfg::Obstacle_GroundDown);
    EXPECT_EQ(map.mapDropList().At(0, 0).nTypeIDCfg, 150);
    // With the table emptied, 1001 can only come from what the manager kept while it read the map.
    EditTables([](cfg::TAllGameCfg& tables) { tables.reptGoods_Goods.clear(); });
    EXPECT_TRUE(map.GetGoods(1001));
    EXPECT_FALSE(map.GetGoods(1002));
    ExpectLoggedError("GetItemByID Error 1002");
}

TEST_F(MapReader, WaterTakesItsSpriteFromTheWaterAroundIt) {
    // A tile without a mapping stands for itself: 1006 is water.
    EditTables([](cfg::TAllGameCfg& tables) {
        // A check ID lists the three by three cells around a tile, row by row from the top, with 1
        // for water, 0 for none and "_" for either. The wildcard row stands first, so an exact
        // match has to win against the order of the table.
        tables.reptGoods_Water = {{.sCheckID = "___111___", .sWaterID = "7"},
                                  {.sCheckID = "111111111", .sWaterID = "5|6"},
                                  {.sCheckID = "000010000", .sWaterID = "9"}};
    });
    WriteMap(
        "pool", 5, 4,
        {"\n1006,1006,1006,0,0\n1006,1006,1006,0,1006\n1006,1006,1006,0,0\n1006,1006,0,0,0\n"});
    Read("pool");
    EXPECT_THAT(map.GetLiquidSpriteNumber(1, 1), testing::AnyOf(5, 6));  // the exact row first
    // This tile lies on the right edge. Cells past the edge count as no water, which gives
    // "000010000".
    EXPECT_EQ(map.GetLiquidSpriteNumber(4, 1), 9);
    EXPECT_EQ(map.GetLiquidSpriteNumber(1, 2), 7);  // "111111110" matches the wildcards
    // Around (0, 3) the three rows read 011, 011 and 000. The wildcard row needs 111 in the
    // middle, so no row fits and the sprite falls back to 1501.
    EXPECT_EQ(map.GetLiquidSpriteNumber(0, 3), 1501);
    ExpectLoggedError("011011000 is check error");
}

TEST_F(MapReader, AFootprintPastTheEdgeIsCutAndABadMapLeavesAnEmptyRoom) {
    // The 2 by 2 good stands at (1, 0). Its other cells would be at x = 2 or y = -1, so only its
    // own cell is walled.
    WriteMap("edge", 2, 2, {"\n0,1\n0,0\n"});
    Read("edge");
    EXPECT_THAT(Row(map.mappedGrid(), 0), testing::ElementsAre(0, 1));

    WriteMap("short", 3, 1, {"\n1,2\n"});
    Read("short");
    ExpectLoggedError("[short] row 0 column 2 is no number");
    ExpectLoggedError("[short] is malformed");
    EXPECT_EQ(map.MapWitdh(), 0);

    WriteMap("long", 1, 1, {"\n1\n2\n"});
    Read("long");
    ExpectLoggedError("[long] has more than 1 rows");
    ExpectLoggedError("[long] is malformed");
}

TEST_F(MapReader, AMapOfMoreCellsThanAnyRoomIsRefusedWithItsFile) {
    // Its numbers alone would decide what the grid allocates.
    const std::pair<int, int> sizes[] = {{65, 1}, {1, 65}, {0, 3}, {3, -1}};
    for (const auto& [width, height] : sizes) {
        const std::string name = fmt::format("huge_{}_{}", width, height);
        WriteMap(name, width, height, {"\n0\n"});
        Read(name);
        EXPECT_EQ(map.MapWitdh(), 0) << name;
        EXPECT_THAT(
            TakeLoggedErrors(),
            testing::ElementsAre(
                testing::HasSubstr(fmt::format("Resource/map/Cfg/eNone/1/{}.xml is {} by {} cells",
                                               name, width, height)),
                testing::HasSubstr(fmt::format("[{}] is malformed", name))));
    }
    std::string row = "0";
    // The row needs its full 64 values, as a shorter one would be malformed for another reason.
    for (int x = 1; x < 64; ++x) row += ",0";
    WriteMap("largest", 64, 1, {"\n" + row + "\n"});
    Read("largest");
    EXPECT_EQ(map.MapWitdh(), 64);
}

TEST_F(MapReader, AMissingMapFallsBackToTheStartMapAndHeight11) {
    Read("nowhere");
    ExpectLoggedError("readTileMap [nowhere]");
    TakeLoggedErrors();
    EXPECT_EQ(map.GetMapName(), "StartMap");
    EXPECT_GT(map.MapHeight(), 0);

    EXPECT_FALSE(map.HaveMapName("nowhere"));
    // A map that cannot be found counts as 11 high, and 3 is the room for that height.
    EXPECT_EQ(map.GetRoomResourceID("nowhere"), 3);
    TakeLoggedErrors();
    WriteMap("tall", 1, 15, {"\n0\n"});
    EXPECT_TRUE(map.HaveMapName("tall"));
    EXPECT_EQ(map.GetRoomHeight("test", "tall"), 15);
    EXPECT_EQ(map.GetRoomResourceID("tall"), 2);
    // Maps of 20 columns or more take the wide room.
    for (const int width : {20, 21}) {
        WriteMap(fmt::format("hall{}", width), width, 21, {"\n0\n"});
        EXPECT_EQ(map.GetRoomResourceID(fmt::format("hall{}", width)), 4) << width;
    }
    WriteMap("wider", 19, 21, {"\n0\n"});
    EXPECT_EQ(map.GetRoomResourceID("wider"), 1);

    WriteAsset("Resource/map/Cfg/eNone/1/broken.xml", "<root height=");
    EXPECT_EQ(map.GetRoomHeight("test", "broken"), 11);
    ExpectLoggedError("GetTmxString try the tmxpath:[broken]");
}

TEST(MapDecorations, VariantsAreDrawnByTheirStylesWeights) {
    EXPECT_THAT(CMapManager::ElementWeights(13), testing::IsEmpty());
    std::vector<Ko::Util::WeightRandom> style2 =
        CMapManager::ParseElementWeights(CMapManager::ElementWeights(2));
    ASSERT_EQ(style2.size(), 4u);
    EXPECT_EQ(style2[0].ToString(), "1:15 2:1 3:1 ");
    EXPECT_EQ(style2[3].ToString(), "1:1 ");
    int first = 0;
    constexpr int kDraws = 1700;
    for (int i = 0; i < kDraws; ++i) first += style2[0].GetRandom() == 1;
    // 1700 * 15 / 17 is 1500. The standard deviation is about 13, so a margin of 60 is more than
    // four of them and chance rarely breaks it.
    EXPECT_NEAR(first, kDraws * 15 / 17, 60);
}

TEST(MapKinds, IdsAndNamesTellWhatTheyAre) {
    // Many of these IDs are neighbours on both sides of a bound, such as 2008 and 2009 or 2015 and
    // 2016, so a bound moved by one shows up.
    const std::pair<int, EMapObjType> kinds[] = {
        {0, Empty},     {1, Goods},      {1999, Goods},  {2000, Empty},     {2008, Empty},
        {2009, Goods},  {2015, Goods},   {2016, Empty},  {3000, Soldier},   {4999, Soldier},
        {5000, Boss},   {5999, Boss},    {6000, Empty},  {8000, Tower},     {8999, Tower},
        {9000, Empty},  {9001, Event},   {99999, Event}, {101100, Soldier}, {101399, Soldier},
        {101401, Boss}, {1000001, Event}};
    for (const auto& [id, kind] : kinds) EXPECT_EQ(CMapManager::GetGoodType(id), kind) << id;
    EXPECT_EQ(CMapManager::GetGoodType(101500), Event);
    ExpectLoggedError("怪物id：101500");

    // The boss marker wins when a name has the event marker as well. A bare "_B_" still makes a
    // normal room.
    EXPECT_EQ(CMapManager::GetMapIDType("x_E_B_1"), ERoomType::eBoss);
    EXPECT_EQ(CMapManager::GetMapIDType("a_E_1"), ERoomType::eEvent);
    EXPECT_EQ(CMapManager::GetMapIDType("_B_"), ERoomType::eNormal);
    EXPECT_EQ(CMapManager::GetMapIDType("0101"), ERoomType::eNormal);
}

}  // namespace
