// The battle page's start of a chapter battle against the local server: a start that the server
// refuses, and one that the player sends before the login's profile has been read.

#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/ui/settlement/game_over.h"
#include "config/cdt_mgr.h"
#include "config/facades/stage_tables.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "net/protocol/battle.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/bag.h"
#include "server/features/battle.h"
#include "server/features/chapters.h"
#include "server/handlers.h"
#include "support/client/client_test.h"
#include "support/client/fair_rooms.h"
#include "support/picture.h"
#include "ui/frame/popups/prop_one_equip.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

constexpr int kShortOfVitality = 201;
constexpr int kInBattle = 1;
constexpr int kOver = 3;

class BattleStartServer : public ClientTest {
protected:
    server::TBattleRun StoredRun() { return Stored<server::TBattleRun>(); }
    uint32_t StoredGold() { return Stored<TBasic>().nCoins; }
    /// What the server's handler of `id` answers the player, who is not refused.
    template <class Id, class Request>
    auto Ask(const Id& id, const Request& request) {
        typename Id::Reply reply;
        AsPlayer([&](server::Call& call) {
            reply = wire::Decode<decltype(reply)>(
                server::FindHandler(id.number)->run(call, wire::Encode(request)));
        });
        EXPECT_EQ(reply.iRet, 0) << id.name;
        return reply;
    }
    int StoredItems(int id) {
        int count = 0;
        for (const TItemInfo& item : Stored<server::TBagRecords>().reptItem)
            if (item.iItemId == id) count += item.iItemCount;
        return count;
    }
};

// The lobby shows vitality that the server no longer holds: the server refuses the start, and the
// client shows why and stays in the lobby, where the next start, once paid for, plays.
TEST_F(BattleStartServer, ARefusedStartStaysInTheLobbyAndTellsWhy) {
    EnterLobby();
    ASSERT_GE(Player_Module::GetModule().nVit(), 5);
    AsPlayer([](server::Call& call) { call.State<TBasic>().nVit = 0; });
    finger.Tap(Find(WindowID_Main, "Button_Start"));
    RunSeconds(2);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_Battle));
    EXPECT_TRUE(ShowsText(ProtoErrorTip::GetErrorText(kShortOfVitality)));
    EXPECT_EQ(StoredRun().iState, 0);

    AsPlayer([](server::Call& call) { call.State<TBasic>().nVit = 20; });
    RunSeconds(4);  // the page gives input back
    finger.Tap(Find(WindowID_Main, "Button_Start"));
    EXPECT_TRUE(AwaitWindow(WindowID_Battle));
    EXPECT_EQ(StoredRun().iState, kInBattle);
}

// The game closed on a lost battle before its settlement. At the next login the profile's answer
// would settle it, but the player has already started a battle, whose start pays the old run: the
// settlement is not sent, for the server would take it for the new run's and close it.
TEST_F(BattleStartServer, AStartAheadOfTheProfileLeavesTheNewRunOpen) {
    EnterAccount(PassTutorial);
    Role_Module::GetModule().GetModuleData().playerState =
        Role_Module::E_PHASE_STATE::E_PHASE_STATE_OVER;
    AsPlayer([](server::Call& call) {
        call.State<server::TBattleRun>() = {.iState = kOver, .iChapter = 1, .iRoom = 2};
    });
    const uint32_t gold = StoredGold();
    // The login's query is answered first; the start goes out before the answer is read.
    Player_Module::GetModule().SendQueryUserInfoReq();
    GameBattle_Module::GetModule().SendBattleStartReq(1, 0, {});
    ASSERT_TRUE(RunUntil([] { return !GameBattle_Module::GetModule().StartOut(); }));
    RunSeconds(1);
    const server::TBattleRun run = StoredRun();
    EXPECT_EQ(run.iState, kInBattle);
    EXPECT_FALSE(run.bSettled);
    EXPECT_GT(StoredGold(), gold) << "the old run was paid by the start";
}

// A level reached at the start (its answer pays a battle that the last game left unpaid) opens the
// level-up window, which holds the game still while the page has input off and its mask up. Both
// still come back, the window can be closed, and only then does the battle begin. So too when the
// start takes up a battle that the server still holds, which sends no request.
TEST_F(BattleStartServer, ALevelThatArrivesWithTheStartCanBeClosedAndTheBattleFollows) {
    for (const bool regain : {false, true}) {
        SCOPED_TRACE(regain ? "a battle taken up again" : "a new battle");
        EnterLobby();
        if (regain) {
            AsPlayer([](server::Call& call) {
                call.State<server::TBattleRun>() = {.iState = kInBattle, .iChapter = 1};
            });
            Role_Module::GetModule().GetModuleData().playerState =
                Role_Module::E_PHASE_STATE::E_PHASE_STATE_BATTLE;
            CGameBattleMgr::Instance().BattleData().RegainBattle = true;
        }
        const int level = Player_Module::GetModule().nLevel();
        finger.Tap(Find(WindowID_Main, "Button_Start"));
        ProtoController::simuRecvMsg(
            msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE,
            {.reptDataGroup = {{.eNotifyType = RouterClient::NotifyType_Profile,
                                .reptDataItem = {{.iItemID = RouterClient::NotifySubType_Lvl,
                                                  .iTotalCnt = level + 1}}}}});
        ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_LevelUp));
        RunSeconds(6);
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_Battle));
        const Ref<SceneObject> close = Find(WindowID_LevelUp, "Tap/child/Button_Close");
        ASSERT_TRUE(finger.CanTap(close)) << finger.Obstacle(close);
        finger.Tap(close);
        EXPECT_TRUE(AwaitWindow(WindowID_Battle));
        RestartClient();
    }
}

// A win over chapter 1's last boss opens chapter 2: the settlement that the server answers says so,
// and the lobby it leaves for stands on chapter 2, its card on the battle page, its greeting
// once, and its choice sent to the server, so that the next battle plays it.
TEST_F(BattleStartServer, AWonChapterBringsTheLobbyBackOnTheNextOne) {
    EnterLobby(PassTutorial);
    const auto& chapters = CDTMgr::Instance().DT_Stage_Level_StageChapter;
    // The battle as its doors and its last boss tell the server, which pushes the chapter opened.
    Ask(msg::E_SVR_MSG_ID_BATTLE_START, TStartBattleReq{.iStage = 1});
    for (int room = 1; room <= chapters.GetStageMaxLevel(1); ++room) {
        AsPlayer([room](server::Call& call) { FightRoomOffstage(call, room); });
        Ask(msg::E_SVR_MSG_ID_BATTLE_OVER,
            TBattleOverReq{.iStageLevel = room, .eGameResult = E_GAME_RESULT_WIN, .iStage = 1});
    }
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    data.SetMode(EBattleModeType::eChapter);
    data.IsWinTheGame = true;
    GameOverLv_Panel::s_GameOverRsp() =
        Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING, TGameOverAwardClearingReq{});
    ASSERT_EQ(GameOverLv_Panel::s_GameOverRsp()->iNewChapterId, 2);
    ASSERT_TRUE(RunUntil([] { return CBattleGame::Stage_GetStage() == 2; }));
    EXPECT_EQ(data.ChapterStage(), 1);

    // The settlement opens in the battle's scene, which the lobby's window has left for.
    App_Panel::CloseWindow(WindowID_Main);
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    App_Panel::ShowWindow(WindowID_GameOver);
    ASSERT_TRUE(AwaitWindow(WindowID_GameOver));
    RunSeconds(5);                              // its show
    finger.TapAt({Screen::Width() / 2.f, 20});  // below its board, which closes it
    ASSERT_TRUE(AwaitWindow(WindowID_Main, 10));
    EXPECT_TRUE(AwaitWindow(WindowID_UnlockStage));
    EXPECT_EQ(data.ChapterStage(), 2);
    const Ref<SceneObject> card = Find(WindowID_Main, "mStageItem");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Require("Card")->Children().size(), 1u);
    EXPECT_EQ(card->Require("Card")->Children()[0]->Require<Text>("Unlocked/Title/Text")->GetText(),
              chapters.GetChapterFullName(2));
    EXPECT_TRUE(RunUntil([&] { return Stored<server::TChapterRecord>().iSelected == 2; }));
}

// The first settlements of a day pay their gold and items twice over, beside the result's ×2
// badge: its cards show what reaches the account, where they showed the counts before doubling.
TEST_F(BattleStartServer, ADoubledSettlementShowsWhatReachesTheAccount) {
    EnterLobby(PassTutorial);
    constexpr int kStone = 30101;
    Ask(msg::E_SVR_MSG_ID_BATTLE_START, TStartBattleReq{.iStage = 1});
    AsPlayer([](server::Call& call) {
        FightRoomOffstage(call, 1);
        call.State<server::TBattleRun>().reptDrops.push_back(
            {.iType = 2, .iID = kStone, .iCount = 3});
    });
    const uint32_t goldBefore = StoredGold();
    const int stonesBefore = StoredItems(kStone);
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    data.SetMode(EBattleModeType::eChapter);
    const TGameOverAwardClearingRsp reply =
        Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING, TGameOverAwardClearingReq{});
    ASSERT_TRUE(reply.bMultReward);
    data.IsShowGameOverMultReward = true;
    GameOverLv_Panel::s_GameOverRsp() = reply;
    const int gold = static_cast<int>(StoredGold() - goldBefore);
    const int stones = StoredItems(kStone) - stonesBefore;
    ASSERT_GT(gold, 0);
    EXPECT_EQ(stones, 6);

    App_Panel::CloseWindow(WindowID_Main);
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    App_Panel::ShowWindow(WindowID_GameOver);
    ASSERT_TRUE(AwaitWindow(WindowID_GameOver));
    RunSeconds(5);
    const Ref<GameOverLv_Panel> result = GameOver_Control::CurrentModeCtrl().As<GameOverLv_Panel>();
    ASSERT_TRUE(result);
    Picture::Take().Save("battle_settlement_doubled");
    EXPECT_EQ(result->Gold(), gold);
    const auto shown = [&](int index) {
        return result->DropList().at(index)->Node()->Require<Text>("Text_Value")->GetText();
    };
    EXPECT_EQ(shown(0), Times(gold));
    EXPECT_EQ(shown(1), Times(stones));
    App_Panel::CloseWindow(WindowID_GameOver);
}

}  // namespace
