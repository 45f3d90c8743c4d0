// The replies that the lobby asks for at login.

#include <algorithm>
#include <set>

#include "net/protocol/activity.h"
#include "net/protocol/advert.h"
#include "net/protocol/battle.h"
#include "net/protocol/equipment.h"
#include "net/protocol/hero.h"
#include "net/protocol/player.h"
#include "net/protocol/soldier.h"
#include "net/protocol/task.h"
#include "server/features/battle.h"
#include "server/features/equipment.h"
#include "server/features/rewards.h"
#include "server/features/soldiers.h"
#include "server/features/welfare.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

/// Chapter 1's first boss room, whose boss must fall within 60 seconds to be caught.
constexpr int kBossRoom = 5;
// The limit is inclusive: a request that says 60 seconds gets its roll, and one that says 61 is
// answered with E_SVR_RET_SLAVE_TIME_OUT.
constexpr int kCatchSeconds = 60;

// Soldier 101401 and stage 1 are fixed to match the fall that PlayRoom reports, so only the time
// used and the room vary between requests.
TCatchSoldierReq CatchRequest(int useTime, int room = kBossRoom) {
    return {.reptSoldierID = {101401}, .iStage = 1, .iLevel = room, .iUseTime = useTime};
}

// The lobby's tests share one way of reaching a catch. PlayRoom puts the player's battle in a
// room, and CatchUntilDecided repeats that and asks until the answer no longer depends on the
// dice.
class LobbyServerTest : public ServerTest {
protected:
    /// A battle of chapter 1, in that room: a catch is made in the room of its boss, once the
    /// boss's fall has been told of, and tried once for that fall. Each call plays a battle of its
    /// own there.
    void PlayRoom(int room) {
        // A battle is asked for only while none is running, so calls after the first in a test
        // normally skip this and just rewrite the run. A failed ASSERT here leaves PlayRoom alone;
        // the calling test goes on.
        if (Stored<server::TBattleRun>().iState == 0) {
            ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStage = 1}).iRet, 0);
        }
        // The whole record is replaced, so whatever an earlier attempt left in it goes back to its
        // default. The stored room is one below the room named in requests: for room 5, iRoom is
        // 4. Both start times are the present moment, so the seconds a catch took come from the
        // request's iUseTime and not from the clock.
        AsPlayer([room](server::Call& call) {
            call.State<server::TBattleRun>() = {.iState = 1,
                                                .iChapter = 1,
                                                .iRoom = room - 1,
                                                .lRoomStart = call.Now(),
                                                .lRoomFirstStart = call.Now()};
        });
        // Only the boss room has a fall to report. The server must hear of it before the catch is
        // asked for, and it carries the same monster id that CatchRequest names.
        if (room == kBossRoom)
            player.Ask(msg::E_SVR_MSG_ID_MONSTER_DIE,
                       {.iIndex = 0, .ichapter = 1, .iLevel = room, .iMonsterID = 101401});
    }

    /// Tries again while the dice say no, as a player would over further runs.
    int CatchUntilDecided() {
        // The first answer other than a failed roll is returned, whether it is 0 or a refusal such
        // as E_SVR_RET_SLAVE_SOLDIER_EXIST. After 50 failed rolls the loop gives up, so a server
        // that never grants a catch fails the caller's check instead of hanging the test.
        for (int attempt = 0; attempt < 50; ++attempt) {
            PlayRoom(kBossRoom);
            const int code = player.Ask(msg::E_SVR_MSG_ID_CATCHE_SOLDIER, CatchRequest(30)).iRet;
            if (code != E_SVR_RET_SLAVE_RANDOM_FAIL) return code;
        }
        return E_SVR_RET_SLAVE_RANDOM_FAIL;
    }
};

// Room 1 is answered with the time-out code even at 10 seconds, because no boss has fallen there.
// The boss room then gets the same code for one second too many, and a roll at exactly the limit.
TEST_F(LobbyServerTest, ABossIsCaughtOnlyInTimeAndWhenTheDiceAllow) {
    PlayRoom(1);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_CATCHE_SOLDIER, CatchRequest(10, 1)).iRet,
              E_SVR_RET_SLAVE_TIME_OUT);
    PlayRoom(kBossRoom);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_CATCHE_SOLDIER, CatchRequest(kCatchSeconds + 1)).iRet,
              E_SVR_RET_SLAVE_TIME_OUT);
    // The distinct answers of 50 rolls are gathered here. Both a success and a failed roll must
    // turn up among them, and no other code may.
    std::set<int> codes;
    for (int attempt = 0; attempt < 50; ++attempt) {
        PlayRoom(kBossRoom);
        const TCatchSoldierRsp reply =
            player.Ask(msg::E_SVR_MSG_ID_CATCHE_SOLDIER, CatchRequest(kCatchSeconds));
        codes.insert(reply.iRet);
        // A failed roll keeps nothing; a success hands the soldier back.
        EXPECT_EQ(Stored<server::TSoldierRecords>().reptSoldier.size(), reply.iRet == 0 ? 1u : 0u);
        if (reply.iRet == 0) {
            EXPECT_EQ(reply.reptSlaveSoldierItemList.at(0).iID, 101401);
        }
        // The soldier is let go after each roll. If he stayed, the next catch would be refused as
        // already owned, and the size expected after a failed roll would be 1 instead of 0.
        AsPlayer(
            [](server::Call& call) { call.State<server::TSoldierRecords>().reptSoldier.clear(); });
    }
    // A std::set is walked in ascending order, so the two codes are compared as a sorted list with
    // 0 first.
    EXPECT_THAT(codes, testing::ElementsAre(0, E_SVR_RET_SLAVE_RANDOM_FAIL));
}

TEST_F(LobbyServerTest, ACatchAndAMeltCountTowardTheirFeats) {
    // Each call fetches the task list afresh, so it sees what the last action changed. A task that
    // is missing from the list reads as no progress, not as an error.
    const auto progress = [&](int task) {
        const TGetTaskInfoRsp tasks = player.Ask(msg::E_SVR_MSG_ID_GET_TASK_INFO, {.iTaskType = 1});
        const auto found = std::ranges::find(tasks.vecChangedTaskData, task, &TTaskCommonData::ID);
        return found == tasks.vecChangedTaskData.end() ? 0 : found->iTargetProcess;
    };
    // Rolls that failed on the way add nothing to the feat, so its progress is 1 however many
    // attempts the catch took.
    ASSERT_EQ(CatchUntilDecided(), 0);
    EXPECT_EQ(progress(10003), 1);

    // Two pieces go into one melt request below, and the feat must rise by 2: it counts pieces,
    // not requests.
    AsPlayer([](server::Call& call) { server::GiveEquipment(call, 1010101, 2); });
    TSaleEquipmentBatchReq melt;
    // The request names each piece by its sUniqueID, so the ids are read back from the stored
    // records once the gift has been made.
    for (const auto& piece : Stored<server::TEquipmentRecords>().reptPiece)
        if (piece.nEquipID == 1010101 && piece.iPos == 0)  // not the first bow, which is worn
            melt.reptEquipmentItemID.push_back(
                {.sUniqueID = piece.sUniqueID, .nEquipID = piece.nEquipID});
    // This guards the meaning of the next checks. If the filter matched the worn bow or missed a
    // new one, the progress expected below would say nothing about the melt.
    ASSERT_EQ(melt.reptEquipmentItemID.size(), 2u);
    ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_SALE_EQUIPMENT_BATCH, melt).iRet, 0);
    EXPECT_EQ(progress(10004), 2);
}

// The panel is asked on days 0, 7, 14 and so on up to 56, nine times in all, so the checks can
// cross from one season into another. At each of them a season and its end must be given.
TEST_F(LobbyServerTest, PassSeasonAndItsTimeLeftAreAlwaysKnown) {
    for (int day = 0; day < 60; day += 7) {
        const TGetMedalPanelRsp panel = player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_PANEL);
        EXPECT_EQ(panel.iRet, 0);
        EXPECT_GT(panel.iSeasonID, 0);
        EXPECT_GT(panel.iSeasonEndTime, 0);
        clock->Advance(7 * 86400);
    }
}

TEST_F(LobbyServerTest, PassClaimsPayOncePerLine) {
    // The experience is enough for level 1, as the first claim shows, so the refusals that follow
    // come from the repeated claim and from the other line, not from the level.
    AsPlayer([](server::Call& call) { call.State<TBasic>().iMedalExp = 100; });
    player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_PANEL);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_AWARD, {.iGetLevel = 1, .iGetFlag = 0}).iRet,
              0);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_AWARD, {.iGetLevel = 1, .iGetFlag = 0}).iRet,
              E_SVR_RET_TASK_MEDAL_ALREADY_GET);
    // Flag 1 asks for the line that needs the pass. The same level was already paid on flag 0, yet
    // the answer is that the player has no pass and not that the award was taken, so the two lines
    // are kept apart.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_AWARD, {.iGetLevel = 1, .iGetFlag = 1}).iRet,
              E_SVR_RET_TASK_NOT_MEDAL_PLAYER);
}

// Having no adverts is a success with an empty list, so the client can tell it from a failed
// request by iRet.
TEST_F(LobbyServerTest, ChannelAdvertsAreAnsweredWithAnEmptyList) {
    const TChannelADRsp adverts = player.Ask(msg::E_SVR_MSG_ID_GET_CHANNEL_AD, {.sChannel = "2"});
    EXPECT_EQ(adverts.iRet, 0);
    EXPECT_TRUE(adverts.reptADInfo.empty());
}

TEST_F(LobbyServerTest, OfflineAwardWaitsForItsTime) {
    const TQueryOfflineAwardRsp award = player.Ask(msg::E_SVR_MSG_ID_QUERY_OFFLINE_AWARD);
    // The entry reply and the query must agree on the next draw time, since the client may take it
    // from either.
    EXPECT_EQ(entry.lNextDrawAwardTM, award.lNextDrawAwardTM);
    // No time has passed since the entry, so the draw is too early and is refused with the time
    // error.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD, {.iDrawType = 1}).iRet,
              E_SVR_RET_SLAVE_SOLDIER_DRAW_TIME_ERROR);

    EXPECT_EQ(CatchUntilDecided(), 0);
    // The same soldier cannot be caught twice. CatchUntilDecided retries only failed rolls, so
    // this refusal comes straight back as its result.
    EXPECT_EQ(CatchUntilDecided(), E_SVR_RET_SLAVE_SOLDIER_EXIST);
    // An hour is enough for the draw that was refused above to be granted.
    clock->Advance(3600);
    const TDrawOfflineAwardRsp drawn =
        player.Ask(msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD, {.iDrawType = 1});
    EXPECT_EQ(drawn.iRet, 0);
    EXPECT_FALSE(drawn.reptItemInfo.empty());
    // A draw starts a new wait: the next time it names lies after the draw just made.
    EXPECT_GT(drawn.lNextDrawAwardTM, drawn.lLastDrawAwardTM);
}

TEST_F(LobbyServerTest, AtlasBonusComesOnceTheChapterIsCaught) {
    // The progress is asked for again at each use, so the last check sees the state after the
    // award. An empty list makes at(0) throw, which fails the test.
    const auto atlas = [&] {
        return player.Ask(msg::E_SVR_MSG_ID_QUERY_ATLAS_PROGRESS).reptSoldierAtlasInfo.at(0);
    };
    // The bonus is refused with none of the chapter's soldiers caught, and again below with only
    // one of them.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, {.iChapter = atlas().iChapter}).iRet,
              E_SVR_RET_SLAVE_ATLAS_NOT_FINISH);
    EXPECT_EQ(CatchUntilDecided(), 0);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, {.iChapter = atlas().iChapter}).iRet,
              E_SVR_RET_SLAVE_ATLAS_NOT_FINISH);
    // The chapter's other bosses, caught in their own rooms.
    AsPlayer([](server::Call& call) {
        // Together with 101401, caught above, these six make seven. They are written straight into
        // the records, which spares the rolls that catching each of them would need.
        for (const int id : {101402, 101403, 101404, 101405, 101406, 101407})
            call.State<server::TSoldierRecords>().reptSoldier.push_back({.iID = id});
    });
    const TDrawAtlasAwardRsp award =
        player.Ask(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, {.iChapter = atlas().iChapter});
    EXPECT_EQ(award.iRet, 0);
    EXPECT_FALSE(award.reptProperties.empty());
    // Drawing the bonus marks the chapter active, which shows in a fresh query and not only in the
    // reply to the draw.
    EXPECT_TRUE(atlas().bActive);
}

using WelfareServerTest = ServerTest;

TEST_F(WelfareServerTest, SignInGivesOneRewardADayAndDoublesEveryOtherDay) {
    const TSignActPanelRsp panel = player.Ask(msg::E_SVR_MSG_ID_SIGN_ACT_PANEL);
    ASSERT_EQ(panel.iRet, 0);
    // The test claims three days in a row, so the period must hold at least three awards.
    ASSERT_GE(panel.astAwardList.size(), 3u);
    EXPECT_FALSE(panel.bTodayGet);
    // A next doubling time that is not in the future means that doubling is open at once.
    EXPECT_LE(panel.iNextDoubleTime, clock->UnixSeconds());
    const TSignActGetRsp doubled = player.Ask(msg::E_SVR_MSG_ID_SIGN_ACT_GET, {.bDouble = true});
    EXPECT_EQ(doubled.iSignDay, 1);
    // This holds because the account starts without coins and the first award is made of coins:
    // twice the item count is then the whole balance.
    EXPECT_EQ(Stored<TBasic>().nCoins, static_cast<uint32_t>(2 * panel.astAwardList[0].iItemCount));
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SIGN_ACT_GET).iRet, E_SVR_RET_ACTIVITY_AWARD_IS_GET);
    clock->Advance(86400);
    // The next doubling waits for the day after; asking for it early gives nothing.
    EXPECT_GT(player.Ask(msg::E_SVR_MSG_ID_SIGN_ACT_PANEL).iNextDoubleTime, clock->UnixSeconds());
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SIGN_ACT_GET, {.bDouble = true}).iRet,
              E_SVR_RET_ACTIVITY_CD_IS_NOT_ARRIVE);
    // The refused double did not use up the day. The count is still 1, so a plain claim on the
    // same day is accepted and makes it 2.
    EXPECT_EQ(Stored<server::TSignInRecords>().iSignDay, 1);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SIGN_ACT_GET).iSignDay, 2);
    clock->Advance(86400);
    // Two days after the first double, doubling is open again. Over the three days the claims run
    // doubled, plain, doubled.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SIGN_ACT_GET, {.bDouble = true}).iSignDay, 3);
}

// One claim is made per day for as many days as the period has awards, and the clock moves on
// after each, the last included. With seven awards, for instance, the final panel would be asked
// for on the eighth day. It must show another period's id and a count back at 0.
TEST_F(WelfareServerTest, ASignInPeriodGivesWayToTheNextOnTheDayAfterItsLast) {
    const TSignActPanelRsp first = player.Ask(msg::E_SVR_MSG_ID_SIGN_ACT_PANEL);
    for (size_t day = 0; day < first.astAwardList.size(); ++day) {
        ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_SIGN_ACT_GET).iRet, 0) << day;
        clock->Advance(86400);
    }
    const TSignActPanelRsp next = player.Ask(msg::E_SVR_MSG_ID_SIGN_ACT_PANEL);
    EXPECT_EQ(next.iSignDay, 0);
    EXPECT_NE(next.iCfgID, first.iCfgID);
    EXPECT_FALSE(next.bTodayGet);
}

TEST_F(WelfareServerTest, WheelSpinsAsOftenAsTheDayAllowsOnceEachCooldownHasRun) {
    const TGGZPPanelRsp panel = player.Ask(msg::E_SVR_MSG_ID_GGZP_PANEL);
    EXPECT_GT(panel.lNextCrossDayTime, 0);
    // The pools form a chain: a spin uses the pool that the panel or the spin before it announced,
    // and names a different one for the next. The panel must show the same pool after the last
    // spin.
    int pool = panel.iCurPoolID;
    for (int i = 1; i <= 5; ++i) {
        const TGGZPRsp spin = player.Ask(msg::E_SVR_MSG_ID_GGZP, {.iFunctionVersion = 2});
        ASSERT_EQ(spin.iRet, 0);
        EXPECT_EQ(spin.iDrawCount, i);
        EXPECT_EQ(spin.iCurPoolID, pool);
        EXPECT_NE(spin.iNextPoolID, pool);
        pool = spin.iNextPoolID;
        // A second spin right after the first falls within the cooldown and is refused. It must
        // not count, since the next round still expects iDrawCount to rise by exactly one.
        EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GGZP, {.iFunctionVersion = 2}).iRet,
                  E_SVR_RET_ACTIVITY_CD_IS_NOT_ARRIVE);
        // The cooldown is over after 300 seconds. Five rounds move the clock by 1500 seconds,
        // which must stay within one day or the count would start again midway.
        clock->Advance(300);
    }
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GGZP_PANEL).iCurPoolID, pool);
    // The cooldown has run by now, so this sixth spin is refused by the day's limit of five.
    EXPECT_NE(player.Ask(msg::E_SVR_MSG_ID_GGZP, {.iFunctionVersion = 2}).iRet, 0);
    clock->Advance(86400);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GGZP_PANEL).iDrawCount, 0);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GGZP, {.iFunctionVersion = 2}).iDrawCount, 1);
}

// The free rows (day 0, level 0) pay without a card, as they say, and once a round.
TEST_F(WelfareServerTest, FundStepsPayOnceAndOnlyWithTheirCard) {
    // Level 12 is high enough for steps 3 and 6 of the growth fund but not for step 15, which is
    // refused further down.
    AsPlayer([](server::Call& call) { call.State<TBasic>().nLevel = 12; });
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GROW_FUND_GET, {.iTabID = 1, .reptLevel = {3}}).iRet,
              E_SVR_RET_FAILED);
    // A claim is settled as a whole: the free level 0 is not paid when it is asked for together
    // with a level that needs the card. The daily claim below behaves alike with days 0 and 1.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GROW_FUND_GET, {.iTabID = 1, .reptLevel = {0, 3}}).iRet,
              E_SVR_RET_FAILED);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DAILY_FUND_GET, {.reptDay = {0, 1}}).iRet,
              E_SVR_RET_FAILED);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 0u) << "a refused claim pays nothing";
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DAILY_FUND_GET, {.reptDay = {0}}).iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 30u);
    // Item 60003 opens tab 1 of the growth fund and 60002 the daily fund. Tab 2 has a card of its
    // own and stays closed.
    AsPlayer([](server::Call& call) {
        server::Give(call, {{.iItemId = 60003, .iItemCount = 1, .iItemType = 16},
                            {.iItemId = 60002, .iItemCount = 1, .iItemType = 16}});
    });
    EXPECT_TRUE(player.Ask(msg::E_SVR_MSG_ID_GROW_FUND_PANEL, {.iTabID = 1}).bPrivilege);
    EXPECT_FALSE(player.Ask(msg::E_SVR_MSG_ID_GROW_FUND_PANEL, {.iTabID = 2}).bPrivilege);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GROW_FUND_GET, {.iTabID = 1, .reptLevel = {0, 3}}).iRet,
              0);
    // The free day had paid 30, so levels 0 and 3 of the growth fund add 250 between them.
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 280u);
    // A step claimed, or one of a level not reached, gives nothing more.
    EXPECT_NE(player.Ask(msg::E_SVR_MSG_ID_GROW_FUND_GET, {.iTabID = 1, .reptLevel = {6, 3}}).iRet,
              0);
    // The card is held, so it is the level alone that stands in the way here: 15 against the
    // player's 12.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GROW_FUND_GET, {.iTabID = 1, .reptLevel = {15}}).iRet,
              E_SVR_RET_LEVEL_NOT_ENOUGH);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 280u);

    const TDailyFundPanelRsp daily = player.Ask(msg::E_SVR_MSG_ID_DAILY_FUND_PANEL);
    // The day the card is given counts as day 1. Day 2 has not come yet, so the claim for it below
    // is refused.
    EXPECT_EQ(daily.iCurrDay, 1);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DAILY_FUND_GET, {.reptDay = {2}}).iRet,
              E_SVR_RET_FAILED);
    // The free day taken before the card is the card's round's day 0: it stays taken.
    EXPECT_EQ(daily.reptGetList, std::vector<int>{0});
    // Day 0 is already taken, and it spoils the whole claim. Day 1 stays unpaid and can be claimed
    // alone on the next line, for 200.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DAILY_FUND_GET, {.reptDay = {0, 1}}).iRet,
              E_SVR_RET_FAILED);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DAILY_FUND_GET, {.reptDay = {1}}).iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 280u + 200);
    // The round ends with its last day, and the card with it.
    clock->Advance(6 * 86400);
    // Day 1 plus six days is day 7, the last one, so the days left unclaimed can all be taken in
    // one request.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DAILY_FUND_GET, {.reptDay = {2, 3, 4, 5, 6, 7}}).iRet,
              0);
    const TDailyFundPanelRsp over = player.Ask(msg::E_SVR_MSG_ID_DAILY_FUND_PANEL);
    EXPECT_FALSE(over.bPrivilege);
    EXPECT_TRUE(over.reptGetList.empty());
    // What days 2 to 7 paid is not spelled out, so the total is noted here and only the next
    // round's gain is compared with it.
    const uint32_t paid = Stored<TBasic>().nDiamonds;

    // The next round's free day pays once, whether it is taken before its card or after.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DAILY_FUND_GET, {.reptDay = {0}}).iRet, 0);
    AsPlayer([](server::Call& call) {
        server::Give(call, {{.iItemId = 60002, .iItemCount = 1, .iItemType = 16}});
    });
    // The free day was taken before this round's card was given, and the card does not open it
    // again. Only the one payment of 30 is added to the total.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DAILY_FUND_GET, {.reptDay = {0}}).iRet,
              E_SVR_RET_FAILED);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, paid + 30);
}

// An entry tells of each fund card held, as a purchase does, but only once its reply has gone,
// since the client holds no account before it.
TEST_F(WelfareServerTest, AnEntryTellsOfTheFundCardsHeldBehindItsReply) {
    // The envelopes are recorded raw and in the order they are sent, which is what this test is
    // about. A plain Ask hands back the reply alone and would hide where the pushes stood.
    std::vector<TSCPackage> received;
    const auto session = std::make_shared<server::Session>(
        server::Session{.send = [&](const TSCPackage& envelope) { received.push_back(envelope); }});
    // Each call starts from an empty record, so it returns only the cards told by that one entry.
    const auto enter = [&] {
        received.clear();
        game.Handle(session,
                    {.iMsgID = msg::E_SVR_MSG_ENTER_GAME.number,
                     .sMsgBody = wire::Encode(TEnterGameReq{.stTokenInfo = login.stTokenInfo})});
        EXPECT_TRUE(std::ranges::any_of(received, [](const TSCPackage& envelope) {
            return envelope.eMsgType == E_MSG_TYPE_RESPONSE;
        }));
        // The cards told, each with whether it came after the reply.
        std::vector<std::pair<TDataNotifyItem, bool>> cards;
        bool replied = false;
        for (const TSCPackage& envelope : received) {
            // The flag is raised when a response goes by and stays up for the rest of the loop. A
            // card is therefore paired with true only if the response stood before its push.
            replied |= envelope.eMsgType == E_MSG_TYPE_RESPONSE;
            if (envelope.iMsgID != msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE.number) continue;
            for (const TDataNotifyGroup& group :
                 wire::Decode<TDataNotify>(envelope.sMsgBody.value_or("")).reptDataGroup) {
                if (group.eNotifyType != NotifyType_Privilege_Card) continue;
                for (const TDataNotifyItem& item : group.reptDataItem)
                    cards.emplace_back(item, replied);
            }
        }
        return cards;
    };
    EXPECT_TRUE(enter().empty());

    AsPlayer([](server::Call& call) {
        server::Give(call, {{.iItemId = 60004, .iItemCount = 1, .iItemType = 16},
                            {.iItemId = 60002, .iItemCount = 1, .iItemType = 16}});
    });
    const auto cards = enter();
    ASSERT_EQ(cards.size(), 2u);
    for (size_t index = 0; index < cards.size(); ++index) {
        const auto& [card, afterReply] = cards[index];
        // The cards were given as 60004 and then 60002 but are told with 60002 first, so the order
        // does not follow that of the gifts.
        EXPECT_EQ(card.iItemID, index == 0 ? 60002 : 60004);
        EXPECT_GT(card.iItemCnt, 0);
        EXPECT_TRUE(afterReply);
    }
    // A peer takes the reply for the answer, and not the push behind it.
    EXPECT_TRUE(player.Enter(login).stAccountInfo.has_value());
}

TEST_F(WelfareServerTest, AchievementGoalIsClaimedOnlyOnceReachedAndPaysItsExperience) {
    // The day of the first entry counts toward the days of play.
    const TGetTaskInfoRsp tasks = player.Ask(msg::E_SVR_MSG_ID_GET_TASK_INFO, {.iTaskType = 1});
    const auto days = std::ranges::find(tasks.vecChangedTaskData, 10002, &TTaskCommonData::ID);
    ASSERT_NE(days, tasks.vecChangedTaskData.end());
    EXPECT_EQ(days->iTargetProcess, 1);
    const auto claim = [&](int task, int goal) {
        return player
            .Ask(msg::E_SVR_MSG_ID_FINISH_TASK,
                 {.iTaskID = task, .iTaskType = 1, .iDesireID = goal})
            .iRet;
    };
    // No goal of task 10001 is reached yet, nor is the second goal of 10002, so both are refused
    // as unfinished. The third claim names a goal that belongs to 10002 under task 10001, and that
    // pair does not exist.
    EXPECT_EQ(claim(10001, 10001001), E_SVR_RET_TASK_NOT_FINISH);
    EXPECT_EQ(claim(10002, 10002002), E_SVR_RET_TASK_NOT_FINISH);
    EXPECT_EQ(claim(10001, 10002001), E_SVR_RET_TASK_NOT_EXISTED);
    EXPECT_EQ(claim(10002, 10002001), 0);
    EXPECT_EQ(Stored<TBasic>().iAchiExp, 200u);
    // A repeated claim has a refusal of its own, and the experience stays at 200.
    EXPECT_EQ(claim(10002, 10002001), E_SVR_RET_TASK_ALREAD_GET_AWARD);
    EXPECT_EQ(Stored<TBasic>().iAchiExp, 200u);

    // A day counts once, however often the player enters; the next one counts again.
    player.Enter(login);
    clock->Advance(86400);
    player.Enter(login);
    // The count stood at 1 after the first entry. Entering again on the same day leaves it there,
    // and the entry a day later brings it to 2.
    const TGetTaskInfoRsp later = player.Ask(msg::E_SVR_MSG_ID_GET_TASK_INFO, {.iTaskType = 1});
    EXPECT_EQ(
        std::ranges::find(later.vecChangedTaskData, 10002, &TTaskCommonData::ID)->iTargetProcess,
        2);
}

using HeroServerTest = ServerTest;

TEST_F(HeroServerTest, PlayerStartsWithTheFirstHeroAndEarnsTheOthersByTheirRules) {
    ASSERT_EQ(entry.reptHeroInfo.size(), 1u);
    EXPECT_EQ(entry.iCurHeroID, 1001);
    // The hero in play has bLock set, so the flag does not mark a hero as barred.
    EXPECT_TRUE(entry.reptHeroInfo[0].bLock);

    // Hero 1002, carried off in the tutorial, is given back once room 10 of chapter 1 is cleared.
    const auto reach = [&](int chapter, int room) {
        // The progress is written directly, with the chapter stored as 100 plus its number:
        // chapter 1 becomes 101. The room is stored as it is.
        AsPlayer([=](server::Call& call) {
            call.State<TBasic>().nMaxChapter = 100 + chapter;
            call.State<TBasic>().nMaxLayer = room;
        });
    };
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SELECT_HERO, {.iRoleID = 1002}).iRet,
              E_SVR_RET_ROLE_LOCK);
    // Room 9 is one short of the rule and room 10 just meets it, so the two calls pin the border
    // from both sides.
    reach(1, 9);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_UNLOCK_HERO, {.iRoleID = 1002}).iRet,
              E_SVR_RET_ROLE_LOCK);
    reach(1, 10);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_UNLOCK_HERO, {.iRoleID = 1002}).iRet, 0);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_UNLOCK_HERO, {.iRoleID = 1002}).iRet,
              E_SVR_RET_ROLE_EXIST);
    // The choice must outlast its own reply, so a separate query has to name the same hero as
    // current.
    const TSelectHeroRsp selected = player.Ask(msg::E_SVR_MSG_ID_SELECT_HERO, {.iRoleID = 1002});
    EXPECT_EQ(selected.iCurHeroID, 1002);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GET_HERO_INFO, {.iRoleID = 1002}).iCurHeroID, 1002);

    // Hero 1003 is bought in the shop, so it is never given.
    AsPlayer([](server::Call& call) { call.State<TBasic>().nLevel = 20; });
    // Neither the cleared room that freed hero 1002 nor a level of 20 makes a difference here.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_UNLOCK_HERO, {.iRoleID = 1003}).iRet,
              E_SVR_RET_ROLE_LOCK);
}

}  // namespace
