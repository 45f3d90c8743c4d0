// The profile and chapter state that the lobby asks the local server for.

#include "net/protocol/advert.h"
#include "net/protocol/battle.h"
#include "net/protocol/player.h"
#include "net/protocol/reward_stage.h"
#include "net/protocol/router/router.h"
#include "server/features/chapters.h"
#include "server/features/profile.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

using LobbyStateServerTest = ServerTest;

// The number is the chapter's id times 1000 plus the room: 101 * 1000 + 5. The id 101 is what
// nMaxChapter holds for a new player.
constexpr int kFirstBox = 101005;  // chapter 1, room 5

// Walks the pushes in order and keeps the last profile total sent for subId, so a later push
// overrides an earlier one. It returns -1 when none was sent, which keeps a missing push apart
// from a pushed total of 0.
int PushedTotal(const std::vector<TDataNotify>& pushes, int subId) {
    int total = -1;
    for (const TDataNotify& push : pushes)
        for (const TDataNotifyGroup& group : push.reptDataGroup)
            for (const TDataNotifyItem& item : group.reptDataItem)
                if (group.eNotifyType == NotifyType_Profile && item.iItemID == subId)
                    total = item.iTotalCnt;
    return total;
}

TEST_F(LobbyStateServerTest, ANewPlayerStartsAtTheFirstChapterWithTheTutorialToPlay) {
    // Both levels are tested before the dereference below; a failed ASSERT ends the test here.
    ASSERT_TRUE(entry.stAccountInfo && entry.stAccountInfo->stBasic);
    const TBasic& basic = *entry.stAccountInfo->stBasic;
    EXPECT_EQ(basic.nMaxChapter, 101);
    EXPECT_EQ(basic.nLevel, 1);
    EXPECT_EQ(basic.nVit, basic.iUpVit);
    EXPECT_GE(entry.reptNewbieFinishedStep.size(), 14u);
    EXPECT_EQ(entry.reptNewbieFinishedStep.at(0), 0);
    EXPECT_TRUE(entry.reptAvailableBox.empty());

    const TQueryUserInfoRsp info = player.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO);
    EXPECT_EQ(info.iRet, 0);
    EXPECT_GE(info.reptNewbieFinishedStep.size(), 14u);
    // The reply counts in seconds and this clock reading in milliseconds, hence the division.
    EXPECT_GT(info.lNextCrossDayTime, clock->UnixMilliseconds() / 1000);
}

TEST_F(LobbyStateServerTest, GuideStepsOnlyRise) {
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP, {.iStep = 3, .iNewBieType = 0})
                  .reptCurrFinishedStep.at(0),
              3);
    // A step below the stored one is not stored: after 3, asking for 1 still answers 3.
    const TSetNewbieStepRsp late =
        player.Ask(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP, {.iStep = 1, .iNewBieType = 0});
    EXPECT_EQ(late.reptCurrFinishedStep.at(0), 3);
    EXPECT_GE(late.reptCurrFinishedStep.size(), 14u);
    // One type below zero and one past the accepted types; both are refused as invalid parameters.
    for (const int type : {-1, 64})
        EXPECT_EQ(
            player.Ask(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP, {.iStep = 1, .iNewBieType = type}).iRet,
            E_SVR_RET_ERR_INVALIDPARAM);
    // Neither the late step nor the refused types have changed the stored record.
    EXPECT_EQ(Stored<server::TProfileRecord>().reptFinishedStep.at(0), 3);
}

TEST_F(LobbyStateServerTest, VitalityRefillsWithTimeUpToItsCeiling) {
    AsPlayer([](server::Call& call) { call.State<TBasic>().nVit = 5; });
    player.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO);  // starts the refill clock
    // Empties the waiting pushes, so that the total read further down can only come from the query
    // after the clock moves.
    player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    // Three whole intervals of 600 seconds give 5 + 3 = 8; the 10 seconds over give nothing yet.
    clock->Advance(3 * 600 + 10);
    const TQueryUserInfoRsp info = player.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO);
    EXPECT_EQ(info.stAccountInfo->stBasic->nVit, 8);
    EXPECT_EQ(
        PushedTotal(player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE), NotifySubType_Vit),
        8);
    // A day holds 144 intervals, but the count stops at iUpVit, and a resume time of 0 then says
    // that no refill is pending.
    clock->Advance(86400);
    const TBasic full = *player.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO).stAccountInfo->stBasic;
    EXPECT_EQ(full.nVit, full.iUpVit);
    EXPECT_EQ(full.nResumeVitTime, 0);
}

// A client left on in the lobby asks nothing but its heartbeat, and still sees the bar fill.
TEST_F(LobbyStateServerTest, TheHeartbeatBringsTheRefillsThatTimeHasGiven) {
    AsPlayer([](server::Call& call) { call.State<TBasic>().nVit = 5; });
    // Sends one heartbeat and takes the pushes waiting after it, so each call sees only what came
    // since the call before.
    const auto hello = [&] {
        EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_HELLO).iRet, 0);
        return player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    };
    const int64_t start = clock->UnixSeconds();
    EXPECT_EQ(PushedTotal(hello(), NotifySubType_Vit_Resume_TIME), start + 600);
    // With no time passed there is nothing new to tell, so a second heartbeat pushes nothing.
    EXPECT_TRUE(hello().empty());

    // 1210 seconds give two refills, 5 + 2 = 7. The next is due at start + 1800, not 600 seconds
    // after this heartbeat, so the 10 seconds over still count towards it.
    clock->Advance(2 * 600 + 10);
    const std::vector<TDataNotify> refilled = hello();
    EXPECT_EQ(PushedTotal(refilled, NotifySubType_Vit), 7);
    EXPECT_EQ(PushedTotal(refilled, NotifySubType_Vit_Resume_TIME), start + 3 * 600);

    clock->Advance(86400);
    const std::vector<TDataNotify> full = hello();
    EXPECT_EQ(PushedTotal(full, NotifySubType_Vit), Stored<TBasic>().iUpVit);
    // The 0 has to be pushed: a total that was never sent would read as -1.
    EXPECT_EQ(PushedTotal(full, NotifySubType_Vit_Resume_TIME), 0);
}

TEST_F(LobbyStateServerTest, AdvertRefillsRunOutForTheDay) {
    int left = 0;
    // The daily allowance is learnt from the replies, so the loop runs until none is left. The
    // ASSERT ends the test if a refill is refused early.
    do {
        const TResumeVitByADRsp refill = player.Ask(msg::E_SVR_MSG_ID_RESUME_VIT_BY_AD);
        ASSERT_EQ(refill.iRet, 0);
        left = refill.iLeftOverTimes;
    } while (left > 0);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_RESUME_VIT_BY_AD).iRet, E_SVR_RET_AD_VIT_LIMIT);
    // The player began with a full bar, so advert refills may go past the ceiling that stops the
    // timed ones.
    EXPECT_GT(Stored<TBasic>().nVit, Stored<TBasic>().iUpVit);
    clock->Advance(86400);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_RESUME_VIT_BY_AD).iRet, 0);
}

TEST_F(LobbyStateServerTest, OnlyAReachedChapterCanBeChosen) {
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SELECT_STAGE, {.iStage = 1}).iStage, 1);
    // Chapter 2 exists but is not reached, while 99 is no chapter at all; each has its own error.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SELECT_STAGE, {.iStage = 2}).iRet,
              E_SVR_RET_STAGE_CHAPTER_ERR);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SELECT_STAGE, {.iStage = 99}).iRet,
              E_SVR_RET_STAGE_NOT_FOUND);
    // 103 stands for chapter 3, so chapter 2 is now within reach.
    AsPlayer([](server::Call& call) { call.State<TBasic>().nMaxChapter = 103; });
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SELECT_STAGE, {.iStage = 2}).iRet, 0);
    EXPECT_EQ(Stored<server::TChapterRecord>().iSelected, 2);
}

TEST_F(LobbyStateServerTest, AChapterBoxPaysOnceItsRoomIsReached) {
    // The box is configured but its room is not reached. Room 6, asked for next, has no box
    // configured and gets a different error.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BOX_AWARD, {.iStageLevel = kFirstBox}).iRet,
              E_SVR_RET_BOX_NOT_FOUND);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BOX_AWARD, {.iStageLevel = 101006}).iRet,
              E_SVR_RET_BOX_CONF_NOT_FOUND);

    // nMaxChapter is still 101, so layer 5 is room 5 of chapter 1, the very room of kFirstBox.
    AsPlayer([](server::Call& call) { call.State<TBasic>().nMaxLayer = 5; });
    const uint32_t gold = Stored<TBasic>().nCoins;
    // Clears earlier pushes so that the coin total checked below belongs to the claim. That total
    // is the new balance, not the gain.
    player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    const TBoxAwardRsp claimed =
        player.Ask(msg::E_SVR_MSG_ID_BOX_AWARD, {.iStageLevel = kFirstBox});
    EXPECT_EQ(claimed.iRet, 0);
    EXPECT_FALSE(claimed.reptItemInfo.empty());
    EXPECT_GT(Stored<TBasic>().nCoins, gold);
    EXPECT_EQ(
        PushedTotal(player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE), NotifySubType_Coin),
        static_cast<int>(Stored<TBasic>().nCoins));
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BOX_AWARD, {.iStageLevel = kFirstBox}).iRet,
              E_SVR_RET_BOX_ALREADY_RECEIVE);
}

TEST_F(LobbyStateServerTest, ReachedBoxesAreOfferedAtEntryUntilClaimed) {
    AsPlayer([](server::Call& call) {
        call.State<TBasic>().nMaxChapter = 102;
        call.State<TBasic>().nMaxLayer = 5;
    });
    // The entry reply lists the boxes as they stood when it was made, so the player enters again
    // after each change of state.
    const TEnterGameRsp first = player.Enter(player.LogIn());
    EXPECT_EQ(first.reptAvailableBox.size(), 5u);  // chapter 1's four and chapter 2's first
    player.Ask(msg::E_SVR_MSG_ID_BOX_AWARD, {.iStageLevel = kFirstBox});
    const TEnterGameRsp again = player.Enter(player.LogIn());
    // Together the two checks show that the claimed box alone has gone: 5 - 1 = 4.
    EXPECT_EQ(std::ranges::count(again.reptAvailableBox, kFirstBox), 0);
    EXPECT_EQ(again.reptAvailableBox.size(), 4u);
}

TEST_F(LobbyStateServerTest, EachRewardDungeonHasAPlayRecord) {
    const TQueryRewardStageInfoRsp info = player.Ask(msg::E_SVR_MSG_ID_QUERY_REWARD_STAGE_INFO);
    EXPECT_EQ(info.iRet, 0);
    ASSERT_TRUE(info.stRewardGameData);
    // The count is checked first, since the loop below would pass on an empty list without testing
    // anything.
    ASSERT_EQ(info.stRewardGameData->reptRewardPlayData.size(), 3u);
    for (const TRewardPlayData& play : info.stRewardGameData->reptRewardPlayData) {
        EXPECT_GT(play.iFreeTimes, 0);
        EXPECT_GT(play.iPayTimes, 0);
    }
}

}  // namespace
