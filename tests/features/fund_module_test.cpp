/*
 * Checks which growth and daily fund rewards count as claimable, which claims are remembered and
 * what a logout clears. Most tests replace the reward tables, feed in simulated panel and claim
 * answers and then read the module's data. The claims sit in the fund module and the cards in the
 * player module, and a reward is claimable only when both allow it. One test enters the game and
 * sends its panel requests instead of simulating the answers.
 */
#include <gtest/gtest.h>

#include "config/schema/all_game_cfg.h"
#include "features/main/player_module.h"
#include "features/shop/fund_module.h"
#include "features/social/account_reset.h"
#include "support/client/edit_tables.h"
#include "support/client/network_test.h"

using namespace GameClient;

namespace {

class FundModuleTest : public NetworkTest {
protected:
    // Replaces the whole growth table, so the given rows are the only ones that can make a reward
    // available.
    void UseGrowRows(std::vector<cfg::TActivity_GrowFund> rows) {
        EditTables([&](cfg::TAllGameCfg& tables) { tables.reptActivity_GrowFund = rows; });
    }

    Fund_Module& module = Fund_Module::GetModule();
    // A reference, not a copy, so it shows what later messages change. The logout test also reads
    // through it after the reset, which relies on the data being cleared in place.
    Fund_Module::ModuleData& data = module.GetModuleData();
    Player_Module& player = Player_Module::GetModule();  // keeps the cards
};

TEST_F(FundModuleTest, ClaimedLevelsAreKeptPerTab) {
    UseGrowRows({{.iID = 1, .iTab = 1, .iLevel = 0}, {.iID = 2, .iTab = 2, .iLevel = 0}});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GROW_FUND_PANEL,
                                 {.bPrivilege = true, .iTabID = 1});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GROW_FUND_PANEL,
                                 {.bPrivilege = true, .iTabID = 2});

    // Tab 1's free reward is taken; tab 2's, of the same level, is still there to take.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GROW_FUND_GET, {.iTabID = 1, .reptLevel = {0}});
    EXPECT_TRUE(module.IsGrowLevelGot(1, 0));
    // Both tabs have a row at level 0, so a claim stored by level alone would wrongly count for
    // tab 2 as well.
    EXPECT_FALSE(module.IsGrowLevelGot(2, 0));
    EXPECT_TRUE(data.hasAvailableAwards_GROW);
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GROW_FUND_GET, {.iTabID = 2, .reptLevel = {0}});
    EXPECT_FALSE(data.hasAvailableAwards_GROW);

    // A level that arrives again is kept once.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GROW_FUND_PANEL,
                                 {.reptGetList = {0}, .bPrivilege = true, .iTabID = 1});
    // Level 0 was already stored by the claim answer above. The panel answer lists it again, and
    // the list must stay {0} and not become {0, 0}.
    EXPECT_EQ(data.GotLvlsList.At(1), std::vector{0});
}

// A reached row marks its own round, the second round's free step among them; only the rounds
// whose cards are held are looked at.
TEST_F(FundModuleTest, ReachedRowsMarkTheirOwnRound) {
    const std::vector<cfg::TActivity_GrowFund> twoRounds = {{.iID = 1, .iTab = 1, .iLevel = 10},
                                                            {.iID = 2, .iTab = 2, .iLevel = 35}};
    // Same levels as above, but the row at 35 belongs to tab 1. At level 40 it must mark round 1,
    // which shows that the row's tab decides and not its level.
    const std::vector<cfg::TActivity_GrowFund> oneRound = {{.iID = 1, .iTab = 1, .iLevel = 10},
                                                           {.iID = 2, .iTab = 1, .iLevel = 35}};
    const std::vector<cfg::TActivity_GrowFund> freeSteps = {{.iID = 1, .iTab = 1, .iLevel = 0},
                                                            {.iID = 2, .iTab = 2, .iLevel = 0},
                                                            {.iID = 3, .iTab = 2, .iLevel = 35}};
    // The expected mark adds 1 for the first round and 2 for the second, so 3 means both and 0
    // neither. With both cards at level 40, the rows at 10 and 35 are reached: 1 + 2 = 3. At level
    // 20 only the row at 10 is reached, which leaves 1.
    const struct {
        const std::vector<cfg::TActivity_GrowFund>* rows;
        bool first, second;
        int level, marked;
    } cases[] = {
        {&twoRounds, true, true, 40, 3},  {&twoRounds, true, false, 40, 1},
        {&twoRounds, false, true, 40, 2}, {&twoRounds, false, false, 40, 0},
        {&twoRounds, true, true, 20, 1},  {&oneRound, true, false, 40, 1},
        {&freeSteps, false, true, 5, 2},  {&freeSteps, true, true, 5, 3},
    };
    player.SetAccountInfo({.stBasic = TBasic{}});
    for (const auto& c : cases) {
        // All cases share one module, so rows, cards and level are set anew each time. The case
        // without cards follows one that marks 2, which shows that an old mark is also taken back.
        UseGrowRows(*c.rows);
        player.bGrowFundCard = c.first;
        player.bGrowFundCard_2 = c.second;
        player.nLevel(c.level);
        EXPECT_EQ(module.HasAvailableAwardsOfGrowFund(), c.marked > 0) << c.marked;
        // Read after the query above, so that it reflects this case and not the one before.
        EXPECT_EQ(data.availableTabID, c.marked) << c.first << c.second << c.level;
    }
}

TEST_F(FundModuleTest, SecondTabPanelSetsOnlyItsOwnCard) {
    // Both cards start as held, so that a change to either one would show.
    player.bGrowFundCard = true;
    player.bGrowFundCard_2 = true;
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GROW_FUND_PANEL,
                                 {.bPrivilege = false, .iTabID = 2});
    EXPECT_FALSE(player.bGrowFundCard_2);
    EXPECT_TRUE(player.bGrowFundCard);
}

TEST_F(FundModuleTest, LastDailyClaimStartsTheNextRound) {
    EditTables([](cfg::TAllGameCfg& tables) {
        // Two days make the whole table. With day 1 claimed and day 2 current, exactly day 2 is
        // open, and claiming it leaves nothing.
        tables.reptActivity_DailyFund = {{.iID = 1, .iDay = 1}, {.iID = 2, .iDay = 2}};
    });
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DAILY_FUND_PANEL,
                                 {.reptGetList = {1}, .iCurrDay = 2, .bPrivilege = true});
    EXPECT_TRUE(data.hasAvailableAwards_DAILY);
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DAILY_FUND_GET, {.reptDay = {2}});
    EXPECT_FALSE(data.hasAvailableAwards_DAILY);
    // The claim answer names only day 2; it is added to the days from the panel and does not
    // replace them.
    EXPECT_EQ(*data.GotDaysList, (std::vector{1, 2}));

    // Without the card nothing counts as claimable.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DAILY_FUND_PANEL, {.iCurrDay = 2});
    // This panel lists no claimed days either, so the missing card is what holds the rewards back.
    EXPECT_FALSE(module.HasAvailableAwards(Fund_Module::EFundType::DailyFund));
}

TEST_F(FundModuleTest, LogoutForgetsClaimsAndCards) {
    // Both funds get a claim and a card first, so that the reset has something to clear in each
    // module.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GROW_FUND_PANEL,
                                 {.reptGetList = {5}, .bPrivilege = true, .iTabID = 1});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DAILY_FUND_PANEL,
                                 {.reptGetList = {1}, .iCurrDay = 1, .bPrivilege = true});
    AccountReset::Run();
    EXPECT_FALSE(module.IsGrowLevelGot(1, 5));
    EXPECT_FALSE(player.bGrowFundCard);
    EXPECT_FALSE(player.bDailyFundCard);
    // The list itself is gone, not just emptied, so code that dereferences it has to check it
    // first.
    EXPECT_FALSE(data.GotDaysList);
    // -1 stands for no tab, as the tabs in these tests count from 1.
    EXPECT_EQ(data.tabID, -1);
}

TEST_F(FundModuleTest, APanelRequestAsksForItsOwnTabAlone) {
    // Listens from before the login, so a panel answer that nobody asked for would be counted too
    // and upset the numbers below.
    const Inbox<TGrowFundPanelRsp> replies(msg::E_SVR_MSG_ID_GROW_FUND_PANEL);
    EnterGame();
    UseGrowRows({{.iID = 1, .iTab = 1, .iLevel = 0}, {.iID = 2, .iTab = 2, .iLevel = 0}});
    for (const int tab : {1, 2}) {
        Fund_Module::SendGrowFundPanelReq(tab);
        // The tabs are asked for in the order 1, 2, so the tab number is also the number of
        // answers due so far.
        ASSERT_TRUE(RunUntil([&] { return replies.Count() == static_cast<size_t>(tab); }));
        // Gives a surplus answer a few frames to arrive; the count is then checked again, because
        // the wait above ends at the first match.
        RunFrames(5);
        ASSERT_EQ(replies.Count(), static_cast<size_t>(tab));
        EXPECT_EQ(replies[tab - 1].iTabID, tab);
    }
}

}  // namespace

#include "core/timing/time_util.h"
#include "features/social/server_clock.h"

namespace {

TEST_F(FundModuleTest, ServerTimeIsTheDeviceClockPlusTheOffset) {
    // With no offset the module's time is the device clock, which is the base for the comparison.
    ServerClock::SetDelaySeconds(0);
    const int64_t device = TimeUtil::GetTimestampByDataTime(Fund_Module::SetCurrentTime());
    ServerClock::SetDelaySeconds(3600);
    const int64_t server = TimeUtil::GetTimestampByDataTime(Fund_Module::SetCurrentTime());
    // The two readings are taken one after the other, so the clock may tick over in between and
    // give 3601. One second of tolerance covers that.
    EXPECT_NEAR(static_cast<double>(server - device), 3600, 1);
}

}  // namespace
