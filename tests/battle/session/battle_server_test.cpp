// The server's side of a chapter battle.

#include "config/schema/all_game_cfg.h"
#include "net/protocol/battle.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "net/protocol/task.h"
#include "server/features/bag.h"
#include "server/features/battle.h"
#include "server/features/chapter_layers.h"
#include "server/features/heroes.h"
#include "server/features/profile.h"
#include "server/features/rewards.h"
#include "support/client/fair_rooms.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

class BattleServer : public ServerTest {
protected:
    BattleServer() { PassTutorial(); }
    void PassTutorial() {
        AsPlayer([](server::Call& call) {
            call.State<server::TProfileRecord>().reptFinishedStep.at(0) = 3;
        });
    }
    TStartBattleRsp Start(int chapter = 1) {
        return player.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStageLevel = 0, .iStage = chapter});
    }
    /// A won room is fought off stage first, as its door asks.
    int Round(int room, int result = E_GAME_RESULT_WIN, int chapter = 1) {
        if (result == E_GAME_RESULT_WIN) Fought(room);
        return player
            .Ask(msg::E_SVR_MSG_ID_BATTLE_OVER,
                 {.iStageLevel = room, .eGameResult = result, .iStage = chapter})
            .iRet;
    }
    void Fought(int room) {
        AsPlayer([room](server::Call& call) { FightRoomOffstage(call, room); });
    }
    /// Takes the task of a giver, as the room's event rolled it.
    void TakeTask(int giver) {
        AsPlayer([giver](server::Call& call) {
            server::TBattleRun& run = call.State<server::TBattleRun>();
            run.iEventType = EN_EVENT_TYPE_TASK;
            run.iEventID = giver;
        });
        player.Ask(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION,
                   {.eEventType = EN_EVENT_TYPE_TASK, .iEventId = giver, .iChooseOption = 0});
    }
    /// The count of an award in a settlement's list, 0 when it lists none.
    static int Listed(const TGameOverAwardClearingRsp& settled, int type, int id) {
        for (const TDropItem& award : settled.reptShowAwardList)
            if (award.iType == type && award.iID == id) return award.iCount;
        return 0;
    }
    int Dust() {
        const auto& items = Stored<server::TBagRecords>().reptItem;
        const auto held = std::ranges::find(items, kDust, &TItemInfo::iItemId);
        return held == items.end() ? 0 : held->iItemCount;
    }
    /// The gold that a resumed battle counts as picked up already.
    int CarriedGold() {
        const server::THeroRecords heroes = Stored<server::THeroRecords>();
        const auto hero =
            std::ranges::find(heroes.reptHero, heroes.iCurHeroID, &THeroInfo::iRoleID);
        if (hero == heroes.reptHero.end() || hero->reptItemInfo.empty()) return 0;
        return hero->reptItemInfo.front().iItemCount;
    }
    static constexpr int kDust = 30101;
    /// The profile values pushed since the last call, by sub-type.
    std::vector<std::pair<int, int>> ProfilePushes() {
        std::vector<std::pair<int, int>> values;
        for (const TDataNotify& push : player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE))
            for (const TDataNotifyGroup& group : push.reptDataGroup)
                for (const TDataNotifyItem& item : group.reptDataItem)
                    if (group.eNotifyType == NotifyType_Profile)
                        values.emplace_back(item.iItemID, item.iTotalCnt);
        return values;
    }
};

TEST_F(BattleServer, DoorsOpenOnlyInOrderAndOnlyDuringABattle) {
    EXPECT_EQ(Round(1), E_SVR_RET_NOT_IN_BATTLE);
    EXPECT_EQ(Start().iRet, 0);
    EXPECT_EQ(Round(2), E_SVR_RET_NOT_IN_THIS_STAGE_LEVEL);
    EXPECT_EQ(Round(1, E_GAME_RESULT_WIN, 2), E_SVR_RET_NOT_IN_THIS_STAGE_LEVEL);
    for (const int room : {1, 1, 2, 3}) EXPECT_EQ(Round(room), 0) << room;
    EXPECT_EQ(Stored<server::TBattleRun>().iRoom, 3);
    EXPECT_EQ(Stored<TBasic>().nMaxLayer, 3);
}

TEST_F(BattleServer, ARoomWithAChapterBoxReportsTheBoxAndWhetherItWasClaimed) {
    const auto leave = [&](int room) {
        Fought(room);
        return player.Ask(msg::E_SVR_MSG_ID_BATTLE_OVER,
                          {.iStageLevel = room, .eGameResult = E_GAME_RESULT_WIN, .iStage = 1});
    };
    Start();
    for (int room = 1; room < 5; ++room) EXPECT_EQ(leave(room).iBoxChapterId, 0) << room;
    const TBattleOverRsp boxRoom = leave(5);
    EXPECT_EQ(boxRoom.iBoxChapterId, 101005);
    EXPECT_EQ(boxRoom.eAwardState, EN_AWARD_STATE_FINISH);

    ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_BOX_AWARD, {.iStageLevel = 101005}).iRet, 0);
    EXPECT_EQ(leave(5).eAwardState, EN_AWARD_STATE_AWARD);
}

// Chapter by chapter, as a player climbs them: the best room counts within the best chapter, each
// box room tells its box, and the win opens the next chapter, whose start was refused until then;
// the boxes of the chapter won wait at the next entry and pay their rows' rewards.
TEST_F(BattleServer, WinningEachChapterOpensTheNextAndLeavesItsBoxesToClaim) {
    AsPlayer([](server::Call& call) { call.State<TBasic>().nVit = 100; });
    for (int chapter = 1; chapter <= 8; ++chapter) {
        SCOPED_TRACE(chapter);
        // The eighth is the list's last: its win opens nothing, and leaves it the furthest.
        const bool last = chapter == 8;
        const int row = 100 + chapter;
        int rooms = 0;
        std::vector<QELGameDataConfig::TBox_ChapterBox> boxes;
        AsPlayer([&](server::Call& call) {
            rooms = server::WithLayers(call, chapter, 0, [](const auto& layers) {
                return static_cast<int>(layers.size());
            });
            for (const auto& box : call.Tables().reptBox_ChapterBox)
                if (box.iChapter == row) boxes.push_back(box);
        });
        ASSERT_GT(rooms, 0);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(Stored<TBasic>().nMaxChapter, row);
        EXPECT_EQ(Start(chapter + 1).iRet, E_SVR_RET_STAGE_CHAPTER_ERR);
        ASSERT_EQ(Start(chapter).iRet, 0);
        for (int room = 1; room <= rooms; ++room) {
            Fought(room);
            const TBattleOverRsp left = player.Ask(
                msg::E_SVR_MSG_ID_BATTLE_OVER,
                {.iStageLevel = room, .eGameResult = E_GAME_RESULT_WIN, .iStage = chapter});
            ASSERT_EQ(left.iRet, 0) << room;
            const bool boxRoom =
                std::ranges::count(boxes, room, &QELGameDataConfig::TBox_ChapterBox::iLayer) > 0;
            EXPECT_EQ(left.iBoxChapterId, boxRoom ? 100000 + chapter * 1000 + room : 0) << room;
            if (room < rooms) {
                EXPECT_EQ(Stored<TBasic>().nMaxLayer, room);
            }
        }
        const TGameOverAwardClearingRsp settled =
            player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
        EXPECT_EQ(settled.iNewChapterId, last ? 0 : chapter + 1);
        EXPECT_EQ(Stored<TBasic>().nMaxChapter, last ? row : row + 1);
        EXPECT_EQ(Stored<TBasic>().nMaxLayer, last ? rooms : 0);

        const TEnterGameRsp entered = player.Enter(login);
        for (const auto& box : boxes) {
            const int key = 100000 + chapter * 1000 + box.iLayer;
            EXPECT_EQ(std::ranges::count(entered.reptAvailableBox, key), 1) << key;
            const TBoxAwardRsp claimed =
                player.Ask(msg::E_SVR_MSG_ID_BOX_AWARD, {.iStageLevel = key});
            EXPECT_EQ(claimed.iRet, 0) << key;
            EXPECT_EQ(claimed.reptItemInfo, server::ParseRewards(box.sReward)) << key;
        }
    }
}

TEST_F(BattleServer, AnUnfinishedBattleResumesAfterItsLastClearedRoom) {
    Start();
    Round(1);
    Round(2);
    Peer again(game);
    const TEnterGameRsp entered = again.Enter(again.LogIn());
    EXPECT_EQ(entered.iPlayerState, 1);
    EXPECT_EQ(entered.iStageChapter, 1);
    EXPECT_EQ(entered.iStageLevel, 2);
    const TStartBattleRsp resumed =
        again.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStageLevel = 2, .iStage = 1});
    EXPECT_EQ(resumed.iStageLevel, 2);
    Fought(3);
    EXPECT_EQ(again
                  .Ask(msg::E_SVR_MSG_ID_BATTLE_OVER,
                       {.iStageLevel = 3, .eGameResult = E_GAME_RESULT_WIN, .iStage = 1})
                  .iRet,
              0);
}

TEST_F(BattleServer, MonsterDeathsEchoWhereTheyFell) {
    Start();
    const TMonsterDieEventRsp reply = player.Ask(
        msg::E_SVR_MSG_ID_MONSTER_DIE, {.iIndex = 4, .ichapter = 1, .iLevel = 2, .iMonsterID = 7});
    EXPECT_EQ(reply.iRet, 0);
    EXPECT_EQ(reply.iIndex, 4);
    EXPECT_EQ(reply.ichapter, 1);
    EXPECT_EQ(reply.iLevel, 2);
}

TEST_F(BattleServer, NowAndThenAKillDropsGearThatTheSettlementPays) {
    Start();
    std::vector<TDropItem> dropped;
    for (int index = 0; index < 200; ++index) {
        // Each the first kill of room 1 as it opens, which holds few monsters.
        AsPlayer([](server::Call& call) {
            call.State<server::TBattleRun>().reptRoomKills.clear();
            call.State<server::TBattleRun>().reptRoomKillMonsters.clear();
        });
        const TMonsterDieEventRsp reply =
            player.Ask(msg::E_SVR_MSG_ID_MONSTER_DIE,
                       {.iIndex = index, .ichapter = 1, .iLevel = 1, .iMonsterID = 101101});
        dropped.insert(dropped.end(), reply.reptDropInfo.begin(), reply.reptDropInfo.end());
    }
    // Chapter 1's rooms drop a common piece for 3 kills in 100, and an Appraiser's Lens, which
    // makes one wearable, for 8.
    constexpr int kLens = 30103;
    const auto gear = std::ranges::count(dropped, 3, &TDropItem::iType);
    EXPECT_GT(gear, 0);
    EXPECT_LT(gear, 20);
    EXPECT_GT(dropped.size() - gear, static_cast<size_t>(gear));
    for (const TDropItem& drop : dropped) {
        if (drop.iType == 3) {
            EXPECT_EQ(drop.iID % 1000 / 100, 1) << drop.iID;  // of quality 1
        } else {
            EXPECT_EQ(drop.iID, kLens);
            EXPECT_EQ(drop.iCount, 1);
        }
    }
    EXPECT_EQ(Stored<server::TBattleRun>().reptDrops, dropped);

    Round(1, E_GAME_RESULT_FAIL);
    const TGameOverAwardClearingRsp settled =
        player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
    for (const TDropItem& drop : dropped)
        EXPECT_NE(std::ranges::find(settled.reptShowAwardList, drop),
                  settled.reptShowAwardList.end());
}

TEST_F(BattleServer, ARevivalNeedsADeathAndARevivalLeft) {
    Start();
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BATTLE_REVIVE, {.eType = EN_REVIVE_TYPE_AD}).iRet,
              E_SVR_RET_NOT_IN_BATTLE);
    player.Ask(msg::E_SVR_MSG_ID_HERO_DIE);
    const TQueryReviveStatusRsp before = player.Ask(msg::E_SVR_MSG_ID_QUERY_REVIVE);
    ASSERT_GT(before.iRoundReviveTimes, 0);
    EXPECT_EQ(before.iAdTimes, 1);
    const TBattleReviveRsp revived =
        player.Ask(msg::E_SVR_MSG_ID_BATTLE_REVIVE, {.eType = EN_REVIVE_TYPE_AD});
    EXPECT_EQ(revived.iRet, 0);
    EXPECT_EQ(revived.iReviveCnt, 1);
    EXPECT_EQ(revived.iAdTimes, 0);
    player.Ask(msg::E_SVR_MSG_ID_HERO_DIE);
    EXPECT_NE(player.Ask(msg::E_SVR_MSG_ID_BATTLE_REVIVE, {.eType = EN_REVIVE_TYPE_AD}).iRet, 0);
}

// A reconnect may lose the answer to a revival; the client then asks again.
TEST_F(BattleServer, ARepeatedRevivalIsAnsweredAlikeAndPaidOnce) {
    Start();
    AsPlayer([](server::Call& call) { call.State<TBasic>().nDiamonds = 1000; });
    player.Ask(msg::E_SVR_MSG_ID_HERO_DIE);
    const TBattleReviveRsp first =
        player.Ask(msg::E_SVR_MSG_ID_BATTLE_REVIVE, {.eType = EN_REVIVE_TYPE_DIAMON});
    ASSERT_EQ(first.iRet, 0);
    const uint32_t paid = Stored<TBasic>().nDiamonds;
    EXPECT_LT(paid, 1000u);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BATTLE_REVIVE, {.eType = EN_REVIVE_TYPE_DIAMON}), first);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, paid);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_QUERY_REVIVE).iReviveCnt, 1);
}

TEST_F(BattleServer, RandomEventsAreAlwaysAnswered) {
    Start();
    for (const int type : {-1, 1, 2, 3, 4}) {
        EXPECT_EQ(player
                      .Ask(msg::E_SVR_MSG_ID_REQUEST_RANDOM_EVENT,
                           {.iRoomId = 101002, .eEventType = type})
                      .iRet,
                  0)
            << type;
        EXPECT_EQ(player
                      .Ask(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION,
                           {.iRoomId = 101002, .eEventType = type, .iChooseOption = 0})
                      .iRet,
                  0)
            << type;
    }
}

TEST_F(BattleServer, AFallenHeroLeavesOneBodyThatPaysOnce) {
    Start();
    Round(1);
    const TBattleOverRsp fell =
        player.Ask(msg::E_SVR_MSG_ID_BATTLE_OVER,
                   {.iStageLevel = 2, .eGameResult = E_GAME_RESULT_FAIL, .iStage = 1});
    ASSERT_TRUE(fell.stBodyInfo);
    EXPECT_EQ(fell.stBodyInfo->iChapter, 101);
    EXPECT_EQ(fell.stBodyInfo->iDeathPos, 2);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GET_BODY_LIST).reptBodyInfo.size(), 1u);
    player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);

    // The next battle of the chapter finds the pack of chapter 1, 50 gold and 3 glimmer dust,
    // wherever the hero fell. Its window and the battle's counter have them with the battle's
    // own, so the settlement pays them with the rest, on a doubled day twice over.
    Start();
    const uint32_t gold = Stored<TBasic>().nCoins;
    const int dust = Dust();
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_TOUCH_BODY, {.iStageLevel = 101001}).iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nCoins, gold);
    EXPECT_EQ(CarriedGold(), 50) << "a resumed battle counts the pack as picked up";
    // The answer lost, the pickup is asked for again: it is told alike and pays nothing more.
    const TTouchBodyRsp again = player.Ask(msg::E_SVR_MSG_ID_TOUCH_BODY, {.iStageLevel = 101001});
    EXPECT_EQ(again.iRet, 0);
    EXPECT_EQ(again.stBodyInfo, fell.stBodyInfo);
    EXPECT_EQ(CarriedGold(), 50);
    EXPECT_TRUE(player.Ask(msg::E_SVR_MSG_ID_GET_BODY_LIST).reptBodyInfo.empty());
    Start();  // the game killed and the battle taken up again
    Round(1);
    EXPECT_EQ(CarriedGold(), 50);
    Round(2, E_GAME_RESULT_FAIL);
    const TGameOverAwardClearingRsp settled =
        player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
    ASSERT_TRUE(settled.bMultReward);
    EXPECT_EQ(Listed(settled, 1, 1), 20 + 12 + 50) << "the chapter, room 1 again, the pack";
    EXPECT_EQ(Listed(settled, 2, kDust), 3);
    EXPECT_EQ(Stored<TBasic>().nCoins, gold + 2 * (20 + 12 + 50));
    EXPECT_EQ(Dust(), dust + 2 * 3);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING), settled);
    EXPECT_EQ(Stored<TBasic>().nCoins, gold + 2 * (20 + 12 + 50));
    EXPECT_EQ(Dust(), dust + 2 * 3);

    // The next battle finds the body of this one's fall, and once that is gone, nothing.
    Start();
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_TOUCH_BODY, {.iStageLevel = 101001}).iRet, 0);
    Round(1);
    Round(2, E_GAME_RESULT_WIN);
    player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
    Start();
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_TOUCH_BODY, {.iStageLevel = 101001}).iRet,
              E_SVR_RET_NOT_BODY_IN_CUSTOM);
}

// The tutorial's rooms are its own: a hero that falls there, before the tutorial is done, leaves
// no body in chapter 1. Once it is done, the battle's rooms are the chapter's.
TEST_F(BattleServer, AHeroFallenInTheTutorialLeavesNoBody) {
    for (const bool done : {false, true}) {
        AsPlayer([](server::Call& call) {
            call.State<server::TProfileRecord>().reptFinishedStep.at(0) = 0;
        });
        Start();
        if (done) player.Ask(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP, {.iStep = 3, .iNewBieType = 0});
        const TBattleOverRsp fell =
            player.Ask(msg::E_SVR_MSG_ID_BATTLE_OVER,
                       {.iStageLevel = 1, .eGameResult = E_GAME_RESULT_FAIL, .iStage = 1});
        EXPECT_EQ(fell.stBodyInfo.has_value(), done);
        EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GET_BODY_LIST).reptBodyInfo.size(), done ? 1u : 0u);
        player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
    }
}

// A battle taken up again in a new game reads the best room from the profile, as the best when
// the battle began: the rooms that it cleared past that count at their first-clear rate, as paid.
TEST_F(BattleServer, TheProfileTellsABattleUnderWayTheBestRoomAtItsStart) {
    const auto best = [&] {
        const TQueryUserInfoRsp profile = player.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO);
        return profile.stNormalGameData ? profile.stNormalGameData->iBestStageLevel : -1;
    };
    AsPlayer([](server::Call& call) { call.State<TBasic>().nMaxLayer = 1; });
    Start();
    Round(1);
    Round(2);
    EXPECT_EQ(Stored<TBasic>().nMaxLayer, 2);
    EXPECT_EQ(best(), 1);
    Round(3, E_GAME_RESULT_FAIL);
    player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
    EXPECT_EQ(best(), 2);
}

// A task giver does not come again once its task is taken, so a resumed battle counts its gift as
// picked up, as it does the coins of the rooms cleared.
TEST_F(BattleServer, AResumedBattleCountsTheTaskGiversGiftAsPickedUp) {
    Start();
    player.Ask(msg::E_SVR_MSG_ID_MONSTER_DIE,
               {.iIndex = 0, .ichapter = 1, .iLevel = 1, .iMonsterID = 101101});
    Round(1);
    TakeTask(301);
    Start();  // the game killed before the next door, and the battle taken up again
    EXPECT_EQ(CarriedGold(), 3 + 30);
    Round(2);
    EXPECT_EQ(CarriedGold(), 3 + 30);
}

// A pack collected in the first room is not lost when the game is closed there and another
// chapter is started: that start pays the run, once.
TEST_F(BattleServer, APackCollectedBeforeAnyDoorIsPaidByTheNextStart) {
    AsPlayer([](server::Call& call) {
        call.State<TBasic>().nMaxChapter = 102;
        call.State<server::TBattleBodies>().reptBody = {
            {.iChapter = 101,
             .iHeroID = call.State<server::THeroRecords>().iCurHeroID,
             .iLevel = 1,
             .iDeathCnt = 1,
             .iDeathPos = 1}};
    });
    Start(1);
    ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_TOUCH_BODY, {.iStageLevel = 101001}).iRet, 0);
    const uint32_t gold = Stored<TBasic>().nCoins;
    const int dust = Dust();
    ASSERT_EQ(Start(2).iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nCoins, gold + 2 * (20 + 50)) << "the chapter's own and the pack";
    EXPECT_EQ(Dust(), dust + 2 * 3);
    Start(2);
    EXPECT_EQ(Stored<TBasic>().nCoins, gold + 2 * (20 + 50));
}

// The settlement pays the gold that the battle showed: the chapter's own, each room cleared, past
// the account's best room at its first-clear rate, the coins of the kills as their monsters' rows
// give them, each kill of a room once, and a task giver's gift once. The coins of a room are picked
// up when its door opens, so those of the room where the hero fell for good are not paid. A
// resumed battle is told the coins of the rooms cleared.
TEST_F(BattleServer, TheSettlementPaysTheChapterTheRoomsAndTheCoinsOfTheKills) {
    constexpr int kSmall = 101101;  // 3 coins
    constexpr int kRoom2 = 101104;  // 3 coins
    constexpr int kBoss = 101401;   // 40 coins, in room 5
    const auto kill = [&](int room, int index, int monster) {
        player.Ask(msg::E_SVR_MSG_ID_MONSTER_DIE,
                   {.iIndex = index, .ichapter = 1, .iLevel = room, .iMonsterID = monster});
    };
    // 20 for chapter 1, 12 for room 1 or 24 the first time, 3 + 3 for the kills of room 1, 30 from
    // the shepherd who gives a task, and 3 for the monster killed in room 2, where the hero falls.
    // The first time is past the account's best room, in whichever chapter that room is, as the
    // battle's counter has it: also when an older chapter is played.
    struct Case {
        int bestChapter, best, gold;
    };
    for (const auto& [bestChapter, best, gold] :
         std::vector<Case>{{101, 1, 71}, {101, 0, 83}, {102, 1, 71}, {102, 0, 83}}) {
        AsPlayer([bestChapter, best](server::Call& call) {
            call.State<TBasic>().nMaxChapter = bestChapter;
            call.State<TBasic>().nMaxLayer = best;
        });
        Start();
        kill(1, 0, kSmall);
        kill(1, 1, kSmall);
        kill(1, 1, kSmall);  // told twice
        kill(1, 2, 555);     // of no row
        kill(4, 3, kBoss);   // of a room not being played
        Round(1);
        const server::THeroRecords heroes = Stored<server::THeroRecords>();
        const auto hero =
            std::ranges::find(heroes.reptHero, heroes.iCurHeroID, &THeroInfo::iRoleID);
        ASSERT_NE(hero, heroes.reptHero.end());
        EXPECT_EQ(hero->reptItemInfo,
                  (std::vector<TItemInfo>{{.iItemId = 1, .iItemCount = 6, .iItemType = 1}}));
        kill(2, 0, kRoom2);
        kill(2, 1, kBoss);  // of a monster that room 2 does not hold
        for (int asked = 0; asked < 2; ++asked) TakeTask(301);
        Round(3, E_GAME_RESULT_FAIL);
        const TGameOverAwardClearingRsp settled =
            player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
        const auto paid = std::ranges::find(settled.reptShowAwardList, 1, &TDropItem::iID);
        ASSERT_NE(paid, settled.reptShowAwardList.end());
        EXPECT_EQ(paid->iCount, gold) << bestChapter << " " << best;
    }
}

// The room that the run ends in, by a fall for good or by leaving it, pays every kill told of
// there, once each, as any room cleared does: never less than the battle's counter showed.
TEST_F(BattleServer, TheRoomTheRunEndsInPaysItsKillsCoins) {
    constexpr int kSmall = 101102;  // 3 coins, on the map of room 2 that places the next
    constexpr int kRoom2 = 101104;  // 3 coins
    for (const bool fell : {true, false}) {
        AsPlayer([](server::Call& call) {
            call.State<server::TBattleRun>() = {};
            call.State<TBasic>().nMaxChapter = 101;
            call.State<TBasic>().nMaxLayer = 1;
        });
        Start();
        Round(1);
        for (const auto& [index, monster] :
             std::vector<std::pair<int, int>>{{0, kSmall}, {1, kRoom2}, {1, kRoom2}, {2, 555}})
            player.Ask(msg::E_SVR_MSG_ID_MONSTER_DIE,
                       {.iIndex = index, .ichapter = 1, .iLevel = 2, .iMonsterID = monster});
        if (fell) {
            player.Ask(msg::E_SVR_MSG_ID_HERO_DIE);
            Round(2, E_GAME_RESULT_FAIL);
        }
        // 20 for chapter 1 and 12 for room 1, then 3 + 3 from room 2.
        EXPECT_EQ(Listed(player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING), 1, 1),
                  20 + 12 + 3 + 3)
            << fell;
    }
}

// A hero that falls and rises again still clears the room, and then picks up its coins.
TEST_F(BattleServer, ARoomWhereTheHeroRoseAgainPaysItsCoinsOnceCleared) {
    constexpr int kSmall = 101101;  // 3 coins
    Start();
    player.Ask(msg::E_SVR_MSG_ID_MONSTER_DIE,
               {.iIndex = 0, .ichapter = 1, .iLevel = 1, .iMonsterID = kSmall});
    player.Ask(msg::E_SVR_MSG_ID_HERO_DIE);
    ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_BATTLE_REVIVE, {.eType = EN_REVIVE_TYPE_AD}).iRet, 0);
    Round(1);
    Round(2, E_GAME_RESULT_FAIL);
    EXPECT_EQ(Listed(player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING), 1, 1), 20 + 24 + 3);
}

// The chapter ends on its last room's last kill, and the coins of that room are counted to the
// hero where they lie: the settlement pays them as those of any room cleared. The last room is a
// boss room, whose closing scene lets the coins of the last kill fall once more.
TEST_F(BattleServer, TheLastRoomsCoinsArePaidAsTheChapterEnds) {
    constexpr int kPiece = 101304;  // 2 coins, in room 19 and split from the last boss in room 20
    const auto play = [&](int killedIn) {
        AsPlayer([](server::Call& call) {
            call.State<server::TBattleRun>() = {};
            call.State<TBasic>().nMaxChapter = 102;
            call.State<TBasic>().nMaxLayer = 0;
        });
        Start();
        for (int room = 1; room <= 20; ++room) {
            if (room == killedIn)
                player.Ask(msg::E_SVR_MSG_ID_MONSTER_DIE,
                           {.iIndex = 0, .ichapter = 1, .iLevel = room, .iMonsterID = kPiece});
            Round(room);
        }
        return Listed(player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING), 1, 1);
    };
    const int none = play(0);
    EXPECT_EQ(play(19), none + 2);
    EXPECT_EQ(play(20), none + 2 + 2);
}

// A boss room's closing scene lets the coins of the boss that fell last fall once more: the
// battle's counter has them twice, and so does the pay; a room without a boss has no scene.
// In a boss room every monster is a boss, so a piece split from the boss that falls after it is
// the one shown, even though its row is of a common kind.
TEST_F(BattleServer, ABossRoomClearedPaysItsLastBossCoinsTwice) {
    constexpr int kSmall = 101101;  // 3 coins, in room 1
    constexpr int kOther = 101102;  // 3 coins, in room 1
    constexpr int kBoss = 101404;   // 40 coins, in room 20
    constexpr int kPiece = 101302;  // 2 coins, split from it
    struct Case {
        int room;
        const char* map;
        int first, last;
        int coins;
    };
    for (const auto& [room, map, first, last, coins] :
         std::vector<Case>{{20, "Level_B_1_101404", kPiece, kBoss, 2 + 40 + 40},
                           {20, "Level_B_1_101404", kBoss, kPiece, 40 + 2 + 2},
                           {1, "Level_M_1_0101", kOther, kSmall, 3 + 3}}) {
        AsPlayer([](server::Call& call) {
            call.State<server::TBattleRun>() = {};
            call.State<TBasic>().nMaxChapter = 102;
        });
        Start();
        AsPlayer([room](server::Call& call) { call.State<server::TBattleRun>().iRoom = room - 1; });
        for (const auto& [index, monster] : std::vector<std::pair<int, int>>{{0, first}, {1, last}})
            player.Ask(msg::E_SVR_MSG_ID_MONSTER_DIE,
                       {.iIndex = index, .ichapter = 1, .iLevel = room, .iMonsterID = monster});
        // The room is left by its door; leaving it again counts nothing more.
        Fought(room);
        for (int told = 0; told < 2; ++told)
            player.Ask(msg::E_SVR_MSG_ID_BATTLE_OVER, {.iStageLevel = room,
                                                       .eGameResult = E_GAME_RESULT_WIN,
                                                       .iStage = 1,
                                                       .sRoomId = map});
        EXPECT_EQ(Stored<server::TBattleRun>().iKillGold, coins) << map << " " << last;
    }
}

TEST_F(BattleServer, RepeatedSettlementsAwardOnceAndAnswerAlike) {
    Start();
    for (int room = 1; room <= 5; ++room) Round(room);
    Round(6, E_GAME_RESULT_FAIL);
    ProfilePushes();
    const uint32_t gold = Stored<TBasic>().nCoins;
    const int level = Stored<TBasic>().nLevel;

    const TGameOverAwardClearingRsp first = player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
    EXPECT_EQ(first.iRet, 0);
    ASSERT_FALSE(first.reptShowAwardList.empty());
    const uint32_t paid = Stored<TBasic>().nCoins;
    EXPECT_GT(paid, gold);
    const auto pushes = ProfilePushes();
    EXPECT_NE(std::ranges::find(pushes, std::pair{int{NotifySubType_Coin}, int(paid)}),
              pushes.end());
    if (Stored<TBasic>().nLevel > level) {
        EXPECT_NE(
            std::ranges::find(pushes, std::pair{int{NotifySubType_Lvl}, Stored<TBasic>().nLevel}),
            pushes.end());
    }

    for (int again = 0; again < 2; ++again) {
        const TGameOverAwardClearingRsp repeat =
            player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
        EXPECT_EQ(repeat, first);
    }
    EXPECT_EQ(Stored<TBasic>().nCoins, paid);
    EXPECT_TRUE(ProfilePushes().empty());
    EXPECT_EQ(Stored<server::TBattleRun>().iState, 0);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO).iClearAwardState, 0);
}

// The day's first three settlements pay their gold twice over and say so, listing the gold once;
// the entry tells how many are used, and a new day starts again at none.
TEST_F(BattleServer, TheDaysFirstSettlementsPayTwiceOver) {
    for (int settlement = 1; settlement <= 4; ++settlement) {
        Start();
        for (int room = 1; room <= 3; ++room) Round(room);
        Round(4, E_GAME_RESULT_FAIL);
        const uint32_t before = Stored<TBasic>().nCoins;
        const TGameOverAwardClearingRsp settled =
            player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
        const auto gold = std::ranges::find(settled.reptShowAwardList, 1, &TDropItem::iID);
        ASSERT_NE(gold, settled.reptShowAwardList.end());
        const bool multiplied = settlement <= 3;
        EXPECT_EQ(settled.bMultReward, multiplied) << settlement;
        EXPECT_EQ(settled.iMultRewardCnt, std::min(settlement, 3));
        EXPECT_EQ(Stored<TBasic>().nCoins - before, uint32_t(gold->iCount * (multiplied ? 2 : 1)))
            << settlement;
    }
    Peer again(game);
    EXPECT_EQ(again.Enter(again.LogIn()).iMultRewardCnt, 3);
    clock->Advance(86400);
    Peer tomorrow(game);
    EXPECT_EQ(tomorrow.Enter(tomorrow.LogIn()).iMultRewardCnt, 0);
}

TEST_F(BattleServer, TheProfileTellsOfABattleStillToSettle) {
    Start();
    Round(1);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO).iClearAwardState, 0);
    Round(2, E_GAME_RESULT_FAIL);
    const TQueryUserInfoRsp profile = player.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO);
    EXPECT_EQ(profile.iClearAwardState, 1);
    EXPECT_EQ(profile.iPlayerState, 3);
    ASSERT_TRUE(profile.stNormalGameData);
    EXPECT_EQ(profile.stNormalGameData->iStageLevel, 1);
}

// A won chapter whose settlement never came, the game closed after the last room, is told at the
// next entry as passed, which the login does not settle; the next battle's start pays it as its own
// settlement would have, once.
TEST_F(BattleServer, AWonRunLeftUnsettledIsPaidOnceByTheNextStart) {
    const auto winChapterOne = [&](Peer& peer) {
        // From level 1 each time, so that both settlements climb the same levels and are paid
        // the same rows.
        AsPlayer([](server::Call& call) {
            call.State<TBasic>().nMaxChapter = 101;
            call.State<TBasic>().nMaxLayer = 0;
            call.State<TBasic>().nLevel = 1;
            call.State<TBasic>().nExperince = 0;
        });
        peer.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStageLevel = 0, .iStage = 1});
        for (int room = 1; room < 100 && Stored<server::TBattleRun>().iState != 4; ++room) {
            Fought(room);
            peer.Ask(msg::E_SVR_MSG_ID_BATTLE_OVER,
                     {.iStageLevel = room, .eGameResult = E_GAME_RESULT_WIN, .iStage = 1});
        }
        ASSERT_EQ(Stored<server::TBattleRun>().iState, 4);
    };
    winChapterOne(player);
    uint32_t before = Stored<TBasic>().nCoins;
    ASSERT_TRUE(player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING).bFirstClearAward);
    const uint32_t settledGold = Stored<TBasic>().nCoins - before;
    ASSERT_GT(settledGold, 0u);

    winChapterOne(player);
    Peer again(game);
    EXPECT_EQ(again.Enter(again.LogIn()).iPlayerState, 4);
    const TQueryUserInfoRsp profile = again.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO);
    EXPECT_EQ(profile.iPlayerState, 4);
    EXPECT_EQ(profile.iClearAwardState, 1);

    before = Stored<TBasic>().nCoins;
    const int experience = static_cast<int>(Stored<TBasic>().nExperince);
    const int level = Stored<TBasic>().nLevel;
    ASSERT_EQ(again.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStageLevel = 0, .iStage = 2}).iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nCoins, before + settledGold);
    EXPECT_TRUE(Stored<TBasic>().nLevel > level ||
                static_cast<int>(Stored<TBasic>().nExperince) > experience);
    EXPECT_EQ(Stored<server::TBattleRun>().iState, 1);
    EXPECT_EQ(Stored<server::TBattleRun>().iChapter, 2);
    EXPECT_EQ(again.Ask(msg::E_SVR_MSG_ID_QUERY_USER_INFO).iClearAwardState, 0);
    // Resuming the new run, or starting it again, pays nothing more.
    again.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStageLevel = 0, .iStage = 2});
    again.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStageLevel = 0, .iStage = 1});
    EXPECT_EQ(Stored<TBasic>().nCoins, before + settledGold);
}

// A run still under way that has cleared rooms, when another chapter starts, is paid for them
// before the new run replaces it, once.
TEST_F(BattleServer, ARunOfAnotherChapterStillUnderWayIsPaidOnceByTheNextStart) {
    AsPlayer([](server::Call& call) { call.State<TBasic>().nMaxChapter = 102; });
    Start(1);
    Round(1);
    Round(2);
    const uint32_t gold = Stored<TBasic>().nCoins;
    const uint32_t experience = Stored<TBasic>().nExperince;
    const int level = Stored<TBasic>().nLevel;
    ASSERT_EQ(Start(2).iRet, 0);
    const uint32_t paid = Stored<TBasic>().nCoins;
    EXPECT_GT(paid, gold);
    EXPECT_TRUE(Stored<TBasic>().nLevel > level || Stored<TBasic>().nExperince > experience);
    EXPECT_EQ(Stored<server::TBattleRun>().iChapter, 2);
    EXPECT_EQ(Stored<server::TBattleRun>().iState, 1);
    EXPECT_FALSE(Stored<server::TBattleRun>().bSettled);
    // The same start again is the run under way, and pays nothing more.
    ASSERT_EQ(Start(2).iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nCoins, paid);
}

// A new player's first battle opens with the tutorial, and its counter shows no gold of the
// chapter or its rooms while the tutorial is to play. A battle that ends so pays none of it,
// though its result tells of chapter 1's room 1, and its experience is paid; the hero that falls
// for good tells the guide that it is done only after the battle's end. Once the guide is done
// in the battle, the counter shows them, and the settlement pays them.
TEST_F(BattleServer, TheTutorialsBattlePaysTheChapterGoldOnlyOnceTheTutorialIsDone) {
    const auto guideDone = [&] {
        player.Ask(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP, {.iStep = 3, .iNewBieType = 0});
    };
    for (const bool doneInBattle : {false, true}) {
        AsPlayer([](server::Call& call) {
            call.State<server::TProfileRecord>().reptFinishedStep.at(0) = 0;
            call.State<TBasic>().nMaxLayer = 0;
        });
        Start();
        Round(1);
        if (doneInBattle) guideDone();
        Round(2, E_GAME_RESULT_FAIL);
        guideDone();
        const uint32_t gold = Stored<TBasic>().nCoins;
        const TGameOverAwardClearingRsp settled =
            player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
        const int chapterGold = doneInBattle ? 20 + 24 : 0;
        EXPECT_EQ(Listed(settled, 1, 1), chapterGold) << doneInBattle;
        EXPECT_GT(Listed(settled, 1, 5), 0) << "its experience";
        EXPECT_EQ(Stored<TBasic>().nCoins, gold + 2 * chapterGold);
    }
    Start();
    Round(1);
    Round(2, E_GAME_RESULT_FAIL);
    EXPECT_EQ(Listed(player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING), 1, 1), 20 + 12);
}

TEST_F(BattleServer, EnoughExperienceRaisesThePlayerLevelAheadOfTheReply) {
    AsPlayer([](server::Call& call) {
        TBasic& basic = call.State<TBasic>();
        basic.nLevel = 1;
        basic.nExperince = 99;
    });
    Start();
    for (int room = 1; room <= 20; ++room) Round(room);
    ProfilePushes();
    player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
    EXPECT_GT(Stored<TBasic>().nLevel, 1);
    const auto pushes = ProfilePushes();
    EXPECT_NE(std::ranges::find(pushes, std::pair{int{NotifySubType_Lvl}, Stored<TBasic>().nLevel}),
              pushes.end());
}

TEST_F(BattleServer, ATakenTaskCountsTheKillsAndIsClaimedOnceWhenDone) {
    constexpr int kGiver = 301, kTask = 401, kKills = 15;
    const auto tasks = [&] {
        return player.Ask(msg::E_SVR_MSG_ID_GET_TASK_INFO, {.iTaskType = E_TASK_TYPE_EVENT})
            .vecChangedTaskData;
    };
    int killed = 0;
    // Each as if in room 1 again, which holds fewer monsters than the task asks for.
    const auto kill = [&] {
        AsPlayer([](server::Call& call) {
            call.State<server::TBattleRun>().reptRoomKills.clear();
            call.State<server::TBattleRun>().reptRoomKillMonsters.clear();
        });
        player.Ask(msg::E_SVR_MSG_ID_MONSTER_DIE,
                   {.iIndex = killed++, .ichapter = 1, .iLevel = 1, .iMonsterID = 101101});
    };
    const auto claim = [&] {
        return player
            .Ask(msg::E_SVR_MSG_ID_FINISH_TASK, {.iTaskID = kTask, .iTaskType = E_TASK_TYPE_EVENT})
            .iRet;
    };
    Start();
    kill();
    EXPECT_TRUE(tasks().empty()) << "no task before the giver is met";
    TakeTask(kGiver);
    player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    ASSERT_EQ(tasks().size(), 1u);
    EXPECT_EQ(tasks()[0].iTaskState, E_TASK_STATE_PROGRESS);
    EXPECT_EQ(claim(), E_SVR_RET_TASK_NOT_FINISH);

    std::vector<int> pushed;
    for (int count = 0; count < kKills + 2; ++count) {
        kill();
        for (const TDataNotify& push : player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE))
            for (const TDataNotifyGroup& group : push.reptDataGroup)
                for (const TTaskNotify& notice : group.reptTaskNotify)
                    for (const TTaskCommonData& task : notice.reptTaskData)
                        // The kills count toward the achievements too, which are pushed beside.
                        if (notice.iTaskType == E_TASK_TYPE_EVENT)
                            pushed.push_back(task.reptDesireData.at(0).iTimes);
    }
    // Once done it counts no more.
    ASSERT_EQ(pushed.size(), size_t{kKills});
    EXPECT_EQ(pushed.front(), 1);
    EXPECT_EQ(pushed.back(), kKills);
    EXPECT_EQ(tasks()[0].iTaskState, E_TASK_STATE_FINISHED);

    // Its award, 100 gold, is on the battle's counter when its window opens ahead of the
    // settlement's, which lists it with the battle's gold and pays it with that, once.
    const uint32_t gold = Stored<TBasic>().nCoins;
    Round(1, E_GAME_RESULT_FAIL);
    EXPECT_EQ(claim(), 0);
    EXPECT_EQ(Stored<TBasic>().nCoins, gold);
    EXPECT_EQ(claim(), E_SVR_RET_TASK_ALREAD_GET_AWARD);
    const TGameOverAwardClearingRsp settled =
        player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
    ASSERT_TRUE(settled.bMultReward);
    const int paid = 20 + 30 + 100 + killed * 3;
    EXPECT_EQ(Listed(settled, 1, 1), paid)
        << "the chapter, the giver's gift, the award and the kills' coins";
    EXPECT_EQ(Stored<TBasic>().nCoins, gold + 2 * paid);
    EXPECT_EQ(claim(), E_SVR_RET_TASK_ALREAD_GET_AWARD);
    EXPECT_EQ(Stored<TBasic>().nCoins, gold + 2 * paid);
    Start();
    EXPECT_TRUE(tasks().empty()) << "a new battle starts without the last one's task";
}

class BattleVitality : public BattleServer {
protected:
    void SetVitality(int vitality) {
        AsPlayer([&](server::Call& call) { call.State<TBasic>().nVit = vitality; });
    }
    /// Ends the battle under way, so that the next start is a new one.
    void Lose() { ASSERT_EQ(Round(1, E_GAME_RESULT_FAIL), 0); }
};

TEST_F(BattleVitality, ANewBattleCostsFiveOnceAndStartsTheRefill) {
    ProfilePushes();
    ASSERT_EQ(Start().iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nVit, 15);
    const int64_t refill = clock->UnixSeconds() + 600;
    EXPECT_EQ(Stored<TBasic>().nResumeVitTime, refill);
    const std::vector<std::pair<int, int>> pushed = ProfilePushes();
    EXPECT_NE(std::ranges::find(pushed, std::pair{int{NotifySubType_Vit}, 15}), pushed.end());
    EXPECT_NE(std::ranges::find(
                  pushed, std::pair{int{NotifySubType_Vit_Resume_TIME}, static_cast<int>(refill)}),
              pushed.end());

    // The same start again, as when its reply was lost, and a room later: no further cost.
    ASSERT_EQ(Start().iRet, 0);
    ASSERT_EQ(Round(1), 0);
    ASSERT_EQ(Start().iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nVit, 15);
    for (const auto& [value, total] : ProfilePushes()) EXPECT_NE(value, NotifySubType_Vit);

    Lose();
    ASSERT_EQ(Start().iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nVit, 10);
}

TEST_F(BattleVitality, TooLittleIsRefusedAndChangesNothing) {
    ASSERT_EQ(Start().iRet, 0);
    Lose();
    SetVitality(4);
    const server::TBattleRun before = Stored<server::TBattleRun>();
    ProfilePushes();
    EXPECT_EQ(Start().iRet, E_SVR_RET_BASIC_DEC_OVER_HOLD_CNT);
    EXPECT_EQ(Stored<TBasic>().nVit, 4);
    EXPECT_EQ(Stored<server::TBattleRun>().iState, before.iState);
    EXPECT_TRUE(ProfilePushes().empty());
}

TEST_F(BattleVitality, WhatTimeGaveBackCountsTowardTheCost) {
    SetVitality(3);
    AsPlayer([&](server::Call& call) {
        call.State<TBasic>().nResumeVitTime = static_cast<int>(clock->UnixSeconds() + 600);
    });
    EXPECT_EQ(Start().iRet, E_SVR_RET_BASIC_DEC_OVER_HOLD_CNT);
    clock->Advance(1200 + 599);  // two points back, the third nearly
    ProfilePushes();
    ASSERT_EQ(Start().iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nVit, 0);
    const int next = static_cast<int>(clock->UnixSeconds() + 1);
    EXPECT_EQ(Stored<TBasic>().nResumeVitTime, next);
    // The lobby counts down to the last time it was told, which has passed.
    const std::vector<std::pair<int, int>> pushed = ProfilePushes();
    EXPECT_NE(std::ranges::find(pushed, std::pair{int{NotifySubType_Vit_Resume_TIME}, next}),
              pushed.end());
}

}  // namespace
