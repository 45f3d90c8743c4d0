/*
 * Builds rooms from three small maps and draws map names from lists. The maps differ only in name
 * and height, which is what a room's type, template and entry point follow from. Draws go through
 * one `Rooms` object per test that remembers the names used, so the order of draws within a test
 * matters.
 */
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/map_manager.h"
#include "support/client/core_test.h"
#include "support/content_test.h"
#include "support/logged_errors.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Makes the base class usable in a test: `RandomMapName` becomes public and the map ID is "a" for
// any room.
class Rooms final : public CreateRoomBase {
public:
    using CreateRoomBase::RandomMapName;

    std::string OnGetMapID(int) override { return "a"; }
};

/// A battle of no mode with the maps "a", "b" and the boss map "c_B_101401", 11 wide and 11,
/// 15 and 21 high.
class RoomChain : public CoreTest {
protected:
    RoomChain() {
        CGameBattleMgr::Instance().BattleData().SetMode(EBattleModeType::eNone);
        WriteMap("a", 11);
        WriteMap("b", 15);
        WriteMap("c_B_101401", 21);
    }

    void WriteMap(const std::string& name, int height) {
        content.Write("assets/Resource/map/Cfg/eNone/1/" + name + ".xml",
                      fmt::format(R"(<root width="11" height="{}"><level><items>
</items></level></root>)",
                                  height));
    }

    const ContentFolder content;
    Ptr<Rooms> rooms = New<Rooms>();
};

TEST_F(RoomChain, ARoomTakesItsTypeTemplateAndEntryFromItsMap) {
    const CRoomInfo small(1, "a");
    EXPECT_EQ(small.ResourcesID, 3);
    // The entry lies one cell beyond half the height: -(11 / 2.0 + 1) is -6.5, a height of 15
    // gives -8.5 and 21 gives -11.5.
    EXPECT_EQ(small.playery(), -6.5f);
    EXPECT_TRUE(small.IsNormalRoom());
    const CRoomInfo middle(2, "b");
    EXPECT_EQ(middle.ResourcesID, 2);
    EXPECT_EQ(middle.playery(), -8.5f);
    const CRoomInfo boss(3, "c_B_101401");
    EXPECT_EQ(boss.ResourcesID, 1);
    EXPECT_EQ(boss.playery(), -11.5f);
    EXPECT_TRUE(boss.IsBossRoom());
    EXPECT_EQ(CreateRoomBase::GetBossIdFromCfg("c_B_101401"), 101401);
    EXPECT_EQ(CreateRoomBase::GetBossIdFromCfg("c_E_101401"), 0);
}

TEST_F(RoomChain, NamesAreDrawnWithoutRepeatsAndMissingMapsAreSkipped) {
    std::vector<std::string> drawn;
    for (int i = 0; i < 2; ++i) drawn.push_back(rooms->RandomMapName({"a", "missing", "b"}));
    std::ranges::sort(drawn);
    EXPECT_THAT(drawn, ElementsAre("a", "b"));
    TakeLoggedErrors();  // "missing" may have been drawn
    // With `true` the name for the room ahead is left out. Only sizes are compared, as "missing"
    // is among the used names only if it was drawn.
    EXPECT_EQ(rooms->GetUsedMapName(false).size() - rooms->GetUsedMapName(true).size(), 1u);

    // Every name is used: the first one is taken again.
    EXPECT_EQ(rooms->RandomMapName({"b", "a"}), "b");
    ExpectLoggedError("no map is can use");
}

TEST_F(RoomChain, ADrawWithNoMapToFindEndsOnTheStartMap) {
    EXPECT_EQ(rooms->RandomMapName({"gone"}), "StartMap");
    EXPECT_EQ(rooms->RandomMapName({}), "StartMap");
    EXPECT_THAT(TakeLoggedErrors(), testing::Contains(testing::HasSubstr("no map of [gone]")));
    // An empty list has no name to add, so both entries come from the first call: with no unused
    // name left, "gone" is tried once more before the start map is taken.
    EXPECT_THAT(rooms->GetUsedMapName(false), ElementsAre("gone", "gone"));
}

TEST_F(RoomChain, TheUsedNamesLessTheOneAheadAreEmptyAtFirst) {
    EXPECT_THAT(rooms->GetUsedMapName(true), IsEmpty());
    EXPECT_EQ(rooms->GetRoomType(0), ERoomType::eInvalid);
    EXPECT_EQ(rooms->GetCurrentRoomMapID(), "");
}

}  // namespace
