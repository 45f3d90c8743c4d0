#include <algorithm>

#include "config/schema/all_game_cfg.h"
#include "net/protocol/payment.h"
#include "net/protocol/player.h"
#include "net/protocol/shop.h"
#include "server/features/equipment.h"
#include "server/features/rewards.h"
#include "server/features/shop.h"
#include "server/features/store.h"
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
    // Beside the first bow, which a new account's hero wears.
    const auto pieces = [&] { return Stored<server::TEquipmentRecords>().reptPiece.size() - 1; };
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

// A chest draws only among the pieces that its opener's level can wear, so that a new player's
// free chest gives gear to wear at once; a higher level reaches the chest's better pieces.
TEST_F(ShopServerTest, AChestGivesOnlyGearThatItsOpenerCanWear) {
    std::map<int, int> wearLevel;
    AsPlayer([&](server::Call& call) {
        for (const auto& row : call.Tables().reptEquip) wearLevel[row.iID] = row.iLevelLimit;
    });
    for (const int level : {1, 4, 5, 12, 30}) {
        AsPlayer([&](server::Call& call) { call.State<TBasic>().nLevel = level; });
        int highest = 0;
        for (const EN_BOX_TYPE chest : {EN_BOX_TYPE_SILVER, EN_BOX_TYPE_GOLD, EN_BOX_TYPE_PURPLE}) {
            for (int round = 0; round < 3; ++round) {
                GiveDiamonds(100000);
                const TOpenBoxRsp reply =
                    player.Ask(msg::E_SVR_MSG_ID_USE_OPEN_BOX, {.eBoxType = chest, .iUseType = 1});
                ASSERT_EQ(reply.iRet, 0) << chest << " at level " << level;
                for (const TItemInfo& piece : reply.reptItemInfo) {
                    ASSERT_TRUE(wearLevel.contains(piece.iItemId));
                    EXPECT_LE(wearLevel[piece.iItemId], level)
                        << piece.iItemId << " from " << chest;
                    highest = std::max(highest, wearLevel[piece.iItemId]);
                }
            }
        }
        if (level >= 12) {
            EXPECT_GE(highest, 10) << "at level " << level;
        }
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

TSaleItemList ListOf(Peer& player, EN_SALE_TYPE type) {
    const TQuerySaleItemListRsp reply =
        player.Ask(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST, {.eSaleType = type});
    return reply.reptSaleItemList.empty() ? TSaleItemList() : reply.reptSaleItemList[0];
}

// The limited packs leave the shelf as their day's purchase is spent, and only once none is
// left do they count down to their return; a pack that the store has not been paid for is never
// handed out by a plain purchase.
TEST_F(ShopServerTest, LimitedPacksLeaveWhenBoughtAndCountDownOnlyOnceAllAreGone) {
    TSaleItemList packs = ListOf(player, EN_SALE_TYPE_LIMIT_ITEM);
    ASSERT_EQ(packs.reptSaleItemList.size(), 3u);
    EXPECT_EQ(packs.lCountDown, 0);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = 901, .iBuyNum = 1}).iRet,
              E_SVR_RET_PAY_ORDER_FAIL);
    for (const TSaleItem& pack : packs.reptSaleItemList) {
        const TPayOrderRsp order =
            player.Ask(msg::E_SVR_MSG_ID_PAY_ORDER, {.iBuyItemID = pack.iSaleId, .iPayCount = 1});
        ASSERT_EQ(order.iRet, 0);
        EXPECT_EQ(order.iPayCount, pack.iSaleMoney) << "the server's price, not the client's";
        AsPlayer([&](server::Call& call) {
            EXPECT_TRUE(server::CompleteStoreOrder(call, order.sOrderId));
        });
    }
    packs = ListOf(player, EN_SALE_TYPE_LIMIT_ITEM);
    EXPECT_TRUE(packs.reptSaleItemList.empty());
    EXPECT_GT(packs.lCountDown, 0);
    clock->Advance(24 * 3600);
    EXPECT_EQ(ListOf(player, EN_SALE_TYPE_LIMIT_ITEM).reptSaleItemList.size(), 3u);
}

// A chapter's opening pack comes once the chapter before it is cleared, runs for three days from
// when it is first listed, and is sold once: then, once its run is over or once its own chapter is
// cleared, it leaves the list and the store takes no order for it.
TEST_F(ShopServerTest, AChaptersPackComesWithTheChapterAndLeavesOnceBoughtOrOver) {
    const auto sales = [&] {
        std::vector<int> ids;
        for (const TSaleItem& pack : ListOf(player, EN_SALE_TYPE_CHAPTER).reptSaleItemList)
            ids.push_back(pack.iSaleId);
        return ids;
    };
    const auto order = [&](int saleId) {
        return player.Ask(msg::E_SVR_MSG_ID_PAY_ORDER, {.iBuyItemID = saleId, .iPayCount = 1});
    };
    const auto reach = [&](int chapter, int room) {
        AsPlayer([=](server::Call& call) {
            call.State<TBasic>().nMaxChapter = 100 + chapter;
            call.State<TBasic>().nMaxLayer = room;
        });
    };
    reach(1, 14);
    EXPECT_TRUE(sales().empty()) << "chapter 1 is not cleared yet";
    EXPECT_EQ(order(1102).iRet, E_SVR_RET_PAY_ORDER_FAIL);

    reach(2, 0);
    const int64_t start = clock->UnixSeconds();
    const std::vector<TSaleItem> packs = ListOf(player, EN_SALE_TYPE_CHAPTER).reptSaleItemList;
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].iSaleId, 1102);
    EXPECT_EQ(packs[0].iStageLimit / 1000 - 99, 2) << "it pictures the chapter that it opens";
    EXPECT_EQ(packs[0].lSaleEndTime, start + 3 * 86400);
    EXPECT_EQ(packs[0].iLimitBuyPeriod, 1);
    EXPECT_EQ(packs[0].iLimitBuyNum, 1);
    EXPECT_FALSE(packs[0].sName.empty());
    clock->Advance(3600);
    EXPECT_EQ(ListOf(player, EN_SALE_TYPE_CHAPTER).reptSaleItemList.at(0).lSaleEndTime,
              start + 3 * 86400);

    const TPayOrderRsp paid = order(1102);
    ASSERT_EQ(paid.iRet, 0);
    AsPlayer(
        [&](server::Call& call) { EXPECT_TRUE(server::CompleteStoreOrder(call, paid.sOrderId)); });
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 300u);
    EXPECT_TRUE(sales().empty());
    EXPECT_EQ(order(1102).iRet, E_SVR_RET_PAY_ORDER_FAIL);

    // The next chapter's pack gives way to the one after once its chapter is cleared too, so
    // that one chapter's pack is shown at a time; that one runs out unbought.
    reach(3, 0);
    EXPECT_EQ(sales(), (std::vector<int>{1103}));
    reach(4, 0);
    EXPECT_EQ(sales(), (std::vector<int>{1104}));
    EXPECT_EQ(order(1103).iRet, E_SVR_RET_PAY_ORDER_FAIL);
    clock->Advance(3 * 86400);
    EXPECT_TRUE(sales().empty());
    EXPECT_EQ(order(1104).iRet, E_SVR_RET_PAY_ORDER_FAIL);
}

// A store's receipt, sent once more after a restart, hands out nothing a second time; one that
// names no order of the player's is refused, and one whose order the store has still to confirm
// is asked for again.
TEST_F(ShopServerTest, AReceiptSentAgainGrantsNothingTwice) {
    const TPayOrderRsp order =
        player.Ask(msg::E_SVR_MSG_ID_PAY_ORDER, {.iBuyItemID = 601, .iPayCount = 1});
    ASSERT_EQ(order.iRet, 0);
    const TPayVerifyGoogleReq receipt{.sProductId = "601", .sJson = order.sOrderId};
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY, receipt).iRet,
              E_SVR_RET_CALL_SVR_TIME_OUT);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 0u);
    AsPlayer([&](server::Call& call) {
        EXPECT_TRUE(server::CompleteStoreOrder(call, order.sOrderId));
        EXPECT_FALSE(server::CompleteStoreOrder(call, order.sOrderId));
    });
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 60u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY, receipt).iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 60u);
    EXPECT_EQ(
        player
            .Ask(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY, {.sProductId = "602", .sJson = order.sOrderId})
            .iRet,
        E_SVR_RET_PAY_VERIFY_FAIL);
    EXPECT_EQ(
        player.Ask(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY, {.sProductId = "601", .sJson = "1-99"}).iRet,
        E_SVR_RET_PAY_VERIFY_FAIL);
}

// A fund's card is sold once: while it is held its sale takes no order, which would take the
// money for nothing; the other fund's card is still sold.
TEST_F(ShopServerTest, AHeldFundCardIsNotSoldAgain) {
    constexpr int kSecondGrowthFund = 103, kFirstGrowthFund = 102;
    const TPayOrderRsp order =
        player.Ask(msg::E_SVR_MSG_ID_PAY_ORDER, {.iBuyItemID = kSecondGrowthFund});
    ASSERT_EQ(order.iRet, 0);
    AsPlayer(
        [&](server::Call& call) { EXPECT_TRUE(server::CompleteStoreOrder(call, order.sOrderId)); });
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_PAY_ORDER, {.iBuyItemID = kSecondGrowthFund}).iRet,
              E_SVR_RET_PAY_ORDER_FAIL);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_PAY_ORDER, {.iBuyItemID = kFirstGrowthFund}).iRet, 0);
}

// Six picks a day, the free one first, the same at every query; a refresh draws them again for
// gems, three times a day, and a pick that is not on show is not sold.
TEST_F(ShopServerTest, TheDailyPicksHoldForTheDayAndARefreshDrawsThemAgain) {
    GiveDiamonds(100);
    const auto saleIds = [](const TSaleItemList& list) {
        std::vector<int> ids;
        for (const TSaleItem& item : list.reptSaleItemList) ids.push_back(item.iSaleId);
        return ids;
    };
    const TSaleItemList picks = ListOf(player, EN_SALE_TYPE_DAY_SELECTION);
    ASSERT_EQ(picks.reptSaleItemList.size(), 6u);
    EXPECT_EQ(picks.reptSaleItemList[0].iSaleMoney, 0);
    EXPECT_EQ(picks.leftFreshCount, 3);
    EXPECT_EQ(picks.iFreshPrice, 20);
    EXPECT_GT(picks.reptSaleItemList[0].lSaleEndTime, 0);
    EXPECT_EQ(saleIds(ListOf(player, EN_SALE_TYPE_DAY_SELECTION)), saleIds(picks));

    std::vector<int> seen = saleIds(picks);
    for (int refresh = 1; refresh <= 3; ++refresh) {
        const TFreshSaleItemRsp reply = player.Ask(msg::E_SVR_MSG_ID_FRESH_SALE_ITEM,
                                                   {.iSaleType = EN_SALE_TYPE_DAY_SELECTION});
        ASSERT_EQ(reply.iRet, 0);
        ASSERT_TRUE(reply.stSaleItem);
        EXPECT_EQ(reply.stSaleItem->leftFreshCount, 3 - refresh);
        EXPECT_EQ(reply.stSaleItem->lCountDown, 0);
        for (const int id : saleIds(*reply.stSaleItem)) seen.push_back(id);
    }
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 40u);
    EXPECT_NE(
        player.Ask(msg::E_SVR_MSG_ID_FRESH_SALE_ITEM, {.iSaleType = EN_SALE_TYPE_DAY_SELECTION})
            .iRet,
        0);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 40u);
    std::ranges::sort(seen);
    EXPECT_GT(std::ranges::unique(seen).begin() - seen.begin(), 6) << "a refresh shows new picks";

    const std::vector<int> shown = saleIds(ListOf(player, EN_SALE_TYPE_DAY_SELECTION));
    for (const int sale : {301, 302, 303, 304, 305, 306, 307, 308}) {
        if (std::ranges::find(shown, sale) != shown.end()) continue;
        EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = sale, .iBuyNum = 1}).iRet,
                  E_SVR_RET_FAILED)
            << sale;
    }
}

}  // namespace
