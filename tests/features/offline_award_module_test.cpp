/*
 * Feeds made-up server replies straight into the client's message dispatch and checks what the
 * offline award module makes of them, so these tests need no running server. A reply goes in
 * through simuRecvMsg, the module's handler updates its shared data, and the test then reads that
 * data, the static queries or the red points. A reply with iRet left out counts as a success,
 * while a nonzero iRet is a refusal. The module is reached through GetModule and not built by the
 * fixture, so the fixture loads its own small tables into it before a test body runs.
 */
#include <gtest/gtest.h>

#include "config/schema/all_game_cfg.h"
#include "core/timing/time_util.h"
#include "features/reliques/offline_award_module.h"
#include "features/reliques/progress_award_ui_ctrl.h"
#include "features/social/account_reset.h"
#include "features/social/server_clock.h"
#include "support/client/edit_tables.h"
#include "support/client/network_test.h"
#include "support/logged_errors.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/frame/windows/red_point_module.h"

using namespace GameClient;

namespace {

class OfflineAwardTest : public NetworkTest {
protected:
    // The tables have to be replaced before LoadBeans, which sets the module up with these rows.
    OfflineAwardTest() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptSoldier_collect = {{.iID = 1, .iProgress = 5}, {.iID = 2, .iProgress = 10}};
            // Three soldiers share level 3, so a test can catch two and leave exactly one. 501001
            // stands alone at level 5, which gives the red point test a second chapter to tell
            // apart.
            tables.reptSoldier_slave = {{.iID = 301001, .iLvl = 3},
                                        {.iID = 302001, .iLvl = 3},
                                        {.iID = 303001, .iLvl = 3},
                                        {.iID = 501001, .iLvl = 5}};
        });
        module.LoadBeans();
    }

    OfflineAwardModuleProxy& module = OfflineAwardModuleProxy::GetModule();
    // A reference to the module's live data, not a copy: a test sees what a reply changed and can
    // also set a time directly.
    OfflineAwardModuleProxy::ModuleData& data = module.GetModuleData();
};

TEST_F(OfflineAwardTest, ClaimRepliesKeepTheTimesUnlessRefusedTooEarly) {
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD,
                                 {.lNextDrawAwardTM = 500, .lLastDrawAwardTM = 400});
    EXPECT_EQ(data.timeCanDraw, 500);
    EXPECT_EQ(data.timeMachine, 400);

    // The refusal carries times of its own, 900 and 800, so a handler that stored them before
    // looking at iRet would show 900 below instead of 500.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD,
                                 {.iRet = 706, .lNextDrawAwardTM = 900, .lLastDrawAwardTM = 800});
    EXPECT_EQ(data.timeCanDraw, 500);
}

TEST_F(OfflineAwardTest, CapturesAddSoldiersAndStepsFollowTheServer) {
    // Both refusals name a real soldier from the table, yet neither may add it. With nobody
    // caught, the highest strength is -1.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
                                 {.iRet = 707, .reptSlaveSoldierItemList = {{.iID = 301001}}});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
                                 {.iRet = 708, .reptSlaveSoldierItemList = {{.iID = 301001}}});
    EXPECT_EQ(OfflineAwardModuleProxy::GetHighestStrength(), -1);

    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
                                 {.reptSlaveSoldierItemList = {{.iID = 301001}}});
    EXPECT_TRUE(OfflineAwardModuleProxy::IsSoldierCatched(301001));
    EXPECT_EQ(OfflineAwardModuleProxy::GetHighestStrength(), 3);
    // With 301001 caught, level 3 still has two soldiers free, 302001 and 303001, so there is no
    // single one left and the answer is 0. Catching 302001 leaves just 303001, whose id is then
    // returned.
    EXPECT_EQ(OfflineAwardModuleProxy::GetUniqueSurviver(3), 0);
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
                                 {.reptSlaveSoldierItemList = {{.iID = 302001}}});
    EXPECT_EQ(OfflineAwardModuleProxy::GetUniqueSurviver(3), 303001);

    // Step 10 has a row in the collect table and step 7 has none. The server's status is taken for
    // the first, while the second stays unknown and reads -1 even though the server reported it.
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_QUERY_COLLECT_PROGRESS,
        {.reptCollectInfo = {{.iProgress = 10, .iStatus = 1}, {.iProgress = 7, .iStatus = 1}}});
    EXPECT_EQ(OfflineAwardModuleProxy::GetProgressState(10), 1);
    EXPECT_EQ(OfflineAwardModuleProxy::GetProgressState(7), -1);
    EXPECT_TRUE(OfflineAwardModuleProxy::CanGetProgressAward());
}

TEST_F(OfflineAwardTest, AClaimedStepIsTakenAndItsAwardsWindowShowsThatStep) {
    // The step is first reported as claimable, status 1, so that the 2 read below can come from
    // nothing but the claim's reply.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_COLLECT_PROGRESS,
                                 {.reptCollectInfo = {{.iProgress = 5, .iStatus = 1}}});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DRAW_COLLECT_AWARD, {.iProgress = 5});
    EXPECT_EQ(OfflineAwardModuleProxy::GetProgressState(5), 2);
    EXPECT_EQ(ProgressAwardUICtrl::Statics().s_progress, 5);
    EXPECT_TRUE(ProgressAwardUICtrl::Statics().haveGotReward);
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_ProgressAward));

    // A refused claim shows nothing.
    ProgressAwardUICtrl::Statics() = {};
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DRAW_COLLECT_AWARD,
                                 {.iRet = 706, .iProgress = 10});
    // Step 10 is in the table but the server has reported nothing about it, so it reads 0, unlike
    // a step without a row, which reads -1.
    EXPECT_EQ(OfflineAwardModuleProxy::GetProgressState(10), 0);
    EXPECT_FALSE(ProgressAwardUICtrl::Statics().haveGotReward);
}

TEST_F(OfflineAwardTest, ClaimIsOfferedOnceTheServerTimeHasCome) {
    // Before a reply has set a time, the claim is already on offer.
    EXPECT_TRUE(OfflineAwardModuleProxy::CanGetOfflineAward());
    const int64_t now = TimeUtil::GetLocationTimeStamp();
    data.timeCanDraw = now + 30;
    EXPECT_FALSE(OfflineAwardModuleProxy::CanGetOfflineAward());
    // The bound is inclusive: a claim time equal to the present second already counts as reached.
    data.timeCanDraw = now;
    EXPECT_TRUE(OfflineAwardModuleProxy::CanGetOfflineAward());

    // A server 30 seconds ahead allows it 30 seconds earlier by the device's clock.
    ServerClock::SetDelaySeconds(30);
    data.timeCanDraw = now + 30;
    EXPECT_TRUE(OfflineAwardModuleProxy::CanGetOfflineAward());
    // One second past what the 30 second lead covers, which pins the edge from the other side.
    data.timeCanDraw = now + 31;
    EXPECT_FALSE(OfflineAwardModuleProxy::CanGetOfflineAward());
}

TEST_F(OfflineAwardTest, FailedAtlasClaimKeepsItsCallbackWaiting) {
    int called = 0;
    OfflineAwardModuleProxy::SendDrawAtlasAwardReq(103, [&] { ++called; });
    // The refusal must neither run the callback nor drop it. The first success then runs it and
    // clears it, so the second success finds nothing to call and the count stays at 1.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, {.iRet = 709});
    EXPECT_EQ(called, 0);
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, {});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, {});
    EXPECT_EQ(called, 1);
}

TEST_F(OfflineAwardTest, LogoutForgetsTheAccountsSoldiers) {
    // Fills the caught soldiers, the atlas, the collect steps and the claim time, so that the
    // reset has something to clear in each of them.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_ALL_SLAVE_SOLDIER,
                                 {.reptSlaveSoldierItemList = {{.iID = 301001}}});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_ATLAS_PROGRESS,
                                 {.reptSoldierAtlasInfo = {{.iChapter = 103, .bActive = true}}});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_COLLECT_PROGRESS,
                                 {.reptCollectInfo = {{.iProgress = 5, .iStatus = 2}}});
    data.timeCanDraw = 99;

    AccountReset::Run();

    // The next account has none, and its absent lists would otherwise keep the old ones.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_ALL_SLAVE_SOLDIER, {});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_ATLAS_PROGRESS, {});
    EXPECT_FALSE(OfflineAwardModuleProxy::IsSoldierCatched(301001));
    EXPECT_TRUE(data.soldierAtlasInfo.empty());
    EXPECT_EQ(data.timeCanDraw, 0);
    // The claimed step goes from 2 back to 0 and not to -1: the reset forgets the account's
    // progress but keeps the steps that came from the tables.
    EXPECT_EQ(OfflineAwardModuleProxy::GetProgressState(5), 0);
}

TEST_F(OfflineAwardTest, CapturesMarkTheirChaptersNewestFirstAndAClaimFollowsTheClock) {
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
                                 {.reptSlaveSoldierItemList = {{.iID = 301001}, {.iID = 302001}}});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
                                 {.reptSlaveSoldierItemList = {{.iID = 501001}, {.iID = 999}}});
    const AnyValue marked = RedPoint_Module::RedPointData(RedPointType::CatchNewSoldier);
    ASSERT_TRUE(marked.If<std::vector<int>>());
    // The first reply brings two soldiers of level 3, the second one of level 5 and the id 999,
    // which has no row. The later catch goes in front, the repeated 3 is kept, and 999 adds
    // nothing, which gives 5, 3, 3.
    EXPECT_EQ(*marked.If<std::vector<int>>(), (std::vector<int>{5, 3, 3}));

    const int64_t now = TimeUtil::GetLocationTimeStamp();
    // Both claims bring the same item, so the difference in the mark comes from the next claim
    // time alone: an hour ahead leaves no mark, a second ago sets one.
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD,
        {.reptItemInfo = {{.iItemId = 1, .iItemCount = 5}}, .lNextDrawAwardTM = now + 3600});
    EXPECT_TRUE(RedPoint_Module::RedPointData(RedPointType::CanGetOfflineAward).IsNone());
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD,
        {.reptItemInfo = {{.iItemId = 1, .iItemCount = 5}}, .lNextDrawAwardTM = now - 1});
    EXPECT_FALSE(RedPoint_Module::RedPointData(RedPointType::CanGetOfflineAward).IsNone());
}

// A claim that finds nothing made still moves the next claim on, and the camp's mark goes with the
// claim that it stood for.
TEST_F(OfflineAwardTest, AnEmptyClaimTakesTheCampsMarkAway) {
    // The mark is set by hand first; otherwise its absence at the end would prove nothing about
    // the reply.
    RedPoint_Module::SetRedPoint(RedPointType::CanGetOfflineAward, AnyValue(true));
    const int64_t now = TimeUtil::GetLocationTimeStamp();
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD,
                                 {.lNextDrawAwardTM = now + 3600, .lLastDrawAwardTM = now});
    EXPECT_TRUE(RedPoint_Module::RedPointData(RedPointType::CanGetOfflineAward).IsNone());
}

}  // namespace
