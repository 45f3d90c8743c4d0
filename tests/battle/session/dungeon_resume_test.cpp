// A reward dungeon left in its middle, as when the game is killed: the next login asks whether to
// go back, and going back or refusing work as the player sees them, against the local server.

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/stage_tables.h"
#include "config/game/game_state.h"
#include "net/login_flags.h"
#include "net/login_identity.h"
#include "net/protocol/battle.h"
#include "net/protocol/player.h"
#include "net/protocol/reward_stage.h"
#include "server/call.h"
#include "server/features/chapters.h"
#include "support/client/client_test.h"
#include "support/client/fair_rooms.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

constexpr int kBossParade = 30011;  // the chief dungeon, of three rooms
constexpr int kEmber = 40001;
constexpr int kEmbers = 5;
constexpr int kGold = 30;
constexpr int kHeroHealth = 300;

class DungeonResume : public ClientTest {
protected:
    DungeonResume() : ClientTest(Boot::AtLogin) {}

    /// Logs in with the device button and waits for the lobby.
    void LogInOnDevice() {
        ASSERT_TRUE(AwaitWindow(WindowID_Login));
        ASSERT_TRUE(
            RunUntil([&] { return finger.CanTap(Find(WindowID_Login, "btn_oneKeyRegInMain")); }));
        finger.Tap(Find(WindowID_Login, "btn_oneKeyRegInMain"));
        ASSERT_TRUE(RunUntil([] { return LoginIdentity::Instance().GetUin() != 0; }));
        AsPlayer(PassTutorial);
        ASSERT_TRUE(RunUntil([] {
            return LoginFlags::Instance().IsLogined && !App_Panel::IsWindowOpened(WindowID_Login);
        }));
    }

    /// The boss dungeon entered and its first room cleared, as the client reports them; then the
    /// game is gone without a word, and starts again at its login.
    void LeaveTheDungeonInItsSecondRoom() {
        LogInOnDevice();
        // The boss parade opens at level 10.
        AsPlayer([](server::Call& call) { call.State<TBasic>().nLevel = 12; });
        ASSERT_EQ(
            Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_START, {.iActivityID = kBossParade, .iLevel = 1})
                .iRet,
            0);
        const TRewardStageCheckPointRsp passed =
            Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT,
                {.iActivityID = kBossParade,
                 .iLevel = 1,
                 .eGameResult = E_GAME_RESULT_WIN,
                 .sRoomId = "Reward_B_3_101401",
                 .stTmpAttr = THeroTempAttr{.nLvl = 2, .iExp = 10, .iHp = kHeroHealth},
                 .reptAwardList = {{.iType = 1, .iID = 1, .iCount = kGold},
                                   {.iType = 2, .iID = kEmber, .iCount = kEmbers}}});
        ASSERT_EQ(passed.iRet, 0);
        RestartClient();
        LogInOnDevice();
        ASSERT_TRUE(AwaitWindow(WindowID_CheckBattleIn));
        RunSeconds(1);
    }

    const server::TDungeonRun* StoredRun(std::optional<server::TDungeonRun>& copy) {
        copy = Stored<server::TChapterRecord>().stDungeonRun;
        return copy ? &*copy : nullptr;
    }

    /// Answers the question at the next login with "go back", and waits for the battle to run.
    bool GoBackIn() {
        finger.Tap(Find(WindowID_CheckBattleIn, "Button_Sure"));
        CGameBattleMgr& battle = CGameBattleMgr::Instance();
        return RunUntil(
            [&] { return App_Panel::IsWindowOpened(WindowID_Battle) && battle.IsRunning(); }, 30);
    }

    uint32_t StoredGold() { return Stored<TBasic>().nCoins; }
};

TEST_F(DungeonResume, GoingBackResumesTheDungeonInTheRoomItReachedWithWhatWasCollected) {
    LeaveTheDungeonInItsSecondRoom();
    ASSERT_TRUE(GoBackIn());
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    const GameBattleData& data = battle.BattleData();
    EXPECT_EQ(data.GetMode(), EBattleModeType::eReward_Chief);
    EXPECT_EQ(data.MultiModeID(), kBossParade);
    EXPECT_EQ(battle.GetCurrentRoomID(), 1);
    EXPECT_EQ(static_cast<int>(data.GetGold()), kGold);
    ASSERT_EQ(data.GetDropItemLocal().size(), 1u);
    EXPECT_EQ(data.GetDropItemLocal()[0].id, kEmber);
    ASSERT_TRUE(battle.EntSelf());
    ASSERT_TRUE(battle.EntSelf()->DataEntity);
    EXPECT_EQ(battle.EntSelf()->DataEntity->GetCurHP(), kHeroHealth);
    // The room it reached was cleared: its door lets the hero on to the next.
    EXPECT_TRUE(RunUntil([&] { return battle.CreateRoomInst()->IsDoorOpen(); }, 10));
}

// The room reached had its result told before the game was gone: its door lets the hero on once
// without telling it again, and the door after it waits for the server.
TEST_F(DungeonResume, TheResumedRoomsDoorOpensWithoutAskingAndTheNextDoorAsks) {
    LeaveTheDungeonInItsSecondRoom();
    ASSERT_TRUE(GoBackIn());
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    const GameBattleData& data = battle.BattleData();
    ASSERT_EQ(battle.GetCurrentRoomID(), 1);
    ASSERT_TRUE(data.RegainBattleRoom);
    std::optional<server::TDungeonRun> run;

    battle.EnterDoor(false);
    EXPECT_FALSE(data.RegainBattleRoom);
    ASSERT_TRUE(RunUntil([&] { return battle.GetCurrentRoomID() == 2; }, 10));
    ASSERT_TRUE(StoredRun(run));
    EXPECT_EQ(run->iLevel, 1);

    battle.EnterDoor(false);
    EXPECT_EQ(battle.GetCurrentRoomID(), 2);
    ASSERT_TRUE(RunUntil([&] { return battle.GetCurrentRoomID() == 3; }, 10));
    ASSERT_TRUE(StoredRun(run));
    EXPECT_EQ(run->iLevel, 2);
}

TEST_F(DungeonResume, RefusingSettlesTheDungeonOnceAndShowsWhatItPaid) {
    LeaveTheDungeonInItsSecondRoom();
    const uint32_t before = StoredGold();
    finger.Tap(Find(WindowID_CheckBattleIn, "Button_Refuse"));
    RunFrames();
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_CheckBattleIn));
    // Shown as paid, once: the day's multiplied settlements are the chapters' alone.
    ASSERT_TRUE(CGameBattleMgr::Instance().BattleData().IsShowGameOverMultReward);
    EXPECT_TRUE(RunUntil([&] { return ShowsText("Gold +30"); }, 3));
    EXPECT_TRUE(RunUntil([&] { return ShowsText("Lantern Ember +5"); }, 3));
    EXPECT_EQ(StoredGold(), before + kGold);
    std::optional<server::TDungeonRun> run;
    ASSERT_TRUE(StoredRun(run));
    EXPECT_TRUE(run->bSettled);

    // The next start asks nothing, and nothing is paid again.
    RestartClient();
    LogInOnDevice();
    EXPECT_TRUE(AwaitWindow(WindowID_Main));
    RunSeconds(2);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_CheckBattleIn));
    EXPECT_EQ(StoredGold(), before + kGold);
}

// A chapter battle taken up again in a new game counts its rooms on the battle's counter against
// the best room as it stood when the battle began, as its settlement pays them.
TEST_F(DungeonResume, AChapterBattleTakenUpAgainCountsItsRoomsAsItsSettlementPays) {
    LogInOnDevice();
    AsPlayer([](server::Call& call) { call.State<TBasic>().nMaxLayer = 1; });
    ASSERT_EQ(Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStageLevel = 0, .iStage = 1}).iRet, 0);
    Ask(msg::E_SVR_MSG_ID_MONSTER_DIE,
        {.iIndex = 0, .ichapter = 1, .iLevel = 1, .iMonsterID = 101101});  // 3 coins
    for (const auto& [room, map] :
         std::vector<std::pair<int, std::string>>{{1, "Level_M_1_0101"}, {2, "Level_M_1_0201"}}) {
        AsPlayer([room](server::Call& call) { FightRoomOffstage(call, room); });
        ASSERT_EQ(Ask(msg::E_SVR_MSG_ID_BATTLE_OVER,
                      {.iStageLevel = room,
                       .eGameResult = E_GAME_RESULT_WIN,
                       .iStage = 1,
                       .sRoomId = map,
                       .stTmpAttr = THeroTempAttr{.nLvl = 1, .iHp = kHeroHealth}})
                      .iRet,
                  0);
    }
    RestartClient();
    LogInOnDevice();
    ASSERT_TRUE(AwaitWindow(WindowID_CheckBattleIn));
    RunSeconds(1);
    ASSERT_TRUE(GoBackIn());
    EXPECT_EQ(GameState::Current().BestLayer(), 1);
    const GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    const int counted = static_cast<int>(
        data.GetGold() +
        static_cast<float>(CDTMgr::Instance().DT_Stage_Level_StageChapter.GetGoldDrop(false)));
    // The chapter's 20, room 1 again for 12, room 2 for the first time for 26, and the kill's 3.
    EXPECT_EQ(counted, 20 + 12 + 26 + 3);
}

}  // namespace
