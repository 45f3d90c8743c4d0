// The camp's production and collection as the server counts them: from its own tables and clock,
// whatever the client asks.

#include <map>

#include "net/protocol/battle.h"
#include "net/protocol/player.h"
#include "net/protocol/protobuf_msg_id.h"
#include "net/protocol/soldier.h"
#include "server/features/battle.h"
#include "server/features/soldiers.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr int kGold = 1;
constexpr int kGem = 2;

class SoldierCamp : public ServerTest {
protected:
    void Catch(std::initializer_list<int> ids) {
        AsPlayer([ids](server::Call& call) {
            for (const int id : ids)
                call.State<server::TSoldierRecords>().reptSoldier.push_back(
                    {.iID = id, .lCatchTM = call.Now()});
        });
    }
    int Count(const std::vector<TItemInfo>& items, int id) {
        for (const TItemInfo& item : items)
            if (item.iItemId == id) return item.iItemCount;
        return 0;
    }
    int64_t Coins() { return Stored<TBasic>().nCoins; }
};

// One soldier makes 35 gold an hour (the production row of one caught); eight hours are kept
// without the medal privilege, twelve with it, and the privilege adds a fifth.
TEST_F(SoldierCamp, ProductionGrowsWithTheClockUpToItsCap) {
    Catch({101401});
    const struct {
        int hours;
        bool privileged;
        int gold;
    } cases[] = {
        {0, false, 0}, {1, false, 35},  {8, false, 280}, {20, false, 280},
        {1, true, 42}, {12, true, 504}, {20, true, 504},
    };
    for (const auto& [hours, privileged, gold] : cases) {
        AsPlayer([privileged](server::Call& call) {
            call.State<TBasic>().bHasMedalPrivilege = privileged;
            call.State<server::TSoldierRecords>().lLastDrawAwardTM = call.Now();
        });
        clock->Advance(hours * 3600);
        const auto reply = player.Ask(msg::E_SVR_MSG_ID_QUERY_OFFLINE_AWARD);
        EXPECT_EQ(Count(reply.reptItemInfo, kGold), gold) << hours << " " << privileged;
    }
}

TEST_F(SoldierCamp, AClaimPaysOnceAndTheNextWaitsItsTime) {
    Catch({101401});
    clock->Advance(3600);
    const int64_t before = Coins();
    const auto claimed = player.Ask(msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD, {.iDrawType = 1});
    ASSERT_EQ(claimed.iRet, 0);
    EXPECT_EQ(Count(claimed.reptItemInfo, kGold), 35);
    EXPECT_EQ(Coins(), before + 35);
    EXPECT_GT(claimed.lNextDrawAwardTM, claimed.lLastDrawAwardTM);

    const auto again = player.Ask(msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD, {.iDrawType = 1});
    EXPECT_EQ(again.iRet, E_SVR_RET_SLAVE_SOLDIER_DRAW_TIME_ERROR);
    EXPECT_EQ(Coins(), before + 35);
    // Nor does a query count the claimed hour again.
    EXPECT_TRUE(player.Ask(msg::E_SVR_MSG_ID_QUERY_OFFLINE_AWARD).reptItemInfo.empty());
}

// The first step asks one soldier and gives 100 gold and 5 gems, once.
TEST_F(SoldierCamp, ACollectionStepPaysItsOwnRowOnce) {
    const auto claim = [&] {
        return player.Ask(msg::E_SVR_MSG_ID_DRAW_COLLECT_AWARD, {.iProgress = 1});
    };
    EXPECT_EQ(claim().iRet, E_SVR_RET_SLAVE_SOLDIER_COLLECT_NOT_FINISH);
    Catch({101401});
    const auto paid = claim();
    ASSERT_EQ(paid.iRet, 0);
    EXPECT_EQ(Count(paid.reptItemInfo, kGold), 100);
    EXPECT_EQ(Count(paid.reptItemInfo, kGem), 5);
    EXPECT_EQ(claim().iRet, E_SVR_RET_SLAVE_SOLDIER_COLLECT_ALREADY_RECEIVE);
}

// Every chapter's atlas lists its bosses, the big one first, and opens once all are caught.
TEST_F(SoldierCamp, AnAtlasOpensOnceItsWholeChapterIsCaught) {
    const auto atlas = [&] {
        for (const auto& info :
             player.Ask(msg::E_SVR_MSG_ID_QUERY_ATLAS_PROGRESS).reptSoldierAtlasInfo)
            if (info.iChapter == 103) return info;
        return TSoldierAtlasInfo{};
    };
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_QUERY_ATLAS_PROGRESS).reptSoldierAtlasInfo.size(), 8u);
    Catch({103401, 103402, 103403});
    EXPECT_EQ(atlas().iSoldierCnt, 3);
    EXPECT_EQ(atlas().iTotalCnt, 4);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, {.iChapter = 103}).iRet,
              E_SVR_RET_SLAVE_ATLAS_NOT_FINISH);
    Catch({103404});
    const auto opened = player.Ask(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, {.iChapter = 103});
    ASSERT_EQ(opened.iRet, 0);
    EXPECT_FALSE(opened.reptProperties.empty());
    EXPECT_TRUE(atlas().bActive);
}

// The big boss of chapter 1's room 5, felled within its time, is caught unless the dice say no,
// which the reply tells by its own code; only a catch is kept. One felled too late is not caught,
// nor one that was never felled.
TEST_F(SoldierCamp, ABossFelledInTimeIsCaughtUnlessTheDiceSayNo) {
    const auto tryCatch = [&](int seconds) {
        AsPlayer([](server::Call& call) {
            call.State<server::TSoldierRecords>().reptSoldier = {};
            // Felled 10 s into the room, whatever the client says.
            call.State<server::TBattleRun>() = {.iState = 1,
                                                .iChapter = 1,
                                                .iRoom = 4,
                                                .reptRoomKillMonsters = {101401},
                                                .lRoomStart = call.Now(),
                                                .reptRoomKillSeconds = {10},
                                                .lRoomFirstStart = call.Now()};
        });
        const auto reply =
            player.Ask(msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
                       {.reptSoldierID = {101401}, .iStage = 1, .iLevel = 5, .iUseTime = seconds});
        const auto kept = Stored<server::TSoldierRecords>().reptSoldier;
        EXPECT_EQ(kept.size(), reply.iRet == 0 ? 1u : 0u) << reply.iRet;
        if (reply.iRet == 0) {
            EXPECT_EQ(reply.reptSlaveSoldierItemList.size(), 1u);
            EXPECT_EQ(kept.at(0).iID, 101401);
        }
        return reply.iRet;
    };
    std::map<int, int> codes;
    for (int attempt = 0; attempt < 40; ++attempt) ++codes[tryCatch(10)];
    EXPECT_EQ(codes.size(), 2u);
    EXPECT_GT(codes[0], codes[E_SVR_RET_SLAVE_RANDOM_FAIL]);
    EXPECT_GT(codes[E_SVR_RET_SLAVE_RANDOM_FAIL], 0);
    EXPECT_EQ(tryCatch(100000), E_SVR_RET_SLAVE_TIME_OUT);

    // A boss of the room being played whose fall nobody told of is not caught.
    AsPlayer([](server::Call& call) {
        call.State<server::TBattleRun>() = {.iState = 1, .iChapter = 1, .iRoom = 4};
    });
    for (int attempt = 0; attempt < 10; ++attempt)
        EXPECT_EQ(player
                      .Ask(msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
                           {.reptSoldierID = {101401}, .iStage = 1, .iLevel = 5, .iUseTime = 10})
                      .iRet,
                  E_SVR_RET_FAILED);
    EXPECT_TRUE(Stored<server::TSoldierRecords>().reptSoldier.empty());
}

}  // namespace
