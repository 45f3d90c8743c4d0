/*
 * Follows the question about an unfinished battle from its window in the lobby, through a tap on
 * refuse, to the settlement and the item tips that come after. The server's answers are fed in by
 * hand, through ProtoController or the panel's own handler. The battle mode and the user info live
 * in shared modules, and the tests that check the settlement set them before the window opens.
 */
#include "battle/session/check_in_battle.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "config/schema/all_game_cfg.h"
#include "features/main/player_module.h"
#include "net/proto_controller.h"
#include "net/protocol/battle.h"
#include "net/protocol/session.h"
#include "support/client/client_test.h"
#include "support/client/edit_tables.h"
#include "support/client/sent_requests.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

namespace {

using UnfinishedBattle = ClientTest;

TEST_F(UnfinishedBattle, RefusingClosesTheQuestionAndTheAwardsFollowOneByOne) {
    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptItem.push_back({.iID = 880001, .sName = "Moonstone"});
        tables.reptItem.push_back({.iID = 880002, .sName = "Sunstone"});
    });
    App_Panel::ShowWindow(PanelType::WindowID_CheckBattleIn);
    ASSERT_TRUE(AwaitWindow(PanelType::WindowID_CheckBattleIn));
    // Fetched while the window is open, because the awards are handed to the panel after refusing
    // has closed it.
    const Ref<CheckIsInBattle_Panel> panel =
        ViewOf(PanelType::WindowID_CheckBattleIn)->GetComponentInChildren<CheckIsInBattle_Panel>();
    ASSERT_TRUE(panel);
    RunSeconds(0.5f);
    Picture::Take().Save("check_battle_in_720x1280");
    finger.Tap(Find(PanelType::WindowID_CheckBattleIn, "Button_Refuse"));
    RunFrames();
    EXPECT_FALSE(App_Panel::IsWindowOpened(PanelType::WindowID_CheckBattleIn));

    // The middle award has no row in the item table. It must be logged and skipped without holding
    // up the one behind it: at 0.15 s only Moonstone shows, and 0.5 s later Sunstone does.
    panel->OnGameOverRsp({{.iType = 2, .iID = 880001, .iCount = 3},
                          {.iType = 2, .iID = 404404, .iCount = 1},
                          {.iType = 2, .iID = 880002, .iCount = 2}});
    RunSeconds(0.15f);
    EXPECT_TRUE(ShowsText("Moonstone +3"));
    EXPECT_FALSE(ShowsText("Sunstone"));
    Picture::Take().Save("check_battle_in_award_tip_720x1280");
    RunSeconds(0.5f);
    EXPECT_TRUE(ShowsText("Sunstone +2"));
    ExpectLoggedError("404404");
}

// The entry offers the multiplied settlement, but the counts shown follow the settlement itself:
// doubled only when the server says it paid them so.
TEST_F(UnfinishedBattle, ASettledBattleShowsItsCountsDoubledOnlyWhenTheyWerePaidSo) {
    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptItem.push_back({.iID = 880001, .sName = "Moonstone"});
    });
    GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    // Both rounds pay a count of 3, which shows as 3 when paid singly and as 3 * 2 = 6 when
    // multiplied.
    for (const auto& [multiplied, shown] : std::vector<std::pair<bool, std::string>>{
             {false, "Moonstone +3"}, {true, "Moonstone +6"}}) {
        // Entering the game anew in each round turns the multiplied offer on again, whatever the
        // settlement of the round before left behind.
        ProtoController::simuRecvMsg(
            msg::E_SVR_MSG_ENTER_GAME,
            {.stAccountInfo = GameClient::TAccountInfo{}, .iMultRewardCnt = 0});
        ASSERT_TRUE(data.IsShowGameOverMultReward);
        data.SetMode(EBattleModeType::eChapter);
        Player_Module::GetModule().GetModuleData().QueryUserInfoRsp =
            GameClient::TQueryUserInfoRsp{.iGameMode = 0};
        App_Panel::ShowWindow(PanelType::WindowID_CheckBattleIn);
        ASSERT_TRUE(AwaitWindow(PanelType::WindowID_CheckBattleIn));
        finger.Tap(Find(PanelType::WindowID_CheckBattleIn, "Button_Refuse"));
        RunFrames();
        ProtoController::simuRecvMsg(
            msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING,
            {.reptShowAwardList = {{.iType = 2, .iID = 880001, .iCount = 3}},
             .bMultReward = multiplied,
             .iMultRewardCnt = multiplied ? 1 : 3});
        RunSeconds(0.15f);
        EXPECT_TRUE(ShowsText(shown)) << shown;
        // Gives this round's tip time to pass before the next round looks for its own.
        RunSeconds(3);
    }
}

// A finished side quest is claimed before the refused battle is settled. Its window is the
// battle's and cannot open in the lobby, so nothing may be left waiting for it: neither a level
// reached by the settlement nor the next battle's own settlement window.
TEST_F(UnfinishedBattle, RefusingWithAFinishedQuestLeavesNothingWaitingForItsWindow) {
    GameBattle_Module& module = GameBattle_Module::GetModule();
    CGameBattleMgr::Instance().BattleData().SetMode(EBattleModeType::eChapter);
    Player_Module::GetModule().GetModuleData().QueryUserInfoRsp =
        GameClient::TQueryUserInfoRsp{.iGameMode = 0};
    // State 2 marks the quest as finished, which is what makes refusing claim it.
    module.EventTaskData = {{.ID = 401, .iTaskState = 2}};
    SentRequests sent;
    App_Panel::ShowWindow(PanelType::WindowID_CheckBattleIn);
    ASSERT_TRUE(AwaitWindow(PanelType::WindowID_CheckBattleIn));
    finger.Tap(Find(PanelType::WindowID_CheckBattleIn, "Button_Refuse"));
    RunFrames();
    const auto finish = sent.Of(msg::E_SVR_MSG_ID_FINISH_TASK);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0].iTaskID, 401);
    // The settlement is asked for by the same tap, before any answer to the quest's claim has
    // come.
    EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING).size(), 1u);

    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_FINISH_TASK,
                                 {.iTaskID = 401, .iTaskType = GameBattle_Module::kEventTaskType});
    RunFrames();
    EXPECT_FALSE(App_Panel::IsWindowOpened(PanelType::WindowID_EventTaskFinish));
    // Had the claim left this delay set, a later settlement window would be kept waiting for a
    // quest window that cannot open here.
    EXPECT_FALSE(module.needDelayGameoverUI);
    EXPECT_TRUE(module.CanFinishTask);
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING, {});
    // The level is reached after the settlement's answer, so its window must open directly and not
    // be put off, as the flag below confirms.
    Player_Module::GetModule().showLevelUpWindow(1, 2);
    RunFrames();
    EXPECT_TRUE(App_Panel::IsWindowOpened(PanelType::WindowID_LevelUp));
    EXPECT_FALSE(module.needShowLevelUpUI);
}

}  // namespace
