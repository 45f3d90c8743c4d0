// The reward dungeons' tries on the server: one free a day, then bought ones at rising prices.

#include "net/protocol/player.h"
#include "net/protocol/reward_stage.h"
#include "server/features/chapters.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr int kGoldRush = 10011;  // prices 20, 40 and 80 gems

class DungeonServerTest : public ServerTest {
protected:
    TStartRewardStageRsp Start(int activity = kGoldRush) {
        return player.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_START, {.iActivityID = activity});
    }
    TRewardPlayData Tries() {
        const TQueryRewardStageInfoRsp info = player.Ask(msg::E_SVR_MSG_ID_QUERY_REWARD_STAGE_INFO);
        for (const TRewardPlayData& play : info.stRewardGameData->reptRewardPlayData) {
            if (play.iActivityID == kGoldRush) return play;
        }
        return {};
    }
};

TEST_F(DungeonServerTest, TheFreeTryComesFirstThenTheBoughtOnesAtRisingPrices) {
    AsPlayer([](server::Call& call) { call.State<TBasic>().nDiamonds = 100; });
    const TStartRewardStageRsp free = Start();
    ASSERT_EQ(free.iRet, 0);
    EXPECT_EQ(free.iActivityID, kGoldRush);
    EXPECT_EQ(free.iFreeTimes, 0);
    EXPECT_EQ(free.iPayTimes, 3);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 100u);

    EXPECT_EQ(Start().iPayTimes, 2);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 80u);
    EXPECT_EQ(Start().iPayTimes, 1);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 40u);
    // The last costs 80: refused, and the try stays to be bought.
    EXPECT_EQ(Start().iRet, E_SVR_RET_DIAMOND_NOT_ENOUGH);
    EXPECT_EQ(Tries().iPayTimes, 1);

    AsPlayer([](server::Call& call) { call.State<TBasic>().nDiamonds = 500; });
    EXPECT_EQ(Start().iPayTimes, 0);
    EXPECT_EQ(Start().iRet, E_SVR_RET_MAX_TIMES_LIMIT);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 420u);
}

TEST_F(DungeonServerTest, ANewDayBringsTheTriesBackAndAnUnknownDungeonIsRefused) {
    ASSERT_EQ(Start().iRet, 0);
    EXPECT_EQ(Tries().iFreeTimes, 0);
    clock->Advance(24 * 3600);
    EXPECT_EQ(Tries().iFreeTimes, 1);
    EXPECT_EQ(Tries().iPayTimes, 3);
    EXPECT_EQ(Start(777).iRet, E_SVR_RET_STAGE_NOT_FOUND);
}

}  // namespace
