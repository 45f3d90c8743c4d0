// The relique draws as the server makes them: each from its own pool, by the pool's weights, a
// copy past the top level paid back in coins, and the pools filled again as the day turns.

#include <cmath>
#include <fstream>
#include <map>

#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "net/protocol/protobuf_msg_id.h"
#include "net/protocol/relique.h"
#include "net/protocol/session.h"
#include "server/features/calendar.h"
#include "server/features/reliques.h"
#include "server/tables.h"
#include "support/client/server_test.h"
#include "support/temp_folder.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr int kMeadowDraw = 1001;  // gold, for the plain sets
constexpr int kMeadowWish = 1003;  // gems, for the rarer ones
constexpr int kAcornCharm = 10101;
constexpr int kHoneycombSeal = 10201;

/// A server on the build's tables, changed first where a test needs it, and a player of level 10
/// with gold and gems to spare.
class ReliqueDraws : public testing::Test {
protected:
    void Start(const std::function<void(QELGameDataConfig::TAllGameCfg&)>& change = {}) {
        server::Options options = TestServerOptions(clock);
        if (change) {
            auto tables = *server::LoadTables({});
            change(tables);
            options.tablesFile = folder.Path() + "/tables.bytes";
            std::ofstream(options.tablesFile, std::ios::binary) << wire::Encode(tables);
        }
        game.emplace(options);
        player.emplace(*game);
        login = player->LogIn();
        player->Enter(login);
        AsPlayer([](server::Call& call) {
            call.State<TBasic>().nLevel = 10;
            call.State<TBasic>().nCoins = 100'000'000;
            call.State<TBasic>().nDiamonds = 100'000'000;
        });
    }

    void AsPlayer(const std::function<void(server::Call&)>& action) {
        game->AsPlayer(login.uUin, action);
    }
    template <class T>
    T Stored() {
        T copy;
        AsPlayer([&](server::Call& call) { copy = call.State<T>(); });
        return copy;
    }

    /// Gives the pool `times` draws, none of them free, and draws them all at once.
    TDrawNaturalRsp DrawAll(int pool, int times) {
        AsPlayer([&](server::Call& call) {
            call.State<server::TReliqueRecords>().reptPool = {
                {.iDrawID = pool, .iFreeTimes = 0, .iTimes = times, .lRenewed = call.Now()}};
        });
        return player->Ask(msg::E_SVR_MSG_ID_DRAW_NATURAL,
                           {.iTabID = pool / 1000, .iDrawID = pool, .iType = 1});
    }
    TDrawNaturalRsp DrawOnce(int pool) {
        return player->Ask(msg::E_SVR_MSG_ID_DRAW_NATURAL,
                           {.iTabID = pool / 1000, .iDrawID = pool});
    }

    const std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    TempFolder folder;
    std::optional<server::Game> game;
    std::optional<Peer> player;
    TPlatLoginRsp login;
};

// The first pools hold each plain relique at weight 6 of 30, each of the next set at 3 and each
// rare one at 1; the gem pool weighs them 2, 4 and 4. No draw ever gives a relique of another
// pool, and each set comes about as often as its weights say.
TEST_F(ReliqueDraws, EachDrawComesFromItsOwnPoolByItsWeights) {
    Start();
    constexpr int kDraws = 900;
    const struct {
        int pool;
        double shares[3];  // of the chapter's three sets, in order
    } cases[] = {
        {kMeadowDraw, {18 / 30.0, 9 / 30.0, 3 / 30.0}},
        {kMeadowWish, {6 / 30.0, 12 / 30.0, 12 / 30.0}},
    };
    for (const auto& [pool, shares] : cases) {
        std::map<int, int> bySet;
        // In rounds short enough that no relique reaches its top level, where it would weigh
        // nothing.
        for (int round = 0; round < kDraws / 10; ++round) {
            AsPlayer([](server::Call& call) {
                call.State<server::TReliqueRecords>().reptNatural.clear();
            });
            const TDrawNaturalRsp reply = DrawAll(pool, 10);
            ASSERT_EQ(reply.iRet, 0) << pool;
            ASSERT_EQ(reply.stNatural.size(), 10u);
            for (const TNatural& relique : reply.stNatural) ++bySet[relique.iID / 100];
        }
        ASSERT_EQ(bySet.size(), 3u) << pool;
        for (int set = 0; set < 3; ++set) {
            const double expected = shares[set] * kDraws;
            // Four standard deviations of a binomial count, at most.
            const double spread = 4 * std::sqrt(expected * (1 - shares[set]));
            EXPECT_NEAR(bySet[101 + set], expected, spread) << pool << " set " << 101 + set;
        }
    }
}

// A pool whose entries weigh nothing still gives a relique, and only one of its own: an entry of
// another chapter, or of no relique, is no part of it. A pool with nothing of its own is refused
// and costs nothing.
TEST_F(ReliqueDraws, APoolWithoutWeightStillGivesOneOfItsOwn) {
    Start([](QELGameDataConfig::TAllGameCfg& tables) {
        for (auto& row : tables.reptRelique_Draw) {
            if (row.iID == kMeadowDraw) row.sPool = "10101;0|10201;0|20101;5|99999;5|10102;-3";
            if (row.iID == kMeadowWish) row.sPool = "20101;5";
        }
    });
    std::map<int, int> drawn;
    for (const TNatural& relique : DrawAll(kMeadowDraw, 60).stNatural) ++drawn[relique.iID];
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_GT(drawn[kAcornCharm], 10);
    EXPECT_GT(drawn[kHoneycombSeal], 10);

    const uint32_t gems = Stored<TBasic>().nDiamonds;
    EXPECT_EQ(DrawAll(kMeadowWish, 1).iRet, E_SVR_RET_GET_CFG_FAIL);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, gems);
}

// A relique at its top level weighs nothing in its pool while another can still grow; once all
// are at the top, the pool gives them all again, each copy turned into coins.
TEST_F(ReliqueDraws, DrawsGoToTheReliquesThatCanStillGrow) {
    Start([](QELGameDataConfig::TAllGameCfg& tables) {
        for (auto& row : tables.reptRelique_Draw)
            if (row.iID == kMeadowDraw) row.sPool = "10101;5|10201;5";
    });
    int top = 0;
    AsPlayer([&](server::Call& call) {
        top = server::FindRow(call.Tables().reptRelique_Relique, kAcornCharm)->iLevelLimit;
        call.State<server::TReliqueRecords>().reptNatural = {{.iID = kAcornCharm, .iLvl = top}};
    });
    const TDrawNaturalRsp growing = DrawAll(kMeadowDraw, 8);
    ASSERT_EQ(growing.iRet, 0);
    for (const TNatural& copy : growing.stNatural) EXPECT_EQ(copy.iID, kHoneycombSeal);

    AsPlayer([&](server::Call& call) {
        call.State<server::TReliqueRecords>().reptNatural = {{.iID = kAcornCharm, .iLvl = top},
                                                             {.iID = kHoneycombSeal, .iLvl = top}};
    });
    std::map<int, int> drawn;
    const TDrawNaturalRsp full = DrawAll(kMeadowDraw, 40);
    ASSERT_EQ(full.iRet, 0);
    for (const TNatural& copy : full.stNatural) ++drawn[copy.iID];
    EXPECT_GT(drawn[kAcornCharm], 5);
    EXPECT_GT(drawn[kHoneycombSeal], 5);
    EXPECT_TRUE(full.bIsMaxLv);
}

// A relique at its top level gains nothing from another copy: the copy is paid back in the
// relique's coins, on top of the draw's own, and the reply says so. Nor can a copy be bought.
TEST_F(ReliqueDraws, ACopyPastTheTopLevelTurnsIntoCoins) {
    Start([](QELGameDataConfig::TAllGameCfg& tables) {
        for (auto& row : tables.reptRelique_Draw)
            if (row.iID == kMeadowDraw) row.sPool = "10101;1";
    });
    int top = 0, back = 0, drawCoins = 0;
    AsPlayer([&](server::Call& call) {
        const auto& relique = *server::FindRow(call.Tables().reptRelique_Relique, kAcornCharm);
        top = relique.iLevelLimit;
        back = relique.iBackCoinNum;
        drawCoins = server::FindRow(call.Tables().reptRelique_Draw, kMeadowDraw)->iCoinNum;
        call.State<server::TReliqueRecords>().reptNatural = {
            {.iID = kAcornCharm, .iLvl = top - 1, .iProgress = 0}};
        call.State<TBasic>().iReliqueCoin = 1000;
    });
    ASSERT_GT(back, 0);
    player->TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);

    // Enough copies to reach the top and pass it.
    const TDrawNaturalRsp reply = DrawAll(kMeadowDraw, 10);
    ASSERT_EQ(reply.iRet, 0);
    const TNatural held = Stored<server::TReliqueRecords>().reptNatural.at(0);
    EXPECT_EQ(held.iLvl, top);
    EXPECT_TRUE(reply.bIsMaxLv);
    int pastTop = 0;
    for (const TNatural& copy : reply.stNatural) pastTop += copy.iLvl == top;
    // The copy that reached the top is no refund; every one after it is.
    const int refunds = pastTop - 1;
    ASSERT_GT(refunds, 0);
    EXPECT_EQ(reply.iGetCoin, 10 * drawCoins + refunds * back);
    EXPECT_EQ(Stored<TBasic>().iReliqueCoin, 1000 + reply.iGetCoin);
    // The client adds the reply's coins to those it shows; no push of the count says them again.
    for (const TDataNotify& push : player->TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE))
        for (const TDataNotifyGroup& group : push.reptDataGroup)
            for (const TDataNotifyItem& item : group.reptDataItem)
                EXPECT_FALSE(group.eNotifyType == NotifyType_Profile &&
                             item.iItemID == NotifySubType_YWB);

    EXPECT_EQ(player->Ask(msg::E_SVR_MSG_ID_BUY_NATURAL, {.iID = kAcornCharm}).iRet,
              E_SVR_RET_NATURAL_IS_MAX_LEVEL);
    EXPECT_EQ(Stored<TBasic>().iReliqueCoin, 1000 + reply.iGetCoin);
}

// Each copy is told as the push of changed values carries a relique: its level and its progress
// toward the next.
TEST_F(ReliqueDraws, EachCopyIsToldWithItsLevelAndProgress) {
    Start([](QELGameDataConfig::TAllGameCfg& tables) {
        for (auto& row : tables.reptRelique_Draw)
            if (row.iID == kMeadowDraw) row.sPool = "10101;1";
    });
    player->TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    // The first copy owns it, the second makes level 2, the third is on the way to level 3.
    ASSERT_EQ(DrawAll(kMeadowDraw, 3).iRet, 0);
    std::vector<std::pair<int, int>> told;
    for (const TDataNotify& push : player->TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE))
        for (const TDataNotifyGroup& group : push.reptDataGroup)
            if (group.eNotifyType == NotifyType_Natural)
                for (const TDataNotifyItem& item : group.reptDataItem)
                    if (item.iItemID == kAcornCharm)
                        told.emplace_back(item.iItemCnt, item.iProgress);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}}));
    const TNatural held = Stored<server::TReliqueRecords>().reptNatural.at(0);
    EXPECT_EQ(std::pair(held.iLvl, held.iProgress), std::pair(2, 1));
}

// The second chapter opens with three stars of the first, its activated sets' stars: until then
// its pools give nothing and its sets cannot be activated, whatever the player holds.
TEST_F(ReliqueDraws, ALockedChapterIsNeitherDrawnFromNorActivated) {
    Start();
    constexpr int kMarshDraw = 2001;
    const auto own = [&](int suit, int level) {
        AsPlayer([=](server::Call& call) {
            auto& held = call.State<server::TReliqueRecords>().reptNatural;
            for (int n = 1; n <= 3; ++n) held.push_back({.iID = suit * 100 + n, .iLvl = level});
        });
    };
    const auto activate = [&](int suit) {
        return player
            ->Ask(msg::E_SVR_MSG_ID_ACTIVATE_NATURAL, {.iTabID = suit / 100, .iSuitID = suit})
            .iRet;
    };
    own(201, 1);
    const uint32_t gold = Stored<TBasic>().nCoins;
    EXPECT_EQ(DrawOnce(kMarshDraw).iRet, E_SVR_RET_TAB_STAR_ERR);
    EXPECT_EQ(activate(201), E_SVR_RET_TAB_STAR_ERR);
    EXPECT_EQ(Stored<TBasic>().nCoins, gold);

    // Owned at level 3 but not activated: no stars yet.
    own(101, 3);
    EXPECT_EQ(DrawOnce(kMarshDraw).iRet, E_SVR_RET_TAB_STAR_ERR);
    ASSERT_EQ(activate(101), 0);
    EXPECT_EQ(activate(101), E_SVR_RET_ALREADY_ACTIVATE_SUIT);
    EXPECT_EQ(DrawOnce(kMarshDraw).iRet, 0);
    EXPECT_EQ(activate(201), 0);
}

// The day's free draw comes back at midnight. A player who is on as the day turns is told by a
// push that the server sends unasked; a heartbeat later that day tells nothing more.
TEST_F(ReliqueDraws, ThePoolsFillAgainAsTheDayTurnsAndThePlayerIsTold) {
    Start();
    player->Ask(msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL);
    ASSERT_EQ(DrawOnce(kMeadowDraw).iFreeTimes, 0);
    const auto pushes = [&] { return player->TakePushes(msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL); };
    const auto heartbeat = [&] { player->Ask(msg::E_SVR_MSG_ID_HELLO, {.iSeq = 1}); };
    const auto poolOf = [](const TQueryAllNaturalRsp& reply) {
        for (const TNatDrawPoolInfo& pool : reply.reptPoolInfo)
            if (pool.iDrawID == kMeadowDraw) return pool;
        return TNatDrawPoolInfo{};
    };
    int64_t midnight = 0;
    AsPlayer([&](server::Call& call) { midnight = server::NextDayStart(call); });
    EXPECT_EQ(poolOf(player->Ask(msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL)).iNextFreeTime, midnight);

    clock->Advance(static_cast<double>(midnight - clock->UnixMilliseconds() / 1000 - 1));
    heartbeat();
    EXPECT_TRUE(pushes().empty());
    EXPECT_EQ(DrawOnce(kMeadowDraw).iFreeTimes, 0) << "not before midnight";

    clock->Advance(2);
    heartbeat();
    const std::vector<TQueryAllNaturalRsp> told = pushes();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].bServerAutoSend);
    EXPECT_TRUE(told[0].reptNatural.empty());
    const TNatDrawPoolInfo renewed = poolOf(told[0]);
    EXPECT_EQ(renewed.iFreeTimes, 1);
    EXPECT_EQ(renewed.iTimes, 10);
    EXPECT_EQ(renewed.iNextFreeTime, midnight + server::kDaySeconds);

    clock->Advance(3600);
    heartbeat();
    EXPECT_TRUE(pushes().empty());
    EXPECT_EQ(DrawOnce(kMeadowDraw).iFreeTimes, 0) << "the renewed free draw, taken";
}

}  // namespace
