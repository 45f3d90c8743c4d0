#include <algorithm>

#include "net/protocol/player.h"
#include "net/protocol/shop.h"
#include "server/features/equipment.h"
#include "server/features/rewards.h"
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

TEST_F(ShopServerTest, AChestOpensFreeThenForAKeyThenForDiamondsAndGivesGearOfItsOwn) {
    GiveDiamonds(250);
    AsPlayer([](server::Call& call) {
        call.State<server::TBagRecords>().reptItem.push_back(
            {.iItemId = 202, .iItemCount = 1, .iItemType = E_SERVER_ITEM_TYPE_BASE_ITEM});
    });
    const auto open = [&](int ten) {
        return player.Ask(msg::E_SVR_MSG_ID_USE_OPEN_BOX,
                          {.eBoxType = EN_BOX_TYPE_GOLD, .iUseType = ten});
    };
    const auto pieces = [&] { return Stored<server::TEquipmentRecords>().reptPiece.size(); };
    for (int expectedKeys : {1, 0, 0}) {
        const TOpenBoxRsp reply = open(0);
        ASSERT_EQ(reply.iRet, 0);
        ASSERT_EQ(reply.reptItemInfo.size(), 1u);
        // The silver chest holds fine, rare and epic gear only.
        const int quality = reply.reptItemInfo[0].iItemId / 100 % 10;
        EXPECT_GE(quality, 2);
        EXPECT_LE(quality, 4);
        EXPECT_EQ(reply.reptItemInfo[0].iItemType, E_SERVER_ITEM_TYPE_EQUIPMENT);
        const auto& bag = Stored<server::TBagRecords>().reptItem;
        const auto key = std::ranges::find(bag, 202, &TItemInfo::iItemId);
        EXPECT_EQ(key == bag.end() ? 0 : key->iItemCount, expectedKeys);
    }
    // Free, then the key, then 200 of the 250 gems; ten more are out of reach and give nothing.
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 50u);
    EXPECT_EQ(pieces(), 3u);
    EXPECT_EQ(open(1).iRet, E_SVR_RET_DIAMOND_NOT_ENOUGH);
    EXPECT_EQ(pieces(), 3u);
    GiveDiamonds(2000);
    const TOpenBoxRsp ten = open(1);
    ASSERT_EQ(ten.iRet, 0);
    EXPECT_EQ(ten.reptItemInfo.size(), 10u);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 0u);
    EXPECT_EQ(pieces(), 13u);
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
