/*
 * Plays reward battles of three kinds, gold, dust and chief, on rows and maps made for the
 * purpose, and counts how often each battle ends. The fixture fills the tables and writes the
 * maps; `Land` then starts a battle in its start room, `EnterRoom` goes on to a numbered room and
 * `KillAll` beats what is there. Two counters tell the outcome: the notifications that `Heard`
 * receives and the checkpoint requests that `sent` records. A battle can be ended by beaten waves,
 * by the clock or at the last door, and the tests hold that these together end it only once.
 */
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_reward.h"
#include "config/game/game_state.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/world_text.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/client/sent_requests.h"
#include "support/logged_errors.h"
#include "ui/frame/mvc/qel_control_base.h"
#include "ui/frame/mvc/ui_frame.h"

namespace {

constexpr int kGold = 99911;
constexpr int kDust = 99921;
constexpr int kChief = 99931;
constexpr int kTotalSeconds = 60;
constexpr int kDustInterval = 20;
// Has to equal the last field of `sFixReward` below, which is written out there as a literal.
constexpr int kFixedGold = 300;
constexpr char kDustItem[] = "2;30101;5";

/// Counts the notifications that the HUD hears of a reward battle.
class Heard final : public KoMvc::QEMode::QelControlBase {
public:
    Heard() { SetControlerName("RewardRoomsHeard"); }
    Names GetNotifyStr() const override { return {"BATTLE_GAMEOVER", "BATTLE_GAME_WAVE_START"}; }
    void Notify(const Notification& note) override { ++counts[note.Name]; }
    std::map<std::string, int> counts;
};

/// A level of 11 rows whose third row holds a dummy in column `x`.
std::string Level(const std::string& name, int x, int id = 0) {
    return BattleTestDummies::Level(name, x, 2, id);
}

/// A reward battle in one room after the start room, of 11 by 11 cells.
class RewardRooms : public BattleTest {
protected:
    // The battle is started later, by `Land`, because the rows and maps below have to be in place
    // first. The reward rows are keyed by the player's level, so it is read before the tables are
    // edited.
    RewardRooms() : BattleTest(Start::Later) {
        CUIFrame::CreateControl(heard);
        const int level = GameState::Current().PlayerLevel();
        EditTables([level](cfg::TAllGameCfg& tables) {
            for (const auto& [id, type, stage] :
                 {std::tuple{kGold, 20001, "tg"}, {kDust, 20002, "td"}, {kChief, 20003, "tc"}}) {
                // A room's row has the stage's `sStageLevel` and a room number of three digits as
                // its ID: "tg" goes with "tg000" for the start room and "tg001" for the room after
                // it. The tip holds a backslash and an n, which the board has to turn into a line
                // break.
                tables.reptStage_Multi_Mode.push_back({.iID = id,
                                                       .iType = type,
                                                       .iDifficult = 1,
                                                       .sStageLevel = stage,
                                                       .sStyleSequence = "0101",
                                                       .iTotalTime = kTotalSeconds,
                                                       .sTipsText = "Line one\\nline two"});
            }
            auto& levels = tables.reptStage_Multi_Mode_Level;
            levels.push_back({.sRoomID = "tg000", .sArgs = "1|0|0"});
            // Two waves, 30 seconds apart, the second one earlier when 0 monsters are left.
            levels.push_back({.sRoomID = "tg001", .sRoomIDs = "Gold", .sArgs = "2|30|0"});
            levels.push_back({.sRoomID = "td000", .sArgs = std::to_string(kDustInterval)});
            levels.push_back({.sRoomID = "td001", .sRoomIDs = "Dust", .sArgs = "1|0|0"});
            levels.push_back({.sRoomID = "tc000", .sArgs = "1|0|0"});
            levels.push_back({.sRoomID = "tc001", .sRoomIDs = "Chief1", .sArgs = "1|0|0"});
            levels.push_back({.sRoomID = "tc002", .sRoomIDs = "Chief2", .sArgs = "1|0|0"});
            tables.reptMode_Reward_Gold = {{.iID = level, .sFixReward = "1;1;300"}};
            tables.reptMode_Reward_Dust = {{.iID = level, .sRewardSpace = kDustItem}};
            tables.reptMode_Reward_Chief = {{.iID = level}};
        });
        // The two layers after "layer1" hold one dummy each, which makes one monster for each of
        // the two waves. Column -1 lies off the map and leaves "layer1" without a dummy.
        Write("eReward_Gold/1/Gold", Level("layer1", -1) + Level("a", 3, 111) + Level("0", 7, 100));
        Write("eReward_Dust/1/Dust", Level("layer1", -1));
        Write("eReward_Chief/1/Chief1", Level("layer1", 3));
        Write("eReward_Chief/1/Chief2", Level("layer1", 7));
    }

    void Write(const std::string& map, const std::string& levels) {
        content.Write("assets/Resource/map/Cfg/" + map + ".xml",
                      R"(<root width="11" height="11">)" + levels + "</root>");
    }

    /// Lands the hero in the start room, where the battle window would.
    void Land(int activity) {
        // The activity has to be chosen before `Init`, which sets the battle up from it. Attacks
        // are switched off so that monsters die when `KillAll` says so.
        Battle().BattleData().SetMultiModeID(activity);
        Battle().Init();
        Battle().BattleData().AttackEnable = false;
        CGameMgr::SetGameState(CGameMgr::EGameState::Gaming);
        // A failed ASSERT here leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(RunUntil([] { return Battle().IsRunning() && Hero(); }, 10));
        Battle().SetRunning();
    }
    /// Through the start room's door, which asks nobody.
    void EnterRoom(int room) {
        Battle().EnterDoor(true);
        ASSERT_TRUE(RunUntil([room] { return Battle().GetCurrentRoomID() == room; }, 10));
        Battle().SetRunning();
        // Three below the middle line, so that a test decides when the hero crosses it: adding 3.2
        // brings him to 0.2.
        Hero()->SetPosition({0, 0, -3});
        RunSeconds(0.2f);
    }
    void KillAll() {
        for (const auto& monster : Battle().Entity().GetActiveEntityList())
            if (const auto m = monster.As<CEntityMonster>()) Kill(m);
        RunFrames();
    }
    /// The text of the board in the current room.
    static Ref<WorldText> Board() {
        const Ref<SceneObject>& room = Battle().CreateRoomInst()->currentMap();
        for (const Ptr<SceneObject>& child : room->Children())
            if (const Ref<SceneObject> text = child->Find("text_content"))
                return text->GetComponent<WorldText>();
        return nullptr;
    }
    /// Runs until `done`, and gives the seconds that took.
    float SecondsUntil(const std::function<bool()>& done, float most) {
        const float start = CGameUpdater::TimeAlive();
        EXPECT_TRUE(RunUntil(done, most));
        return CGameUpdater::TimeAlive() - start;
    }
    int Ends() { return heard->counts["BATTLE_GAMEOVER"]; }
    size_t Checkpoints() const {
        return sent.Of(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT).size();
    }
    static int Gold() { return static_cast<int>(Battle().BattleData().GetGold()); }

    const Ptr<Heard> heard = New<Heard>();
    SentRequests sent;
};

TEST_F(RewardRooms, GoldPaysItsFixedRewardAndEndsOnceWhenItsWavesAreBeatenThoughTheClockRunsOut) {
    Land(kGold);
    EXPECT_EQ(Gold(), kFixedGold);
    const Ref<WorldText> board = Board();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->GetText(), "Line one\nline two");

    EnterRoom(1);
    // The board went with the start room. A `Ref` does not keep its target alive and turns false
    // once that is gone.
    EXPECT_FALSE(board);
    EXPECT_FALSE(Battle().CreateRoomInst()->IsDoorOpen());
    Hero()->SetPositionBy({0, 0, 3.2f});  // over the middle line: the first wave, and the clock
    RunSeconds(1.5f);
    EXPECT_EQ(heard->counts["BATTLE_GAME_WAVE_START"], 1);
    ASSERT_EQ(Battle().Entity().GetActiveEntityCount(), 1);
    KillAll();  // the last wave comes at once
    RunSeconds(1.5f);
    ASSERT_EQ(Battle().Entity().GetActiveEntityCount(), 1);
    KillAll();
    RunSeconds(2.5f);
    // The end follows the last kill after more than 2.5 and at most about 3.5 seconds.
    EXPECT_EQ(Ends(), 0);
    RunSeconds(1);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(Checkpoints(), 1u);
    EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT)[0].eGameResult,
              GameClient::E_GAME_RESULT_WIN);
    // The clock goes on and passes its limit; the battle has ended already.
    RunSeconds(kTotalSeconds);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(Checkpoints(), 1u);
    EXPECT_FALSE(Battle().CreateRoomInst()->IsDoorOpen());
}

TEST_F(RewardRooms, DustPaysAtEachIntervalUntilTheClockRunsOut) {
    Land(kDust);
    EnterRoom(1);
    // The dust prize starts the clock when the hero touches it.
    Battle().CreateRoomInst()->OnFirstRoundStart();
    const auto paid = [] { return Battle().BattleData().GetDropItemLocal().size(); };
    // The clock is looked at once a second, so each payment comes within a second of its time.
    EXPECT_NEAR(SecondsUntil([&] { return paid() == 1; }, kTotalSeconds), kDustInterval, 1.5f);
    EXPECT_NEAR(SecondsUntil([&] { return paid() == 2; }, kTotalSeconds), kDustInterval, 1.5f);
    // Two payments have used 40 of the 60 seconds, so 20 are left until the end. A third payment
    // would fall due at that same moment.
    EXPECT_NEAR(SecondsUntil([&] { return Ends() == 1; }, kTotalSeconds),
                kTotalSeconds - 2 * kDustInterval, 1.5f);
    EXPECT_EQ(paid(), 2u);  // the end comes before a third payment
    EXPECT_EQ(Checkpoints(), 1u);
    RunSeconds(5);
    EXPECT_EQ(Ends(), 1);
}

TEST_F(RewardRooms, DustWithoutAnIntervalPaysNothingAndStillEnds) {
    // None of these gives an interval: a zero, an empty text, and two fields where one number is
    // wanted.
    for (const char* args : {"0", "", "1|2"}) {
        SCOPED_TRACE(args);
        EditTables([args](cfg::TAllGameCfg& tables) {
            for (auto& level : tables.reptStage_Multi_Mode_Level)
                if (level.sRoomID == "td000") level.sArgs = args;
        });
        Land(kDust);
        EnterRoom(1);
        Battle().CreateRoomInst()->OnFirstRoundStart();
        // Two seconds past the limit, because the clock is looked at only once a second.
        RunSeconds(kTotalSeconds + 2);
        EXPECT_EQ(Battle().BattleData().GetDropItemLocal().size(), 0u);
        EXPECT_EQ(Ends(), 1);
        for (const std::string& error : TakeLoggedErrors())
            EXPECT_THAT(error, testing::HasSubstr("MultiModeLevelData.Args error"));
        // One fixture serves the whole loop, so the battle, the counts and the battle data are
        // cleared before the next `Land`. Counts left over would make `Ends` give 2 on the second
        // turn.
        EndBattle();
        heard->counts.clear();
        Battle().BattleData().Reset();
    }
}

TEST_F(RewardRooms, ChiefOpensEachClearedRoomAndEndsOnceAfterTheLast) {
    Land(kChief);
    EnterRoom(1);
    // Here the wave starts on entering the room, without a step over the middle line.
    EXPECT_EQ(heard->counts["BATTLE_GAME_WAVE_START"], 1);
    KillAll();
    RunSeconds(2.5f);
    EXPECT_TRUE(Battle().CreateRoomInst()->IsDoorOpen());
    EXPECT_EQ(Ends(), 0);
    EnterRoom(2);
    EXPECT_EQ(heard->counts["BATTLE_GAME_WAVE_START"], 2);
    EXPECT_FALSE(Battle().CreateRoomInst()->IsDoorOpen());
    KillAll();
    RunSeconds(2.5f);
    ASSERT_TRUE(Battle().CreateRoomInst()->IsDoorOpen());
    // The hero reaches the last door before the end that the clearing scheduled.
    EXPECT_FALSE(Battle().CreateRoomInst()->IsBattleLoad());
    // Asking `IsBattleLoad` in the last room ends the battle at once. The scheduled end still
    // comes due during the next second and must not count again.
    EXPECT_EQ(Ends(), 1);
    RunSeconds(1);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(Checkpoints(), 1u);
    EXPECT_TRUE(Battle().BattleData().IsWinTheGame);
    // No clock runs in the chief mode.
    RunSeconds(kTotalSeconds);
    EXPECT_EQ(Ends(), 1);
}

TEST_F(RewardRooms, TheWaveCounterStepsByItsArgumentsOrOnceWithoutThree) {
    struct Case {
        std::vector<std::string> args;
        int steps;
        int monstersLeft;
    };
    // The arguments are the number of steps, the seconds between them and the monsters that may be
    // left. With fewer than three they are ignored as a whole, so {"3", "10"} steps once and
    // leaves 0.
    for (const Case& c : {Case{{"3", "10", "2"}, 3, 2}, Case{{"3", "10"}, 1, 0}, Case{{}, 1, 0}}) {
        const Ptr<CRoundData> round = New<CRoundData>(0, c.args);
        round->Start();
        RunFrames(2);
        EXPECT_EQ(round->GetCurrentWave(), 1);  // the first step at once
        RunSeconds(9.5f);
        EXPECT_EQ(round->GetCurrentWave(), 1);
        RunSeconds(1);
        // About 10.5 seconds have passed. With an interval of 10 the counter stands at 2, unless
        // it has only one step.
        EXPECT_EQ(round->GetCurrentWave(), std::min(c.steps, 2));
        RunSeconds(30);
        // After some 40 seconds the three steps, at 0, 10 and 20 seconds, are long done, and the
        // counter has to stay there.
        EXPECT_EQ(round->GetCurrentWave(), c.steps);
        EXPECT_EQ(round->GetMonsterNumCfg(), c.monstersLeft);
    }
}

/// The dungeons as the tables give them, each played to its end by killing all that comes.
TEST_F(RewardRooms, EachDungeonOfTheTablesRunsToItsEnd) {
    for (const int activity : {10011, 20011, 30011}) {
        SCOPED_TRACE(activity);
        Land(activity);
        EnterRoom(1);
        Hero()->SetPositionBy({0, 0, 3.2f});
        if (Battle().BattleData().IsRewardDust()) Battle().CreateRoomInst()->OnFirstRoundStart();
        // One turn is a second of play. The bound of 200 keeps a dungeon that does not end from
        // running forever.
        for (int second = 0; second < 200 && Ends() == 0; ++second) {
            KillAll();
            RunSeconds(1);
            const Ptr<CreateRoomBase>& rooms = Battle().CreateRoomInst();
            // An open door leads on to the next room while there is one. In the last room
            // `IsBattleLoad` is asked instead, which ends the battle there as in the chief test.
            if (rooms->IsDoorOpen() && rooms->GetCurrentRoomID() < rooms->maxRoomID())
                EnterRoom(rooms->GetCurrentRoomID() + 1);
            else if (rooms->IsDoorOpen())
                rooms->IsBattleLoad();
        }
        EXPECT_EQ(Ends(), 1);
        EndBattle();
        heard->counts.clear();
        Battle().BattleData().Reset();
    }
}

}  // namespace
