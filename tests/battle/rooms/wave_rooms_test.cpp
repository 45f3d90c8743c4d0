#include <algorithm>
#include <cmath>

#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/rooms/map_manager.h"
#include "config/game/game_state.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kWaves = 3;
constexpr int kSecondsBetween = 10;

/// A level of 11 rows whose second row holds a dummy in column `x`.
std::string Level(const std::string& name, int x, int id = 0) {
    return BattleTestDummies::Level(name, x, 1, id);
}

struct InChapterOne final : GameState {
    int Chapter() const override { return 1; }
};

/// A chapter fought in waves: three a room, ten seconds apart.
class WaveRooms : public BattleTest {
protected:
    WaveRooms() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            for (auto& chapter : tables.reptStage_Level_stagechapter) {
                if (chapter.iID != 101) continue;
                chapter.iGameType = 1;
                chapter.sGameArgs = fmt::format("{}|{}|1|20", kWaves, kSecondsBetween);
            }
        });
        Write("Resource/CreateSoldier/CreateSoldier_990101.yaml",
              "layer: Player\nCapsuleCollider: {}\nCEntityMonster: {}\n");
        StartBattle();
        GameState::Replace(std::make_shared<InChapterOne>());
    }
    // The fixture's battle has no chapter of its own, so its maps take the first style.
    ~WaveRooms() override {
        for (const std::string& error : TakeLoggedErrors())
            EXPECT_THAT(error, testing::HasSubstr("chapter 0 has no row"));
    }

    void Write(const std::string& path, const std::string& text) {
        content.Write("assets/" + path, text);
    }

    void Build(const std::string& name, const std::string& levels,
               const std::string& folder = "eChapter/main1") {
        Write("Resource/map/Cfg/" + folder + "/" + name + ".xml",
              R"(<root width="11" height="11">)" + levels + "</root>");
        map.CreateMap({.resourcesid = 3, .MapID = name});
        RunFrames();
    }

    static int Monsters() { return Battle().Entity().GetActiveEntityCount(); }

    /// The columns of the monsters that stand, left to right.
    static std::vector<int> Columns() {
        std::vector<int> columns;
        for (const auto& monster : Battle().Entity().GetActiveEntityList())
            columns.push_back(static_cast<int>(std::lround(monster->Position().x + 5)));
        std::ranges::sort(columns);
        return columns;
    }

    static void KillAll() {
        for (const auto& monster : Battle().Entity().GetActiveEntityList())
            if (const auto m = monster.As<CEntityMonster>()) Kill(m);
    }

    /// The hero steps over the room's middle line.
    static void WalkIn() { Hero()->SetPositionBy({0, 0, 0.2f}); }

    CMapManager& map = Battle().MapMgr();
};

TEST_F(WaveRooms, WavesComeAfterTheHeroWalksInByClearingOrByTimeAndTheRoomIsClearAfterTheLast) {
    Build("Waves", Level("layer1", 1) + Level("a", 3) + Level("b", 5) + Level("c", 7));
    EXPECT_EQ(Monsters(), 1);  // the opening level's
    RunSeconds(kSecondsBetween + 1);
    EXPECT_EQ(map.RoundRoomCurrentRound(), -1);  // nothing until the hero walks in

    WalkIn();
    EXPECT_EQ(map.RoundRoomCurrentRound(), 0);
    EXPECT_EQ(map.RoundRoomData().CurRound, 1);
    EXPECT_EQ(map.RoundRoomData().RoundMax, kWaves);
    EXPECT_TRUE(map.RoundRoomData().IsShowUI);
    // Beaten while the warning marks still stand, the wave does not bring the next one early.
    KillAll();
    map.RoundRoom_CurrentRound_Clear();
    EXPECT_EQ(map.RoundRoomCurrentRound(), 0);
    RunSeconds(1);
    EXPECT_EQ(Monsters(), 1);

    // Beaten once it stands whole, the next comes at once.
    KillAll();
    RunFrames();
    map.RoundRoom_CurrentRound_Clear();
    EXPECT_EQ(map.RoundRoomCurrentRound(), 1);
    EXPECT_EQ(map.RoundRoomData().CurRound, 2);
    EXPECT_TRUE(map.RoundRoomData().IsShowUI);
    RunSeconds(1);
    EXPECT_EQ(Monsters(), 1);

    // Not beaten, the last comes by time; the room is clear only once it stands whole.
    RunSeconds(kSecondsBetween - 0.8f);
    EXPECT_EQ(map.RoundRoomCurrentRound(), 2);
    EXPECT_EQ(map.RoundRoomData().CurRound, 3);
    EXPECT_FALSE(map.RoundRoomData().IsShowUI);
    EXPECT_FALSE(map.RoundRoom_Is_Clear());
    RunSeconds(1);
    EXPECT_EQ(Monsters(), 2);
    EXPECT_TRUE(map.RoundRoom_Is_Clear());
    RunSeconds(kSecondsBetween + 1);
    EXPECT_EQ(map.RoundRoomCurrentRound(), 2);
    EXPECT_EQ(Monsters(), 2);
}

// The opening level falls before the hero walks in, so the waves begin by clearing and the next
// comes by time; the hero then walks in while that wave's warning marks stand, which lays down one
// more on top of it.
TEST_F(WaveRooms, AWaveLaidWhileTheOneBeforeIsAnnouncedBringsEachLevelOnce) {
    // The room before ends with its waves whole, so that clearing this one's opening level
    // starts its waves.
    Build("Before", Level("layer1", 5));
    WalkIn();
    KillAll();
    RunFrames();
    Build("Early", Level("layer1", 1) + Level("a", 3) + Level("b", 5) + Level("c", 7));
    KillAll();
    RunFrames();
    map.RoundRoom_CurrentRound_Clear();
    RunSeconds(1);
    ASSERT_EQ(Monsters(), 1);
    ASSERT_TRUE(RunUntil([&] { return map.RoundRoomCurrentRound() == 1; }, kSecondsBetween));
    RunFrames();
    WalkIn();
    ASSERT_EQ(map.RoundRoomCurrentRound(), 2);

    // The room is whole only once the wave laid last stands.
    ASSERT_TRUE(RunUntil([] { return Monsters() > 1; }, 1));
    EXPECT_EQ(Monsters(), 2);
    EXPECT_FALSE(map.RoundRoom_Is_Clear());
    RunSeconds(1);
    EXPECT_THAT(Columns(), testing::ElementsAre(3, 5, 7));
    EXPECT_TRUE(map.RoundRoom_Is_Clear());
}

TEST_F(WaveRooms, AMapWithoutAnOpeningLevelOpensWithItsFirstWhichMayComeAgain) {
    Build("NoOpening", Level("a", 3));
    EXPECT_EQ(Monsters(), 1);
    WalkIn();
    RunSeconds(1);
    EXPECT_EQ(Monsters(), 2);  // the same level once more
    // With no level left, the next wave finds none and the room is done.
    KillAll();
    RunFrames();
    map.RoundRoom_CurrentRound_Clear();
    EXPECT_TRUE(map.RoundRoom_Is_Clear());
}

TEST_F(WaveRooms, ARoomOfItsOpeningLevelAloneIsClearOnceTheHeroWalksIn) {
    Build("Plain", Level("layer1", 5));
    EXPECT_FALSE(map.RoundRoom_Is_Clear());
    WalkIn();
    EXPECT_TRUE(map.RoundRoom_Is_Clear());
    EXPECT_EQ(map.RoundRoomData().CurRound, 0);  // the HUD was never told of waves
}

TEST_F(WaveRooms, AWaveMapOfMoreCellsThanAnyRoomLeavesTheRoomEmpty) {
    Write("Resource/map/Cfg/eChapter/main1/Huge.xml",
          R"(<root width="100000" height="100000">)" + Level("layer1", 5) + "</root>");
    map.CreateMap({.resourcesid = 3, .MapID = "Huge"});
    RunFrames();
    EXPECT_EQ(map.MapWitdh(), 0);
    EXPECT_EQ(Monsters(), 0);
    EXPECT_THAT(TakeLoggedErrors(),
                testing::Contains(testing::HasSubstr("Huge.xml is 100000 by 100000 cells")));
}

// The gold dungeon's waves come in stages: a level's id ends in its stage and the stage's number of
// waves, and the level "0" brings the last.
TEST_F(WaveRooms, TheGoldDungeonDrawsEachStagesLevelsInTurnAndEndsWithItsLastLevel) {
    constexpr int kActivity = 99901;
    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptStage_Multi_Mode.push_back(
            {.iID = kActivity, .iType = 20001, .iDifficult = 1, .sStageLevel = "W"});
        tables.reptStage_Multi_Mode_Level.push_back(
            {.iID = 7, .sRoomID = "W001", .sArgs = "5|30|0"});
    });
    Battle().BattleData().SetMultiModeID(kActivity);
    ASSERT_TRUE(Battle().BattleData().IsRewardGold());
    // Columns 1 to 3 are stage 1 of three waves, 4 and 5 stage 2 of two, 9 the last.
    Build("Gold",
          Level("layer1", 7) + Level("a", 1, 113) + Level("0", 9, 100) + Level("b", 2, 113) +
              Level("d", 4, 122) + Level("c", 3, 113) + Level("e", 5, 122),
          "eReward_Gold/1");
    EXPECT_THAT(Columns(), testing::ElementsAre(7));
    KillAll();
    WalkIn();
    std::vector<int> drawn;
    for (int wave = 0; wave < 5; ++wave) {
        RunSeconds(1);
        const std::vector<int> columns = Columns();
        EXPECT_EQ(columns.size(), 1u) << wave;
        if (!columns.empty()) drawn.push_back(columns[0]);
        KillAll();
        RunFrames();
        map.RoundRoom_CurrentRound_Clear();
    }
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_THAT(std::vector<int>(drawn.begin(), drawn.begin() + 3),
                testing::UnorderedElementsAre(1, 2, 3));
    EXPECT_THAT(drawn[3], testing::AnyOf(4, 5));
    EXPECT_EQ(drawn[4], 9);
    EXPECT_TRUE(map.RoundRoom_Is_Clear());
}

}  // namespace
