// The reward dungeons' tries on the server: one free a day, then bought ones at rising prices.

#include "config/schema/all_game_cfg.h"
#include "net/protocol/battle.h"
#include "net/protocol/player.h"
#include "net/protocol/reward_stage.h"
#include "server/features/chapters.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr int kGoldRush = 10011;  // prices 20, 40 and 80 gems

// Tests change the account directly in the server's state through AsPlayer, act through requests,
// and check both the reply and the stored record, so a reply that disagrees with what was saved is
// noticed.
class DungeonServerTest : public ServerTest {
protected:
    // Every dungeon is open from level 10, and on Sundays, the day on which the clock starts.
    DungeonServerTest() {
        AsPlayer([](server::Call& call) { call.State<TBasic>().nLevel = 12; });
    }
    // A successful call uses up a try, so this is no mere query. The whole reply is returned
    // because refusals are read from iRet and the tries left from the other fields.
    TStartRewardStageRsp Start(int activity = kGoldRush) {
        return player.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_START, {.iActivityID = activity});
    }
    // Asks the server anew each time instead of relying on an earlier start reply. If gold rush is
    // not listed, the result is an empty record.
    TRewardPlayData Tries() {
        const TQueryRewardStageInfoRsp info = player.Ask(msg::E_SVR_MSG_ID_QUERY_REWARD_STAGE_INFO);
        for (const TRewardPlayData& play : info.stRewardGameData->reptRewardPlayData) {
            if (play.iActivityID == kGoldRush) return play;
        }
        return {};
    }
};

TEST_F(DungeonServerTest, TheFreeTryComesFirstThenTheBoughtOnesAtRisingPrices) {
    // 100 gems pay for the tries at 20 and 40 and leave 40, which is too little for the one at 80.
    AsPlayer([](server::Call& call) { call.State<TBasic>().nDiamonds = 100; });
    const TStartRewardStageRsp free = Start();
    ASSERT_EQ(free.iRet, 0);
    EXPECT_EQ(free.iActivityID, kGoldRush);
    // The reply counts what is left after this start: the free try is gone, the three bought ones
    // are untouched and no gems were taken.
    EXPECT_EQ(free.iFreeTimes, 0);
    EXPECT_EQ(free.iPayTimes, 3);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 100u);

    EXPECT_EQ(Start().iPayTimes, 2);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 80u);
    EXPECT_EQ(Start().iPayTimes, 1);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 40u);
    // The last costs 80: refused, and the try stays to be bought.
    EXPECT_EQ(Start().iRet, E_SVR_RET_DIAMOND_NOT_ENOUGH);
    // The tries are queried separately, since the refused reply above is only checked for its
    // code.
    EXPECT_EQ(Tries().iPayTimes, 1);

    AsPlayer([](server::Call& call) { call.State<TBasic>().nDiamonds = 500; });
    EXPECT_EQ(Start().iPayTimes, 0);
    EXPECT_EQ(Start().iRet, E_SVR_RET_MAX_TIMES_LIMIT);
    // Read after both calls: 500 - 80 = 420, so the start refused for want of tries cost nothing.
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 420u);
}

TEST_F(DungeonServerTest, ANewDayBringsTheTriesBackAndAnUnknownDungeonIsRefused) {
    ASSERT_EQ(Start().iRet, 0);
    EXPECT_EQ(Tries().iFreeTimes, 0);
    // A full 24 hours crosses exactly one midnight whatever hour the clock starts at. The query
    // that follows already shows the fresh tries, with no start needed to bring them back.
    clock->Advance(24 * 3600);
    EXPECT_EQ(Tries().iFreeTimes, 1);
    EXPECT_EQ(Tries().iPayTimes, 3);
    EXPECT_EQ(Start(777).iRet, E_SVR_RET_STAGE_NOT_FOUND);
}

TEST_F(DungeonServerTest, ARunKeepsWhatWasCollectedAndItsSettlementPaysItOnceUpToTheMost) {
    // Settling without a run under way is refused, so the start below has to come first.
    EXPECT_EQ(
        player.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CALC_AWARD, {.iActivityID = kGoldRush}).iRet,
        E_SVR_RET_NOT_IN_BATTLE);
    ASSERT_EQ(Start().iRet, 0);
    const uint32_t before = Stored<TBasic>().nCoins;
    const int level = Stored<TBasic>().nLevel;
    int most = 0;
    // The cap depends on the hero's level: it is read from the gold row whose iID equals that
    // level. The first four characters of sMaxReward are cut off and the number after them is
    // parsed.
    AsPlayer([&](server::Call& call) {
        for (const auto& row : call.Tables().reptMode_Reward_Gold)
            if (row.iID == level) most = std::stoi(row.sMaxReward.substr(4));
    });
    // Without a matching row the cap would stay 0 and the checks below would test nothing useful,
    // so the test stops here.
    ASSERT_GT(most, 0);
    // 500 above the cap, so that paying the collected amount and paying the cap give different
    // results.
    const TDropItem gold{.iType = 1, .iID = 1, .iCount = most + 500};
    EXPECT_EQ(
        player
            .Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT,
                 {.iActivityID = kGoldRush, .iLevel = 1, .eGameResult = 1, .reptAwardList = {gold}})
            .iRet,
        0);
    const TRewardStageCalcAwardRsp paid =
        player.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CALC_AWARD, {.iActivityID = kGoldRush});
    ASSERT_EQ(paid.iRet, 0);
    ASSERT_EQ(paid.reptShowAwardList.size(), 1u);
    EXPECT_EQ(paid.reptShowAwardList[0].iCount, most);
    EXPECT_EQ(Stored<TBasic>().nCoins, before + static_cast<uint32_t>(most));
    // A repeated request is answered alike and pays nothing more.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CALC_AWARD, {.iActivityID = kGoldRush})
                  .reptShowAwardList.size(),
              1u);
    EXPECT_EQ(Stored<TBasic>().nCoins, before + static_cast<uint32_t>(most));
    // The run is over for further rooms even though the settlement itself can still be asked for
    // again.
    EXPECT_EQ(
        player.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT, {.iActivityID = kGoldRush}).iRet,
        E_SVR_RET_NOT_IN_BATTLE);
}

// The fixture's level 12 and its Sunday satisfy this dungeon's entry conditions as well.
constexpr int kBossParade = 30011;

// A dungeon left in its second room is the battle of the next entry, in the room it reached, with
// what the hero carried; its settlement pays once and leaves nothing under way.
TEST_F(DungeonServerTest, ADungeonLeftUnderWayIsToldAtTheNextEntryUntilItIsSettled) {
    ASSERT_EQ(Start(kBossParade).iRet, 0);
    const TDropItem embers{.iType = 1, .iID = 1, .iCount = 30};
    // The values all differ, so a field copied into the wrong place on the way to the entry reply
    // would show.
    const THeroTempAttr attr{
        .nLvl = 3, .iExp = 40, .iHp = 700, .reptLevelUpSkill2 = {{.iSkillID = 7}}};
    // The first room reports neither a room id nor hero data nor awards. What the next entry tells
    // must therefore come from the second report.
    ASSERT_EQ(player
                  .Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT,
                       {.iActivityID = kBossParade, .iLevel = 1, .eGameResult = 1})
                  .iRet,
              0);
    ASSERT_EQ(player
                  .Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT, {.iActivityID = kBossParade,
                                                                    .iLevel = 2,
                                                                    .eGameResult = 1,
                                                                    .sRoomId = "Reward_B_3_101402",
                                                                    .stTmpAttr = attr,
                                                                    .reptAwardList = {embers}})
                  .iRet,
              0);

    // A second connection to the same account plays the part of a restarted client; it knows
    // nothing of the run except what the server tells it.
    Peer again(game);
    const TEnterGameRsp entered = again.Enter(again.LogIn());
    EXPECT_EQ(entered.iPlayerState, 1);
    EXPECT_EQ(entered.iStageLevel, 2);
    const auto hero =
        std::ranges::find(entered.reptHeroInfo, entered.iCurHeroID, &THeroInfo::iRoleID);
    // Must hold before the iterator is used below, as the run's room, health and level are read
    // from the current hero's entry.
    ASSERT_NE(hero, entered.reptHeroInfo.end());
    EXPECT_EQ(hero->sRoomId, "Reward_B_3_101402");
    EXPECT_EQ(hero->iHP, 700);
    EXPECT_EQ(hero->iLvl, 3);
    ASSERT_EQ(hero->reptItemInfo.size(), 1u);
    EXPECT_EQ(hero->reptItemInfo[0].iItemCount, 30);

    // The run is told in three replies, the entry, the profile and the dungeon query, and they
    // have to agree on it.
    const TQueryUserInfoRsp profile = again.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO);
    EXPECT_EQ(profile.iGameMode, 2);
    EXPECT_EQ(profile.iPlayerState, 1);
    ASSERT_TRUE(profile.stRewardGameData);
    EXPECT_EQ(profile.stRewardGameData->iCurrentActivityID, kBossParade);
    const TQueryRewardStageInfoRsp info = again.Ask(msg::E_SVR_MSG_ID_QUERY_REWARD_STAGE_INFO);
    EXPECT_EQ(info.stRewardGameData->iCurrentActivityID, kBossParade);
    const auto played = std::ranges::find(info.stRewardGameData->reptRewardPlayData, kBossParade,
                                          &TRewardPlayData::iActivityID);
    ASSERT_NE(played, info.stRewardGameData->reptRewardPlayData.end());
    EXPECT_EQ(played->iLevel, 2);

    // Taken after both room reports, so the 30 coins checked below can only come from the
    // settlement. The loop asks twice, and a second payment would make it 60.
    const uint32_t before = Stored<TBasic>().nCoins;
    for (int ask = 0; ask < 2; ++ask) {
        const TRewardStageCalcAwardRsp paid =
            again.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CALC_AWARD, {.iActivityID = kBossParade});
        ASSERT_EQ(paid.iRet, 0);
        EXPECT_EQ(paid.reptShowAwardList, std::vector<TDropItem>{embers});
        EXPECT_EQ(paid.stRewardGameData->iCurrentActivityID, 0);
    }
    EXPECT_EQ(Stored<TBasic>().nCoins, before + 30);

    Peer later(game);
    const TEnterGameRsp after = later.Enter(later.LogIn());
    EXPECT_EQ(after.iPlayerState, 0);
    EXPECT_EQ(after.iStageLevel, 0);
    const TQueryUserInfoRsp settled = later.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO);
    EXPECT_EQ(settled.iGameMode, 0);
    EXPECT_EQ(settled.stRewardGameData->iCurrentActivityID, 0);
    // All heroes are checked, not just the current one, so that a room id left on another hero is
    // caught too.
    for (const THeroInfo& each : after.reptHeroInfo) EXPECT_TRUE(each.sRoomId.empty());
}

// A dungeon lost in its second room and closed before its settlement is over: the next entry
// offers nothing to go back to, what was collected up to the loss is paid once, and the
// settlement that the client still sends is answered alike.
TEST_F(DungeonServerTest, ALostDungeonIsOverAndPaidEvenWhenItsSettlementNeverCame) {
    ASSERT_EQ(Start(kBossParade).iRet, 0);
    // The peer is a parameter because the same report is sent first by the losing connection and
    // later by the one that entered afterwards. Health is 700 in room 1 and 0 in any other, which
    // fits a hero who falls in room 2.
    const auto checkPoint = [](Peer& peer, int room, int result, int embers) {
        return peer
            .Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT,
                 {.iActivityID = kBossParade,
                  .iLevel = room,
                  .eGameResult = result,
                  .sRoomId = "Reward_B_3_101402",
                  .stTmpAttr = THeroTempAttr{.nLvl = 3, .iHp = room == 1 ? 700 : 0},
                  .reptAwardList = {{.iType = 1, .iID = 1, .iCount = embers}}})
            .iRet;
    };
    const uint32_t before = Stored<TBasic>().nCoins;
    ASSERT_EQ(checkPoint(player, 1, E_GAME_RESULT_WIN, 20), 0);
    // A won room only records what was collected; nothing is paid yet.
    EXPECT_EQ(Stored<TBasic>().nCoins, before);
    ASSERT_EQ(checkPoint(player, 2, E_GAME_RESULT_FAIL, 30), 0);
    // The loss pays at once, without a settlement request. The amount is 30 and not 20 + 30 = 50,
    // because each report carries the total so far and replaces the one before.
    EXPECT_EQ(Stored<TBasic>().nCoins, before + 30);

    Peer again(game);
    const TEnterGameRsp entered = again.Enter(again.LogIn());
    EXPECT_EQ(entered.iPlayerState, 0);
    for (const THeroInfo& hero : entered.reptHeroInfo) EXPECT_TRUE(hero.sRoomId.empty());
    const TQueryUserInfoRsp profile = again.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO);
    EXPECT_EQ(profile.iGameMode, 0);
    EXPECT_EQ(profile.iPlayerState, 0);
    EXPECT_EQ(profile.stRewardGameData->iCurrentActivityID, 0);

    // This late request gets the award list again, while the coins stay at the sum already paid by
    // the loss.
    const TRewardStageCalcAwardRsp paid =
        again.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CALC_AWARD, {.iActivityID = kBossParade});
    ASSERT_EQ(paid.iRet, 0);
    EXPECT_EQ(paid.reptShowAwardList,
              (std::vector<TDropItem>{{.iType = 1, .iID = 1, .iCount = 30}}));
    EXPECT_EQ(Stored<TBasic>().nCoins, before + 30);
    // Even a reported win with a larger total cannot revive a lost run.
    EXPECT_EQ(checkPoint(again, 3, E_GAME_RESULT_WIN, 40), E_SVR_RET_NOT_IN_BATTLE);
}

}  // namespace
