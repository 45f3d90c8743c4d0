/*
 * Feeds made-up server messages and edited configuration tables to the sign-in, advert wheel and
 * achievement modules, then checks the state they keep. Messages go in mostly through simuRecvMsg,
 * so the route from a message id to its handler is exercised along with the handler. Tables have
 * to be in place before the message or call that reads them, which is why EditTables comes first.
 * The achievement tests build on the same fixture and add a task with three goals and a short
 * ladder of levels in their constructor.
 */
#include <gtest/gtest.h>

#include "config/schema/all_game_cfg.h"
#include "engine/device/preferences.h"
#include "features/heroes/role_module.h"
#include "features/shop/ad_turn_table_module.h"
#include "features/shop/sign_in_module.h"
#include "features/social/achievement_module.h"
#include "support/client/edit_tables.h"
#include "support/client/network_test.h"
#include "support/client/sent_requests.h"
#include "support/logged_errors.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;
using State = Achievement_Module::AchieveDesireState;

namespace {

class WelfareModuleTest : public NetworkTest {
protected:
    SignIn_Module& signIn = SignIn_Module::GetModule();
    MainUIAdTurnTableProxy& wheel = MainUIAdTurnTableProxy::GetModule();
    Achievement_Module& achievements = Achievement_Module::GetModule();
};

TEST_F(WelfareModuleTest, SignInWithoutRewardsHidesItsEntry) {
    // Both accepted messages name day 2 and only the first carries an award, so it is the award
    // list, not the day, that decides whether there is a reward.
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_SIGN_ACT_PANEL,
        {.iSignDay = 2, .astAwardList = {{.iItemId = 1, .iItemCount = 5}}});
    EXPECT_TRUE(signIn.HasRewardToday());
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SIGN_ACT_PANEL, {.iSignDay = 2});
    EXPECT_FALSE(signIn.HasRewardToday());
    // No sign-in at all keeps what was there.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SIGN_ACT_PANEL, {.iRet = 3001, .iSignDay = 9});
    // Day 9 came with a non-zero iRet, so the day of the last accepted message stays.
    EXPECT_EQ(signIn.GetModuleData().signDay, 2);
}

TEST_F(WelfareModuleTest, RefusedSignInClaimKeepsItsToastForTheNextClaim) {
    // The request leaves showTipCB set. A reply with a non-zero iRet does not touch it, and the
    // first successful reply uses it up.
    SignIn_Module::SendSignActGetReq(true, {});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SIGN_ACT_GET, {.iRet = 5});
    EXPECT_TRUE(signIn.showTipCB);
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SIGN_ACT_GET,
                                 {.iSignDay = 3, .bTodayGet = true});
    EXPECT_FALSE(signIn.showTipCB);
    EXPECT_EQ(signIn.GetModuleData().signDay, 3);
}

TEST_F(WelfareModuleTest, WheelCountsDrawsLeftAndReadsPrizes) {
    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptGlobal = {{.iID = 97, .sParam1 = "5"}, {.iID = 314, .sParam1 = "300"}};
        tables.reptAdvertising_table = {{.iID = 3, .iPoolID = 1, .sItem = "1|2"}};
    });
    // Seven draws are more than the 5 in the table, and the number left stops at 0 instead of
    // falling to -2.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GGZP_PANEL, {.iCurPoolID = 1, .iDrawCount = 7});
    EXPECT_EQ(wheel.GetLeftDrawCount(), 0);
    EXPECT_TRUE(wheel.isCoolingStateInit);
    EXPECT_EQ(wheel.GetCurAwardPool().size(), 1u);
    // The prize "1|2" has two fields: the type is read from the first, and the number, which has
    // no field of its own, comes back as -1.
    EXPECT_EQ(MainUIAdTurnTableProxy::GetAwardItemTypeById(3), 1);
    EXPECT_EQ(MainUIAdTurnTableProxy::GetAwardItemNumById(3), -1);
    EXPECT_EQ(MainUIAdTurnTableProxy::NextRefreshTime(), 0);  // not logged in
}

TEST_F(WelfareModuleTest, StoredCooldownOfTheSameDayRunsUntilItsLength) {
    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptGlobal = {{.iID = 97, .sParam1 = "5"}, {.iID = 314, .sParam1 = "300"}};
    });
    // The clock stands at 0 because nobody has logged in, so the stored 5000 lies ahead of it, and
    // the result depends on which way the difference is taken.
    Preferences::Instance().SetString(MainUIAdTurnTableProxy::kCoolingKey, "5000");
    wheel.InitLocalCooling();
    EXPECT_TRUE(wheel.IsCooling);  // 0 - 5000 is below 300
    wheel.UpdateRedPointState();   // 5000 - 0 has run past it
    EXPECT_FALSE(wheel.IsCooling);

    // Text that does not parse counts as no cooldown at all.
    Preferences::Instance().SetString(MainUIAdTurnTableProxy::kCoolingKey, "not a number");
    wheel.InitLocalCooling();
    EXPECT_FALSE(wheel.IsCooling);
}

class AchievementTest : public WelfareModuleTest {
protected:
    AchievementTest() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptTaskInfo = {{.iID = 1, .iTaskType = 1}, {.iID = 2, .iTaskType = 2}};
            // Three goals of one task at 5, 10 and 20, so a single progress value can pass some of
            // them and not others.
            tables.reptTaskDesire = {{.iID = 11, .iTaskID = 1, .iFinishCount = 5},
                                     {.iID = 12, .iTaskID = 1, .iFinishCount = 10},
                                     {.iID = 13, .iTaskID = 1, .iFinishCount = 20}};
            // There is no row for level 4, so the climb has to end at level 3 even though level 5
            // would cost only 1. The bonus name and value are taken out of the sDesc text.
            tables.reptTask_Achievement_Level = {{.iLevel = 2, .iExp = 10, .sDesc = "Attack + 5"},
                                                 {.iLevel = 3, .iExp = 20, .sDesc = "HPMax + 7"},
                                                 {.iLevel = 5, .iExp = 1}};
        });
    }

    // Returns the goal states in stored order. The task must be in the tables, as its record is
    // used without a check.
    std::vector<State> States(int task) {
        std::vector<State> states;
        for (const auto& goal : achievements.GetAchievementDataByTaskID(task)->reptDesireData)
            states.push_back(goal.state);
        return states;
    }
};

TEST_F(AchievementTest, ProgressMakesGoalsClaimableAndTheNextOneDoing) {
    EXPECT_EQ(States(1), (std::vector{State::eDoing, State::eLocked, State::eLocked}));
    // A progress of 12 passes 5 and 10 but not 20. The third goal stays locked rather than doing,
    // because the two before it are still unclaimed.
    achievements.OnGetAchievementInfoRsp(
        {.iTaskType = 1, .vecChangedTaskData = {{.ID = 1, .iTargetProcess = 12}}});
    EXPECT_EQ(States(1), (std::vector{State::eCanGetAward, State::eCanGetAward, State::eLocked}));
    // The number needed is that of the first unclaimed goal, although the progress is already past
    // it.
    EXPECT_EQ(achievements.GetAchievementDataByTaskID(1)->CurrentNeedNum, 5);
    EXPECT_TRUE(achievements.CheckIsHaveRewardCanGet());

    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_FINISH_TASK,
                                 {.iTaskID = 1, .iTaskType = 1, .iDesireID = 11});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_FINISH_TASK,
                                 {.iTaskID = 1, .iTaskType = 1, .iDesireID = 12});
    // With both earlier goals claimed the third one opens, and as 12 is below 20 there is nothing
    // to claim yet.
    EXPECT_EQ(States(1), (std::vector{State::eFinished, State::eFinished, State::eDoing}));
    EXPECT_FALSE(achievements.CheckIsHaveRewardCanGet());
}

TEST_F(AchievementTest, AClaimOfATaskWithoutARecordAsksForTheWholeListAgain) {
    // Created before the message, so that the request sent in answer to it is recorded.
    const SentRequests sent;
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_FINISH_TASK,
                                 {.iTaskID = 77, .iTaskType = 1, .iDesireID = 1});
    ExpectLoggedError("找不到指定id = 77");
    const auto asked = sent.Of(msg::E_SVR_MSG_ID_GET_TASK_INFO);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].iTaskType, 1);
    // A claim of another kind of task is not the achievements' own.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_FINISH_TASK,
                                 {.iTaskID = 77, .iTaskType = 4, .iDesireID = 1});
    // Counted over the whole test, so the one request from the first claim is still there and the
    // second must add none.
    EXPECT_EQ(std::ranges::count(sent.Of(msg::E_SVR_MSG_ID_GET_TASK_INFO), 1,
                                 &TGetTaskInfoReq::iTaskType),
              1);
}

TEST_F(AchievementTest, LevelClimbsWhileItsRowsLastAndGivesEveryHeroItsBonuses) {
    Role_Module& heroes = Role_Module::GetModule();
    heroes.LoadBeans();
    const int hero = heroes.GetModuleData().sortedRoles.at(0);
    // The hero gets its server data first, because the bonuses are read from that data at the end.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_HERO_INFO,
                                 {.iCurHeroID = hero, .reptHeroInfo = {{.iRoleID = hero}}});
    const struct {
        int exp, level, rest;
    } cases[] = {{0, 1, 0}, {9, 1, 9}, {10, 2, 0}, {29, 2, 19}, {30, 3, 0}, {500, 3, 470}};
    for (const auto& c : cases) {
        achievements.OnAchievementExpChanged(c.exp);
        EXPECT_EQ(achievements.GetModuleData().CurrentAchievementLevel, c.level) << c.exp;
        EXPECT_EQ(achievements.GetModuleData().CurrentAchievementExp, c.rest) << c.exp;
    }
    // The first count fills the level; each rise after it opens the window.
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_AchievementLevelUp));
    const std::vector<TProperty> bonuses = Role_Module::GetRole(hero)->Data()->reptAchiProperties;
    // One bonus for each level reached, in level order, so the second is that of level 3.
    ASSERT_EQ(bonuses.size(), 2u);
    EXPECT_EQ(bonuses[1].sPropName, "HPMax");
    EXPECT_EQ(bonuses[1].iPropValue, 7);
}

}  // namespace
