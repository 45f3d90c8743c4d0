// Every monster of a room map must stand where it can walk and be shot: on a cell of the map that
// no stone, water or other fixture covers, and in a chapter's rooms out of reach of the door that
// the hero comes in by. In a chapter's rooms a monster that never moves stands where the hero's
// shots can reach it from where he comes in.

#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

#include "base/build_paths.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/session/rooms/room_info.h"
#include "config/cdt_mgr.h"
#include "config/config_test.h"
#include "config/facades/character_tables.h"
#include "config/facades/goods_tables.h"
#include "config/facades/room_tables.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/edit_tables.h"

namespace {

namespace fs = std::filesystem;

const std::string kMaps = "/content/assets/Resource/map/Cfg";

class SpawnPoints : public ConfigTest {
protected:
    SpawnPoints() {
        CDTMgr::Instance().Reset();
        pugi::xml_document tileset;
        EXPECT_TRUE(
            tileset.load_file((build_paths::SourceDir() + kMaps + "/map_good.xml").c_str()));
        for (const pugi::xml_node item :
             tileset.child("mapgood").child("lists").children("itemGood")) {
            tiles[item.attribute("tile").as_int()] = item.attribute("name").as_int();
        }
    }

    int GoodsOf(int tile) const {
        const auto found = tiles.find(tile);
        return found == tiles.end() ? tile : found->second;
    }

    /// The cells of one layer of a map, row by row from the far end.
    static std::vector<std::vector<int>> Grid(const pugi::xml_node& level) {
        std::vector<std::vector<int>> grid;
        std::istringstream lines(level.child("items").text().get());
        for (std::string line; std::getline(lines, line);) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            std::vector<int>& row = grid.emplace_back();
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, ',');) row.push_back(std::stoi(cell));
        }
        return grid;
    }

    /// Fixtures of a goods type below 100 stop shots and walkers, those below 200 walkers alone.
    static constexpr int kStopsShots = 100;
    static constexpr int kStopsWalkers = 200;

    /// The cells that fixtures of a goods type below `below` cover: each fixture's tile is the
    /// lower left corner of its footprint.
    std::vector<std::vector<bool>> Covered(const std::vector<std::vector<int>>& grid, int width,
                                           int below) const {
        const int height = static_cast<int>(grid.size());
        std::vector<std::vector<bool>> covered(height, std::vector<bool>(width));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < static_cast<int>(grid[y].size()) && x < width; ++x) {
                const int goods = grid[y][x] > 0 ? GoodsOf(grid[y][x]) : 0;
                const EMapObjType kind = CMapManager::GetGoodType(goods);
                if (kind != EMapObjType::Goods && kind != EMapObjType::Event) continue;
                const auto row = CDTMgr::Instance().DT_Goods_Goods.GetItemByID(goods);
                if (!row || row->iGoodsType >= below) continue;
                for (int k = 0; k < row->iSizeY; ++k) {
                    for (int l = 0; l < row->iSizeX; ++l) {
                        if (y - k >= 0 && x + l < width) covered[y - k][x + l] = true;
                    }
                }
            }
        }
        return covered;
    }

    /// The monsters of one layer of a map that never move and that no straight shot from the
    /// rows where the hero comes in can reach past the stones, one line each.
    std::vector<std::string> OutOfShot(const pugi::xml_node& root,
                                       const pugi::xml_node& level) const {
        const int width = root.attribute("width").as_int();
        const std::vector<std::vector<int>> grid = Grid(level);
        const int height = static_cast<int>(grid.size());
        const std::vector<std::vector<bool>> stones = Covered(grid, width, kStopsShots);
        const std::vector<std::vector<bool>> walls = Covered(grid, width, kStopsWalkers);
        // A line between two cells' middles, stopped by any stone that it passes over on the way.
        const auto clear = [&](int fromX, int fromY, int toX, int toY) {
            constexpr int kSteps = 256;
            for (int step = 1; step < kSteps; ++step) {
                const float along = static_cast<float>(step) / kSteps;
                const int x = static_cast<int>(std::lround(
                    static_cast<float>(fromX) + static_cast<float>(toX - fromX) * along));
                const int y = static_cast<int>(std::lround(
                    static_cast<float>(fromY) + static_cast<float>(toY - fromY) * along));
                if ((x != toX || y != toY) && stones[y][x]) return false;
            }
            return true;
        };
        std::vector<std::string> faults;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < static_cast<int>(grid[y].size()) && x < width; ++x) {
                if (grid[y][x] <= 0 || !CMapManager::IsMonster(grid[y][x])) continue;
                const auto monster = CDTMgr::Instance().DT_Character_Char.GetItemByID(grid[y][x]);
                if (!monster || monster->iSpeed != 0) continue;
                bool reached = false;
                for (int fromY = std::max(0, height - kEntryRows); fromY < height && !reached;
                     ++fromY) {
                    for (int fromX = 0; fromX < width && !reached; ++fromX)
                        reached = !walls[fromY][fromX] && clear(fromX, fromY, x, y);
                }
                if (!reached) {
                    faults.push_back(fmt::format(
                        "monster {} at column {} row {} stands out of shot", grid[y][x], x, y));
                }
            }
        }
        return faults;
    }

    /// The rows at the near end, where the hero comes in and looks over the room.
    static constexpr int kEntryRows = 3;

    /// What is wrong with the spawn points of one layer of a map, one line each.
    std::vector<std::string> Faults(const pugi::xml_node& root, const pugi::xml_node& level) const {
        const int width = root.attribute("width").as_int();
        const int height = root.attribute("height").as_int();
        const std::vector<std::vector<int>> grid = Grid(level);
        std::vector<std::string> faults;
        if (static_cast<int>(grid.size()) != height) {
            faults.push_back(fmt::format("{} rows where the map has {}", grid.size(), height));
            return faults;
        }
        for (int y = 0; y < height; ++y) {
            if (static_cast<int>(grid[y].size()) != width) {
                faults.push_back(
                    fmt::format("row {} has {} cells, not {}", y, grid[y].size(), width));
            }
        }
        const std::vector<std::vector<bool>> blocked = Covered(grid, width, kStopsWalkers);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < static_cast<int>(grid[y].size()) && x < width; ++x) {
                const int goods = grid[y][x] > 0 ? GoodsOf(grid[y][x]) : 0;
                if (goods > 0 && CMapManager::IsMonster(goods) && blocked[y][x]) {
                    faults.push_back(fmt::format(
                        "monster {} at column {} row {} stands in a fixture", goods, x, y));
                }
            }
        }
        return faults;
    }

    /// The monsters of one layer of a map that stand nearer than `reach` to the spot where the
    /// hero comes in, the middle of the near end, one line each.
    static std::vector<std::string> NearTheDoor(const pugi::xml_node& root,
                                                const pugi::xml_node& level, float reach) {
        const int height = root.attribute("height").as_int();
        // The room templates by the map's height, as the room builder picks them.
        const int resource = height == 11 ? 3 : height == 15 ? 2 : 1;
        const auto room = CDTMgr::Instance().DT_Room_Room.GetItemByID(resource);
        const std::vector<std::string> offset =
            text::Split(room ? room->sGoodsOffset : std::string(), '|');
        if (offset.size() != 2) return {fmt::format("no cell offset for {} rows", height)};
        const float left = parse::TryFloat(offset[0]).value_or(0);
        const float far = parse::TryFloat(offset[1]).value_or(0);
        CRoomInfo info;
        info.RoomHeight = height;
        const Vec2 door{0, info.playery()};
        std::vector<std::string> faults;
        const std::vector<std::vector<int>> grid = Grid(level);
        for (int y = 0; y < static_cast<int>(grid.size()); ++y) {
            for (int x = 0; x < static_cast<int>(grid[y].size()); ++x) {
                if (grid[y][x] <= 0 || !CMapManager::IsMonster(grid[y][x])) continue;
                const Vec2 at{left + static_cast<float>(x),
                              (far - static_cast<float>(y)) * CMapManager::kRowDepth};
                if (const float distance = (at - door).Length(); distance < reach) {
                    faults.push_back(
                        fmt::format("monster {} at column {} row {} stands {:.1f} "
                                    "from the door",
                                    grid[y][x], x, y, distance));
                }
            }
        }
        return faults;
    }

    std::map<int, int> tiles;
};

TEST_F(SpawnPoints, NoMonsterOfAnyMapStandsInAFixture) {
    size_t maps = 0;
    for (const auto& entry : fs::recursive_directory_iterator(build_paths::SourceDir() + kMaps)) {
        if (entry.path().extension() != ".xml" || entry.path().filename() == "map_good.xml")
            continue;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(entry.path().c_str())) << entry.path();
        const pugi::xml_node root = document.child("root");
        for (const pugi::xml_node level : root.children("level")) {
            EXPECT_THAT(Faults(root, level), testing::IsEmpty()) << entry.path();
        }
        ++maps;
    }
    EXPECT_GT(maps, 30u);
}

// A quick walker crosses this in two seconds and a shot in one: a player who has only just seen the
// room has that long before anything in it can hurt.
constexpr float kDoorReach = 6;

TEST_F(SpawnPoints, NoMonsterOfAChapterRoomStandsWithinReachOfTheDoor) {
    size_t maps = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(build_paths::SourceDir() + kMaps + "/eChapter")) {
        if (entry.path().extension() != ".xml") continue;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(entry.path().c_str())) << entry.path();
        const pugi::xml_node root = document.child("root");
        for (const pugi::xml_node level : root.children("level")) {
            EXPECT_THAT(NearTheDoor(root, level, kDoorReach), testing::IsEmpty())
                << entry.path() << " " << level.attribute("name").value();
        }
        ++maps;
    }
    EXPECT_GT(maps, 30u);
}

// The hero comes in at the middle of the near end: in a room of 11 rows a monster in the middle two
// rows in is caught, and one three rows in at the side wall, or half the room in, is not.
TEST_F(SpawnPoints, TheDoorsReachIsMeasuredFromTheMiddleOfTheNearEnd) {
    const struct {
        int column, row;
        size_t faults;
    } cases[] = {{5, 8, 1}, {5, 10, 1}, {0, 7, 0}, {5, 5, 0}};
    for (const auto& [column, row, faults] : cases) {
        std::string items;
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 11; ++x)
                items += fmt::format("{}{}", x ? "," : "", x == column && y == row ? 101101 : 0);
            items += '\n';
        }
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(
            fmt::format("<root width='11' height='11'><level><items>\n{}</items></level></root>",
                        items)
                .c_str()));
        const pugi::xml_node root = document.child("root");
        EXPECT_EQ(NearTheDoor(root, root.child("level"), kDoorReach).size(), faults)
            << column << "," << row;
    }
}

// No room of a chapter may be won only by walking round to a monster that stands still and that
// the hero's shots cannot reach from where he comes in: in the first rooms a player with the
// starting gear learns the game, and in the later ones the hero's skills do not carry his shots
// round a stone either.
TEST_F(SpawnPoints, EveryStillMonsterOfAChapterRoomIsInShotFromTheNearEnd) {
    size_t maps = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(build_paths::SourceDir() + kMaps + "/eChapter")) {
        // Level_M_<chapter>_<room><variant>.xml; chapter 0 is the tutorial.
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".xml" || !name.starts_with("Level_M_") ||
            name.starts_with("Level_M_0_") || name.size() < 12)
            continue;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(entry.path().c_str())) << entry.path();
        const pugi::xml_node root = document.child("root");
        for (const pugi::xml_node level : root.children("level")) {
            EXPECT_THAT(OutOfShot(root, level), testing::IsEmpty())
                << entry.path() << " " << level.attribute("name").value();
        }
        ++maps;
    }
    constexpr size_t kChapters = 8, kRoomsEach = 15;  // at least, besides the bosses'
    EXPECT_GT(maps, kChapters * kRoomsEach);
}

// A still plum block behind two rows of stones, which no line from the near end passes, is out of
// shot; before the stones, or a walker behind them, is not.
TEST_F(SpawnPoints, AStillMonsterBehindStonesIsOutOfShot) {
    constexpr int kPlumBlock = 101103;  // never moves
    constexpr int kMossBlob = 101101;   // walks
    const auto room = [](int column, int row, int id) {
        std::string rows[] = {"0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0", "1,1,1,1,1,1,1,0,0",
                              "0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0", "0,0,1,1,1,1,1,1,1",
                              "0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0"};
        rows[row].replace(2 * column, 1, std::to_string(id));
        std::string items;
        for (const std::string& row : rows) items += row + "\n";
        return fmt::format("<root width='9' height='9'><level><items>\n{}</items></level></root>",
                           items);
    };
    const struct {
        int column, row, id;
        size_t faults;
    } cases[] = {{1, 0, kPlumBlock, 1}, {1, 4, kPlumBlock, 0}, {1, 0, kMossBlob, 0}};
    for (const auto& [column, row, id, faults] : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(room(column, row, id).c_str()));
        const pugi::xml_node root = document.child("root");
        EXPECT_EQ(OutOfShot(root, root.child("level")).size(), faults)
            << column << "," << row << " " << id;
    }
}

// A fixture's footprint reaches up and to the right of its tile, and a monster written on any of
// those cells is caught, while one beside it is not.
TEST_F(SpawnPoints, AFootprintCoversTheCellsAboveAndRightOfItsTile) {
    constexpr int kBoulder = 1999;  // a stone two cells wide and two tall
    EditTables([](cfg::TAllGameCfg& tables) {
        cfg::TGoods_Goods boulder = *CDTMgr::Instance().DT_Goods_Goods.GetItemByID(1001);
        boulder.iGoodID = kBoulder;
        boulder.iSizeX = boulder.iSizeY = 2;
        tables.reptGoods_Goods.push_back(boulder);
    });
    const struct {
        const char* items;
        size_t faults;
    } cases[] = {
        {"0,101101,0\n1999,0,0", 1},  // above and right of the tile
        {"101101,0,0\n1999,0,0", 1},  // straight above
        {"0,0,101101\n1999,0,0", 0},  // beside the footprint
        {"101101,0,0\n1,0,0", 0},     // above a stone of one cell
    };
    for (const auto& [items, faults] : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(
            fmt::format("<root width='3' height='2'><level><items>\n{}\n</items></level></root>",
                        items)
                .c_str()));
        const pugi::xml_node root = document.child("root");
        EXPECT_EQ(Faults(root, root.child("level")).size(), faults) << items;
    }
}

}  // namespace
