#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "assets/resource_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/soldier_tables.h"
#include "config/facades/stage_tables.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "support/client/client_test.h"

namespace {

/// The maps of the tutorial and of chapter 1, as a battle of chapter 1 reads them.
class ChapterMaps : public ClientTest {
protected:
    ChapterMaps() {
        GameBattleData& data = CGameBattleMgr::Instance().BattleData();
        data.SetMode(EBattleModeType::eChapter);
        data.StoreChapterStage(1);
    }

    /// The monsters and bosses that the map's only level places, by their ids.
    std::vector<int> Read(const std::string& name) {
        EXPECT_TRUE(map.HaveMapName(name)) << name;
        map.SetMapName(name);
        map.readTileMap();
        // The shapes that have room models: 11 wide, and the keep's hall of 21 by 21.
        using testing::Pair;
        EXPECT_THAT(std::pair(map.MapWitdh(), map.MapHeight()),
                    testing::AnyOf(Pair(11, 11), Pair(11, 15), Pair(11, 21), Pair(21, 21)))
            << name;
        std::vector<int> monsters;
        for (int x = 0; x < map.MapWitdh(); ++x) {
            for (int y = 0; y < map.MapHeight(); ++y) {
                const int id = map.GetGoodID(x, y);
                const EMapObjType kind = CMapManager::GetGoodType(id);
                if (kind == EMapObjType::Goods || kind == EMapObjType::Event) {
                    EXPECT_TRUE(CDTMgr::Instance().DT_Goods_Goods.GetItemByID(id)) << name << id;
                    EXPECT_TRUE(ResourceManager::Load<SceneObject>("Resource/goods/" +
                                                                   std::to_string(id) + ".prefab"))
                        << name << " " << id;
                }
                if (kind == EMapObjType::Soldier || kind == EMapObjType::Boss) {
                    EXPECT_TRUE(CDTMgr::Instance().DT_Soldier_Soldier.GetItemByID(id)) << id;
                    EXPECT_TRUE(
                        ResourceManager::Load<SceneObject>(CMapData{.entityid = id}.sPathPrefab()))
                        << id;
                    monsters.push_back(id);
                }
            }
        }
        return monsters;
    }

    /// Each room of the chapter has maps that place what they should, and every fifth is a boss's.
    void ExpectRoomsEndingOnBosses(int chapter);

    CMapManager& map = CGameBattleMgr::Instance().MapMgr();
};

/// A map's levels as their names and their cells, row by row.
struct Level {
    std::string name;
    std::vector<std::vector<int>> rows;
};

std::vector<Level> Levels(const std::string& text) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text.c_str()));
    std::vector<Level> levels;
    for (const pugi::xml_node node : document.child("root").children("level")) {
        Level& level = levels.emplace_back();
        level.name = node.attribute("name").as_string();
        std::istringstream lines(node.child("items").text().get());
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            std::vector<int>& row = level.rows.emplace_back();
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, ',');) row.push_back(std::stoi(cell));
        }
    }
    return levels;
}

TEST_F(ChapterMaps, EveryRoomOfChapterOneHasItsMapsAndEndsOnABoss) {
    ASSERT_TRUE(CDTMgr::Instance().DT_Stage_Level_StageChapter.IsRoundRoom(1));
    ExpectRoomsEndingOnBosses(1);
}

/// The marsh's maps, as a battle of chapter 3 reads them.
class MarshMaps : public ChapterMaps {
protected:
    MarshMaps() {
        EnterAccount(
            [](server::Call& call) { call.State<GameClient::TBasic>().nMaxChapter = 103; });
        CGameBattleMgr::Instance().BattleData().StoreChapterStage(3);
    }
};

TEST_F(MarshMaps, EveryRoomOfTheMarshHasItsMapsAndEndsOnABoss) {
    ExpectRoomsEndingOnBosses(3);
}

/// The wood's maps, as a battle of chapter 2 reads them.
class WoodMaps : public ChapterMaps {
protected:
    WoodMaps() {
        EnterAccount(
            [](server::Call& call) { call.State<GameClient::TBasic>().nMaxChapter = 102; });
        CGameBattleMgr::Instance().BattleData().StoreChapterStage(2);
    }
};

TEST_F(WoodMaps, EveryRoomOfTheWoodHasItsMapsAndEndsOnABoss) {
    ExpectRoomsEndingOnBosses(2);
}

// The wyrm tours the room's four quarters, which leave out the last row or column of a room
// whose size is even that way.
TEST_F(MarshMaps, TheWyrmsRoomIsOfOddSizeBothWays) {
    map.InitTiledMap2Goods();
    Read("Level_B_3_103404");
    EXPECT_EQ(std::pair(map.MapWitdh() % 2, map.MapHeight() % 2), std::pair(1, 1));
}

void ChapterMaps::ExpectRoomsEndingOnBosses(int chapter) {
    const auto& layers = CDTMgr::Instance().DT_Stage_Level_ChapterMgr;
    const int last = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetStageMaxLevel(chapter);
    ASSERT_GE(last, 15);
    map.InitTiledMap2Goods();
    for (int room = 1; room <= last; ++room) {
        const std::vector<std::string> names = layers.GetStageLevel_RoomIds(chapter, room, 1);
        ASSERT_FALSE(names.empty()) << room;
        for (const std::string& name : names) {
            const std::vector<int> monsters = Read(name);
            switch (CMapManager::GetMapIDType(name)) {
                case ERoomType::eBoss:
                    ASSERT_EQ(monsters.size(), 1u) << name;
                    EXPECT_EQ(CMapManager::GetGoodType(monsters[0]), EMapObjType::Boss) << name;
                    break;
                case ERoomType::eEvent: EXPECT_TRUE(monsters.empty()) << name; break;
                default: EXPECT_GE(monsters.size(), 2u) << name;
            }
        }
    }
}

// Every room of the chapter is fought in waves: its map opens with "layer1", and the levels after
// it bring only monsters, onto cells that the opening level leaves free. A boss room has a single
// wave, so that the chapter's last boss ends it.
TEST_F(ChapterMaps, WaveLevelsBringOnlyMonstersOntoFreeCells) {
    const auto& layers = CDTMgr::Instance().DT_Stage_Level_ChapterMgr;
    const int last = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetStageMaxLevel(1);
    int waveRooms = 0;
    for (int room = 1; room <= last; ++room) {
        for (const std::string& name : layers.GetStageLevel_RoomIds(1, room, 1)) {
            const std::vector<Level> levels = Levels(map.GetMapNameString(name));
            ASSERT_FALSE(levels.empty()) << name;
            EXPECT_EQ(levels[0].name, "layer1") << name;
            if (CMapManager::GetMapIDType(name) != ERoomType::eNormal) {
                EXPECT_EQ(levels.size(), 1u) << name;
                continue;
            }
            if (levels.size() > 1) {
                ++waveRooms;
                EXPECT_EQ(levels.size(), 4u) << name;  // the opening and three waves
            }
            for (size_t i = 1; i < levels.size(); ++i) {
                EXPECT_NE(levels[i].name, "layer1") << name;
                ASSERT_EQ(levels[i].rows.size(), levels[0].rows.size()) << name;
                for (size_t y = 0; y < levels[i].rows.size(); ++y) {
                    for (size_t x = 0; x < levels[i].rows[y].size(); ++x) {
                        const int id = levels[i].rows[y][x];
                        if (id == 0) continue;
                        EXPECT_EQ(CMapManager::GetGoodType(id), EMapObjType::Soldier) << name;
                        EXPECT_EQ(levels[0].rows[y][x], 0) << name << " " << x << "," << y;
                    }
                }
            }
        }
    }
    EXPECT_GE(waveRooms, 4);
}

TEST_F(ChapterMaps, TheTutorialsLastRoomHasThreeToKillAndWaterAcrossTheMiddle) {
    map.InitTiledMap2Goods();
    EXPECT_FALSE(Read("Level_M_0_9900").empty());
    EXPECT_FALSE(Read("Level_M_0_9901").empty());
    EXPECT_EQ(Read("Level_M_0_9902").size(), 3u);
    std::set<int> waterColumns;
    for (int x = 0; x < map.MapWitdh(); ++x) {
        for (int y = 0; y < map.MapHeight(); ++y) {
            if (map.GetGoodID(x, y) == 1006) waterColumns.insert(x);
        }
    }
    EXPECT_EQ(waterColumns, (std::set<int>{4, 5, 6}));
    EXPECT_TRUE(map.IsStageInLiquid());
    EXPECT_TRUE(map.IsLiquidByPos(5, 8));
    EXPECT_FALSE(map.IsLiquidByPos(11, 8));
    EXPECT_EQ(map.GetCreatePositionList().size(), 3u);
}

/// The ruins' maps, as a battle of chapter 4 reads them.
class RuinsMaps : public ChapterMaps {
protected:
    RuinsMaps() {
        EnterAccount(
            [](server::Call& call) { call.State<GameClient::TBasic>().nMaxChapter = 104; });
        CGameBattleMgr::Instance().BattleData().StoreChapterStage(4);
    }
};

TEST_F(RuinsMaps, EveryRoomOfTheRuinsHasItsMapsAndEndsOnABoss) {
    ExpectRoomsEndingOnBosses(4);
}

// Every monster and boss of the chapter stands in some room, the storm obelisk in one on the way.
TEST_F(RuinsMaps, EveryMonsterOfTheRuinsHasARoom) {
    const auto& layers = CDTMgr::Instance().DT_Stage_Level_ChapterMgr;
    map.InitTiledMap2Goods();
    std::set<int> placed;
    for (int room = 1; room <= 20; ++room) {
        for (const std::string& name : layers.GetStageLevel_RoomIds(4, room, 1)) {
            const std::vector<int> monsters = Read(name);
            placed.insert(monsters.begin(), monsters.end());
            if (room == 17) {
                EXPECT_TRUE(std::ranges::count(monsters, 104405)) << name;
            }
        }
    }
    for (int id : {104101, 104102, 104103, 104104, 104105, 104201, 104202, 104203, 104204, 104205,
                   104401, 104402, 104403, 104404, 104405})
        EXPECT_TRUE(placed.contains(id)) << id;
}

/// The mines' maps, as a battle of chapter 5 reads them.
class MinesMaps : public ChapterMaps {
protected:
    MinesMaps() {
        EnterAccount(
            [](server::Call& call) { call.State<GameClient::TBasic>().nMaxChapter = 105; });
        CGameBattleMgr::Instance().BattleData().StoreChapterStage(5);
    }
};

TEST_F(MinesMaps, EveryRoomOfTheMinesHasItsMapsAndEndsOnABoss) {
    ExpectRoomsEndingOnBosses(5);
}

// Every monster and boss of the chapter stands in some room, the smaller bosses in rooms on the
// way; the shards and homies come of their makers.
TEST_F(MinesMaps, EveryMonsterOfTheMinesHasARoom) {
    const auto& layers = CDTMgr::Instance().DT_Stage_Level_ChapterMgr;
    map.InitTiledMap2Goods();
    std::set<int> placed;
    for (int room = 1; room <= 20; ++room) {
        for (const std::string& name : layers.GetStageLevel_RoomIds(5, room, 1)) {
            const std::vector<int> monsters = Read(name);
            placed.insert(monsters.begin(), monsters.end());
        }
    }
    for (int id : {105101, 105102, 105103, 105104, 105105, 105202, 105203, 105204, 105205, 105401,
                   105402, 105403, 105404, 105405, 105406, 105407, 105408, 105409})
        EXPECT_TRUE(placed.contains(id)) << id;
}

/// The keep's maps, as a battle of chapter 7 reads them.
class KeepMaps : public ChapterMaps {
protected:
    KeepMaps() {
        EnterAccount(
            [](server::Call& call) { call.State<GameClient::TBasic>().nMaxChapter = 107; });
        CGameBattleMgr::Instance().BattleData().StoreChapterStage(7);
    }
};

TEST_F(KeepMaps, EveryRoomOfTheKeepHasItsMapsAndEndsOnABoss) {
    ExpectRoomsEndingOnBosses(7);
}

// Every monster and boss of the chapter stands in some room, the drill engine in a room on the
// way; the turrets that it calls stand in rooms of their own too. The sword knights stand only
// in the great halls, 20 cells or more each way, since their rush is kept ten cells off every
// side of the room.
TEST_F(KeepMaps, EveryMonsterOfTheKeepHasARoom) {
    const auto& layers = CDTMgr::Instance().DT_Stage_Level_ChapterMgr;
    map.InitTiledMap2Goods();
    std::set<int> placed;
    for (int room = 1; room <= 20; ++room) {
        for (const std::string& name : layers.GetStageLevel_RoomIds(7, room, 1)) {
            const std::vector<int> monsters = Read(name);
            placed.insert(monsters.begin(), monsters.end());
            if (std::ranges::count(monsters, 107101)) {
                EXPECT_GE(std::min(map.MapWitdh(), map.MapHeight()), 20) << name;
            }
        }
    }
    for (int id : {107101, 107102, 107103, 107104, 107105, 107401, 107402, 107403, 107404, 107405})
        EXPECT_TRUE(placed.contains(id)) << id;
}

/// The pass's maps, as a battle of chapter 6 reads them.
class PassMaps : public ChapterMaps {
protected:
    PassMaps() {
        EnterAccount(
            [](server::Call& call) { call.State<GameClient::TBasic>().nMaxChapter = 106; });
        CGameBattleMgr::Instance().BattleData().StoreChapterStage(6);
    }
};

TEST_F(PassMaps, EveryRoomOfThePassHasItsMapsAndEndsOnABoss) {
    ExpectRoomsEndingOnBosses(6);
}

// Every monster and boss of the chapter stands in some room, the Bell of the Peak in one on the
// way.
TEST_F(PassMaps, EveryMonsterOfThePassHasARoom) {
    const auto& layers = CDTMgr::Instance().DT_Stage_Level_ChapterMgr;
    map.InitTiledMap2Goods();
    std::set<int> placed;
    for (int room = 1; room <= 20; ++room) {
        for (const std::string& name : layers.GetStageLevel_RoomIds(6, room, 1)) {
            const std::vector<int> monsters = Read(name);
            placed.insert(monsters.begin(), monsters.end());
            if (room == 17) {
                EXPECT_TRUE(std::ranges::count(monsters, 106405)) << name;
            }
        }
    }
    for (int id : {106101, 106102, 106103, 106104, 106105, 106201, 106202, 106203, 106204, 106205,
                   106401, 106402, 106403, 106404, 106405})
        EXPECT_TRUE(placed.contains(id)) << id;
}

/// The hollow's maps, as a battle of chapter 8 reads them.
class HollowMaps : public ChapterMaps {
protected:
    HollowMaps() {
        EnterAccount(
            [](server::Call& call) { call.State<GameClient::TBasic>().nMaxChapter = 108; });
        CGameBattleMgr::Instance().BattleData().StoreChapterStage(8);
    }
};

TEST_F(HollowMaps, EveryRoomOfTheHollowHasItsMapsAndEndsOnABoss) {
    ExpectRoomsEndingOnBosses(8);
}

// Every monster and boss of the chapter stands in some room, the forge titan in a room on the
// way; the sprites come of the matron's calls.
TEST_F(HollowMaps, EveryMonsterOfTheHollowHasARoom) {
    const auto& layers = CDTMgr::Instance().DT_Stage_Level_ChapterMgr;
    map.InitTiledMap2Goods();
    std::set<int> placed;
    for (int room = 1; room <= 20; ++room) {
        for (const std::string& name : layers.GetStageLevel_RoomIds(8, room, 1)) {
            const std::vector<int> monsters = Read(name);
            placed.insert(monsters.begin(), monsters.end());
        }
    }
    for (int id : {108101, 108102, 108103, 108104, 108105, 108201, 108202, 108203, 108204, 108205,
                   108401, 108402, 108403, 108404, 108405})
        EXPECT_TRUE(placed.contains(id)) << id;
}

}  // namespace
