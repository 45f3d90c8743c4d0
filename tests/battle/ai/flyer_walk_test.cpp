// A flyer's hop to a random cell that it cannot reach, in a pool for one that does not fly over
// water or behind a stone, ends once it comes no nearer, so the monster goes on with its tree
// instead of pressing against the edge for the rest of the room.

#include <algorithm>
#include <cstdlib>

#include "battle/entity/entity_monster.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/rooms/map_manager.h"
#include "support/client/battle_test.h"
#include "tools/gm_tool_proxy.h"

namespace {

constexpr int kMeadowHawk = 101205;  // hops to a flyer's cell within 3 of it
constexpr int kStone = 1001;
constexpr int kWater = 1006;
constexpr MapCell kIsland{2, 3};

/// The tile that a map writes for a good, as the game's tileset maps it.
int Tile(int goods) {
    return goods == kStone ? 1 : goods == kWater ? 2 : goods;
}

/// The good on a cell of the arena, which holds the hero at its origin and the hawk's cell in its
/// top left corner.
using Layout = int (*)(MapCell);

/// A pool that reaches more than 3 cells from the hawk on every side the room has.
int Pool(MapCell cell) {
    return cell.x <= 6 && cell.y <= 7 && cell != kIsland ? kWater : 0;
}

/// Stones all round the hawk, and open floor beyond them.
int Pen(MapCell cell) {
    const int dx = std::abs(cell.x - kIsland.x);
    const int dy = std::abs(cell.y - kIsland.y);
    return std::max(dx, dy) == 1 ? kStone : 0;
}

class FlyerWalk : public BattleTest, public testing::WithParamInterface<Layout> {
protected:
    FlyerWalk() : BattleTest(Start::Later) {
        cheats.mHeroDamageReduct = true;
        std::string rows = "\n";
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 11; ++x)
                rows += fmt::format("{}{}", x ? "," : "", Tile(GetParam()({x, y})));
            rows += "\n";
        }
        content.Write(
            fmt::format("assets/Resource/map/Cfg/eChapter/main1/{}.xml", kArena),
            fmt::format(R"(<root width="11" height="15"><level><items>{}</items></level></root>)",
                        rows));
        StartBattle();
    }
    ~FlyerWalk() override { cheats.mHeroDamageReduct = false; }

    GMToolProxy::ModuleData& cheats = GMToolProxy::GetModule().GetModuleData();
};

TEST_P(FlyerWalk, AHopThatCannotArriveEndsAtTheEdgeAndTheHawkHopsOn) {
    const CMapManager& map = Battle().MapMgr();
    ASSERT_EQ(map.GetFindPathRect(kIsland.x + 1, kIsland.y),
              GetParam()({kIsland.x + 1, kIsland.y}));
    const Vec3 island = map.GetWorldPosition(kIsland.x, kIsland.y);
    const Ref<CEntityMonster> hawk = Spawn(kMeadowHawk, island.x, island.z);
    ASSERT_TRUE(hawk && hawk->WalkCtrl);
    // Nearly every cell that it draws is out of its reach; one hop lasts a second and a half at
    // most.
    int hops = 0;
    float walked = 0;
    float longest = 0;
    for (int frame = 0; frame < 30 * 20; ++frame) {
        RunFrames();
        const bool moving = hawk->WalkCtrl->GetMoving();
        hops += moving && walked == 0;
        walked = moving ? walked + 1 / 30.f : 0;
        longest = std::max(longest, walked);
    }
    EXPECT_LT(longest, 2.0f);
    EXPECT_GE(hops, 4);
    EXPECT_EQ(map.GetRoomXY(hawk->Position()), kIsland) << "it never got off its cell";
    EndBattle();
}

INSTANTIATE_TEST_SUITE_P(Cells, FlyerWalk, testing::Values(&Pool, &Pen));

}  // namespace
