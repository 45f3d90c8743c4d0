#include "net/protocol/player.h"
#include "net/protocol/shop.h"
#include "server/features/shop.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr int kVitalitySale = 801;  // four a day, for 30, 40, 60 and 100 diamonds

class ShopServerTest : public ServerTest {
protected:
    void GiveDiamonds(uint32_t diamonds) {
        AsPlayer([&](server::Call& call) { call.State<TBasic>().nDiamonds = diamonds; });
    }

    /// The profile totals that the pushes reported, by value.
    std::map<int, int> PushedTotals() {
        std::map<int, int> totals;
        for (const TDataNotify& push : player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE)) {
            for (const TDataNotifyGroup& group : push.reptDataGroup) {
                if (group.eNotifyType != NotifyType_Profile) continue;
                for (const TDataNotifyItem& item : group.reptDataItem)
                    totals[item.iItemID] = item.iTotalCnt;
            }
        }
        return totals;
    }
};

TEST_F(ShopServerTest, VitalityCostsMoreEachTimeAndReportsTotals) {
    GiveDiamonds(100);
    const uint32_t vitality = Stored<TBasic>().nVit;
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = kVitalitySale}).iRet, 0);
    EXPECT_EQ(PushedTotals()[NotifySubType_Diamon], 70);
    EXPECT_EQ(Stored<TBasic>().nVit, vitality + 20);

    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = kVitalitySale}).iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 30u);

    // The third costs 60: refused, and nothing of it is kept.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = kVitalitySale}).iRet,
              E_SVR_RET_DIAMOND_NOT_ENOUGH);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 30u);
    EXPECT_TRUE(PushedTotals().count(NotifySubType_Diamon) == 1);

    const TQuerySaleItemListRsp lists =
        player.Ask(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST, {.eSaleType = EN_SALE_TYPE_VIT});
    ASSERT_EQ(lists.reptSaleItemList.size(), 1u);
    const TSaleItem& offer = lists.reptSaleItemList[0].reptSaleItemList.at(0);
    EXPECT_EQ(offer.iLimitBuyNum, 2);
    EXPECT_EQ(offer.iSaleMoney, 60);
}

TEST_F(ShopServerTest, DailyLimitHoldsUntilTheNextDay) {
    GiveDiamonds(1000);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = kVitalitySale}).iRet, 0);
    EXPECT_NE(player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = kVitalitySale}).iRet, 0);
    clock->Advance(24 * 3600);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = kVitalitySale}).iRet, 0);
}

TEST_F(ShopServerTest, UnknownSalesAndCountsAreRefused) {
    GiveDiamonds(1000);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = 5}).iRet,
              E_SVR_RET_GET_CFG_FAIL);
    EXPECT_EQ(
        player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = kVitalitySale, .iBuyNum = -3}).iRet,
        E_SVR_RET_ERR_INVALIDPARAM);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 1000u);
}

TEST_F(ShopServerTest, EveryListIsPresentEvenWithoutOffers) {
    const TQuerySaleItemListRsp all = player.Ask(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST);
    EXPECT_EQ(all.reptSaleItemList.size(), 12u);
    const TQuerySaleItemListRsp offers =
        player.Ask(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST, {.eSaleType = EN_SALE_TYPE_ENCOURAGE});
    ASSERT_EQ(offers.reptSaleItemList.size(), 1u);
    EXPECT_EQ(offers.reptSaleItemList[0].eSaleType, EN_SALE_TYPE_ENCOURAGE);
}

TEST_F(ShopServerTest, ChestWithoutAFreeOpeningSaysWhenItComes) {
    const auto chests = [&] {
        return player.Ask(msg::E_SVR_MSG_ID_QUERY_BOX_ITEM_LIST).reptBoxItemList;
    };
    ASSERT_FALSE(chests().empty());
    for (const TBoxItem& box : chests()) EXPECT_EQ(box.iFreeTimes, 1) << box.eBoxType;

    AsPlayer([&](server::Call& call) {
        call.State<server::TShopRecords>().reptChest.push_back(
            {.iBoxType = EN_BOX_TYPE_SILVER, .lLastFreeOpen = call.Now()});
    });
    for (const TBoxItem& box : chests()) {
        if (box.eBoxType != EN_BOX_TYPE_SILVER) continue;
        EXPECT_EQ(box.iFreeTimes, 0);
        EXPECT_GT(box.iNextFreeTM, 0);
    }
}

TEST_F(ShopServerTest, DiamondsBecomeGoldAtTheTablesRate) {
    GiveDiamonds(10);
    const TExchangeDiamonRsp reply =
        player.Ask(msg::E_SVR_MSG_ID_EXCHANGE_DIAMON, {.iDiamonNum = 4});
    ASSERT_EQ(reply.iRet, 0);
    EXPECT_GT(reply.iGoldNum, 0);
    EXPECT_EQ(PushedTotals()[NotifySubType_Coin], reply.iGoldNum);
    EXPECT_EQ(PushedTotals().size(), 0u);  // taken already
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_EXCHANGE_DIAMON, {.iDiamonNum = 7}).iRet,
              E_SVR_RET_DIAMOND_NOT_ENOUGH);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_EXCHANGE_DIAMON, {.iDiamonNum = 0}).iRet,
              E_SVR_RET_ERR_INVALIDPARAM);
}

}  // namespace
