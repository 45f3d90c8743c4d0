#include "battle/session/check_in_battle.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "features/main/player_module.h"
#include "net/proto_controller.h"
#include "net/protocol/battle.h"
#include "net/protocol/session.h"
#include "support/client/client_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"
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
    const Ref<CheckIsInBattle_Panel> panel =
        ViewOf(PanelType::WindowID_CheckBattleIn)->GetComponentInChildren<CheckIsInBattle_Panel>();
    ASSERT_TRUE(panel);
    finger.Tap(Find(PanelType::WindowID_CheckBattleIn, "Button_Refuse"));
    RunFrames();
    EXPECT_FALSE(App_Panel::IsWindowOpened(PanelType::WindowID_CheckBattleIn));

    panel->OnGameOverRsp({{.iType = 2, .iID = 880001, .iCount = 3},
                          {.iType = 2, .iID = 404404, .iCount = 1},
                          {.iType = 2, .iID = 880002, .iCount = 2}});
    RunSeconds(0.15f);
    EXPECT_TRUE(ShowsText("Moonstone +3"));
    EXPECT_FALSE(ShowsText("Sunstone"));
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
    for (const auto& [multiplied, shown] : std::vector<std::pair<bool, std::string>>{
             {false, "Moonstone +3"}, {true, "Moonstone +6"}}) {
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
        RunSeconds(3);
    }
}

}  // namespace
