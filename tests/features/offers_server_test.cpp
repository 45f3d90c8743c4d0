// The special offers' runs and limits, and the first charge's days of gifts, at the server.

#include <algorithm>

#include "net/protocol/activity.h"
#include "net/protocol/player.h"
#include "net/protocol/shop.h"
#include "server/features/charges.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

class OffersServerTest : public ServerTest {
protected:
    TSaleItem Offer(int saleId) {
        const TQuerySaleItemListRsp reply = player.Ask(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST,
                                                       {.eSaleType = EN_SALE_TYPE_ENCOURAGE});
        for (const TSaleItemList& list : reply.reptSaleItemList)
            for (const TSaleItem& offer : list.reptSaleItemList)
                if (offer.iSaleId == saleId) return offer;
        ADD_FAILURE() << "no offer " << saleId;
        return {};
    }

    int Buy(int saleId) {
        return player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = saleId, .iBuyNum = 1}).iRet;
    }
};

TEST_F(OffersServerTest, OfferRunsFromItsFirstSightAndHoldsItsLimitOverTheRun) {
    AsPlayer([](server::Call& call) { call.State<TBasic>().nDiamonds = 10000; });
    const int64_t start = clock->UnixSeconds();
    const TSaleItem first = Offer(13003);
    EXPECT_EQ(first.lSaleEndTime, start + 86400);
    EXPECT_EQ(first.iBuyNum, 0);
    EXPECT_EQ(first.iLimitBuyNum, 3);

    // Asked again later, the run keeps the end it was given.
    clock->Advance(3600);
    EXPECT_EQ(Offer(13003).lSaleEndTime, start + 86400);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Buy(13003), 0);
    EXPECT_EQ(Buy(13003), E_SVR_RET_SALE_BUY_NUM_LIMIT);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 10000u - 3 * 60);
    // The limit is the run's, not the day's: a new day sells no more.
    clock->Advance(43200);
    const TSaleItem sold = Offer(13003);
    EXPECT_EQ(sold.iBuyNum, 3);
    EXPECT_EQ(Buy(13003), E_SVR_RET_SALE_BUY_NUM_LIMIT);

    // An offer whose run is over is refused, and its gems are kept.
    Offer(13002);
    clock->Advance(172800);
    EXPECT_EQ(Buy(13002), E_SVR_RET_SALE_TIME_OVER);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 10000u - 3 * 60);
}

TEST_F(OffersServerTest, FirstChargeOpensADayOfGiftsEachDayAndPaysEachOnce) {
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SC_ACT_INFO).iSCFlag, E_SC_ACT_FLAG_NORMAL);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SCSR_ACT_INFO).iDay, 0);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SCSR_ACT_GET, {.iDay = 1}).iRet,
              E_SVR_RET_ACTIVITY_SC_NOT_REACH);

    AsPlayer([](server::Call& call) { server::CountCharge(call); });
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SC_ACT_INFO).iSCFlag, E_SC_ACT_FLAG_CAN_GET);
    const TSCSRJLInfoRsp info = player.Ask(msg::E_SVR_MSG_ID_SCSR_ACT_INFO);
    EXPECT_EQ(info.iDay, 1);
    EXPECT_TRUE(info.bShowPanel);
    const uint32_t gems = Stored<TBasic>().nDiamonds;
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SCSR_ACT_GET, {.iDay = 1}).iDay, 1);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, gems + 100);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SCSR_ACT_GET, {.iDay = 1}).iRet,
              E_SVR_RET_ACTIVITY_AWARD_IS_GET);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SCSR_ACT_GET, {.iDay = 2}).iRet,
              E_SVR_RET_ACTIVITY_SC_NOT_REACH);

    // A second charge starts nothing again; the days follow the calendar, up to the last.
    AsPlayer([](server::Call& call) { server::CountCharge(call); });
    clock->Advance(5 * 86400);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SCSR_ACT_INFO).iDay, 3);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SCSR_ACT_GET, {.iDay = 3}).iRet, 0);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SCSR_ACT_GET, {.iDay = 2}).iRet, 0);
    const TSCSRJLInfoRsp done = player.Ask(msg::E_SVR_MSG_ID_SCSR_ACT_INFO);
    EXPECT_FALSE(done.bShowPanel);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SC_ACT_INFO).iSCFlag, E_SC_ACT_FLAG_FINISH);
}

}  // namespace
