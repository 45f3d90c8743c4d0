/*
 * Drives the shop, battle pass, limited-time welfare and energy purchase modules without a server,
 * by feeding them made-up replies through ProtoController::simuRecvMsg or calling them directly.
 * Results are read back from four places: requests caught by SentRequests, the modules' own data,
 * strings saved on the device, and notifications sent to windows. Order matters within a test:
 * tables and sale lists go in first, the SentRequests recorder is created before the action it
 * watches, and later replies build on the state left by earlier ones.
 */
#include <gtest/gtest.h>

#include "config/schema/all_game_cfg.h"
#include "core/storage/save_local_data.h"
#include "core/timing/time_util.h"
#include "features/main/buy_vit.h"
#include "features/shop/battle_order_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/shop/time_limit_welfare_module.h"
#include "support/client/edit_tables.h"
#include "support/client/network_test.h"
#include "support/client/sent_requests.h"
#include "support/logged_errors.h"
#include "ui/frame/mvc/ui_frame.h"

using namespace GameClient;

namespace {

/// Hears what a purchase's reply tells the windows.
class Heard final : public KoMvc::QEMode::QelControlBase {
public:
    // The loop that creates this control later removes it by this same name, so the two strings
    // must match.
    Heard() { SetControlerName("Heard"); }
    Names GetNotifyStr() const override {
        return {NotifyStrings::Mode_BattleOrder::UpdateAfterBuyVIP,
                NotifyStrings::Mode_Shopping::Play_Buy_Animation,
                NotifyStrings::VitResume::BuyVit_Success};
    }
    // Names are kept in order of arrival with repeats, so comparing the whole vector also catches
    // a notification sent twice or out of turn.
    void Notify(const Notification& notification) override { names.push_back(notification.Name); }

    std::vector<std::string> names;
};

// The fields are references to the modules' live objects, so a test sees changes made by a reply
// without fetching them again. Members initialise in declaration order, so shop has to stay above
// data, which is obtained through it.
class ShopModuleTest : public NetworkTest {
protected:
    ShoppingProxy& shop = ShoppingProxy::GetModule();
    ShoppingProxy::ModuleData& data = shop.GetModuleData();
    BattleOrder_Module& pass = BattleOrder_Module::GetModule();
    TimeLimitWelfare_Module& welfare = TimeLimitWelfare_Module::GetModule();
};

TEST_F(ShopModuleTest, ReceiptWithTheSeparatorInItIsResentWhole) {
    const SentRequests sent;
    // The receipt holds the separator both singly and doubled. Only the first two separators of
    // the saved text may split it: "101", "tx9", then everything that remains, whatever it
    // contains.
    const std::string receipt = R"({"note":"a@b","sig":"x@@y"})";
    SaveLocalData::SetString(ShoppingProxy::keyVerifyCharge, "101@tx9@" + receipt);

    ShoppingProxy::CheckToSendVerify();
    const auto requests = sent.Of(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY);
    // An ASSERT rather than an EXPECT, because indexing requests[0] on an empty result would be
    // undefined.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].sProductId, "101");
    EXPECT_EQ(requests[0].sJson, receipt);
    // Sending alone doesn't erase the saved record, so it is still there if no reply comes.
    EXPECT_EQ(SaveLocalData::GetString(ShoppingProxy::keyVerifyCharge), "101@tx9@" + receipt);
}

TEST_F(ShopModuleTest, VerificationWithoutThreeFieldsIsDropped) {
    const SentRequests sent;
    // One separator gives just two fields. The record is erased as well as left unsent, so later
    // checks won't trip over it again.
    SaveLocalData::SetString(ShoppingProxy::keyVerifyCharge, "101@tx9");
    ShoppingProxy::CheckToSendVerify();
    ExpectLoggedError("CheckToSendVerify params num error");
    EXPECT_TRUE(sent.Of(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY).empty());
    EXPECT_EQ(SaveLocalData::GetString(ShoppingProxy::keyVerifyCharge), "");
}

TEST_F(ShopModuleTest, VerificationIsRetriedOnceThenCleared) {
    const SentRequests sent;
    ShoppingProxy::SendTPayVerifyGoogleReq("101", "tx", "receipt");
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY, {.iRet = 2901});
    // The retry is delayed: at 6.5 seconds after the failed reply the count is still 1, and by 7.5
    // seconds it is 2. Changing the delay means moving both steps.
    RunSeconds(6.5f);
    EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY).size(), 1u);
    RunSeconds(1);
    EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY).size(), 2u);
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY, {});
    EXPECT_EQ(SaveLocalData::GetString(ShoppingProxy::keyVerifyCharge), "");
}

TEST_F(ShopModuleTest, TheDesktopOrdersARealMoneySaleRatherThanBuyingItOutright) {
    const SentRequests sent;
    // Both entry points must end in a pay order here, and neither may send the direct buy request.
    ShoppingProxy::BuyByMoney(601, 50201, "gems");
    ShoppingProxy::SendBuyByMoney(602, 50202);
    EXPECT_TRUE(sent.Of(msg::E_SVR_MSG_ID_BUY_SALE_ITEM).empty());
    const auto orders = sent.Of(msg::E_SVR_MSG_ID_PAY_ORDER);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].iPlatType, 6);
    EXPECT_EQ(orders[0].iBuyItemID, 601);
    EXPECT_EQ(orders[0].iPayCount, 99);
    EXPECT_EQ(orders[1].iBuyItemID, 602);
    // BuyingItem holds the latest order, so 602 has replaced 601. It is checked before being
    // dereferenced.
    ASSERT_TRUE(shop.BuyingItem);
    EXPECT_EQ(shop.BuyingItem->saleID, 602);
}

TEST_F(ShopModuleTest, SaleListsKeepTheirFirstTypeAndEmptyListsGoAway) {
    // Sale 5 appears in two lists of one reply. The id lookup keeps the type met first, while the
    // second list is still stored.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST,
                                 {.reptSaleItemList = {{.eSaleType = EN_SALE_TYPE_LIMIT_ITEM,
                                                        .reptSaleItemList = {{.iSaleId = 5}}},
                                                       {.eSaleType = EN_SALE_TYPE_DIAMON,
                                                        .reptSaleItemList = {{.iSaleId = 5}}}},
                                  .eSaleType = EN_SALE_TYPE_ALL});
    EXPECT_EQ(data.SaleIdToSaleType().at(5), EN_SALE_TYPE_LIMIT_ITEM);
    EXPECT_TRUE(data.SaleList(EN_SALE_TYPE_DIAMON));

    // A reply for a single type that carries no items removes that list, so SaleList gives a false
    // value rather than an empty list.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST,
                                 {.reptSaleItemList = {{.eSaleType = EN_SALE_TYPE_LIMIT_ITEM}},
                                  .eSaleType = EN_SALE_TYPE_LIMIT_ITEM});
    EXPECT_FALSE(data.SaleList(EN_SALE_TYPE_LIMIT_ITEM));
}

TEST_F(ShopModuleTest, APurchaseAsksAgainForItsListOrTellsTheWindowThatSellsIt) {
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST,
        {.reptSaleItemList = {{.eSaleType = EN_SALE_TYPE_DIAMON,
                               .reptSaleItemList = {{.iSaleId = 601, .sName = "Gems"}}},
                              {.eSaleType = EN_SALE_TYPE_VIT,
                               .reptSaleItemList = {{.iSaleId = 801, .iLimitBuyNum = 0}}}},
         .eSaleType = EN_SALE_TYPE_ALL});
    const std::vector<TItemInfo> skin = {{.iItemId = 7, .iItemCount = 1, .iItemType = 9}};
    // Each row gives the sale bought, the items in the reply, the exact notifications expected,
    // and how many list and skin requests should follow.
    const struct {
        int sale;
        std::vector<TItemInfo> items;
        std::vector<std::string> heard;
        size_t listsAsked, skinsAsked;
    } cases[] = {
        // The pass card tells its window alone.
        {100, skin, {NotifyStrings::Mode_BattleOrder::UpdateAfterBuyVIP}, 0, 0},
        // A sale of no list the shop holds ends once its skin is asked for.
        {999, skin, {}, 0, 1},
        {601,
         {{.iItemId = 2, .iItemCount = 60, .iItemType = 1}},
         {NotifyStrings::Mode_Shopping::Play_Buy_Animation},
         1,
         0},
        {801, {}, {NotifyStrings::VitResume::BuyVit_Success}, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each row keeps counts apart: 601 asks for one list, and 801 right
        // after it must show none.
        const SentRequests sent;
        const Ptr<Heard> heard = New<Heard>();
        CUIFrame::CreateControl(heard);
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_BUY_SALE_ITEM,
                                     {.reptItemInfo = c.items, .iSaleId = c.sale});
        // EXPECT lets the loop go on after a mismatch, so the control is still deleted below. The
        // sale id printed with a failure tells which row it was.
        EXPECT_EQ(heard->names, c.heard) << c.sale;
        EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST).size(), c.listsAsked) << c.sale;
        EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_QUERY_ALL_SKIN).size(), c.skinsAsked) << c.sale;
        CUIFrame::DeleteControl("Heard");
    }
    EXPECT_EQ(BuyVit_Module::GetModule().GetModuleData().leftBuyNum, 0);
}

TEST_F(ShopModuleTest, TheEnergyPricesCountThePurchasesMadeFromThoseLeft) {
    BuyVit_Module& energy = BuyVit_Module::GetModule();
    // This local hides the fixture's data field, so the checks below read the energy module and
    // not the shop.
    const auto& data = energy.GetModuleData();
    // Purchases made are the number of prices minus those left: with three prices, 1 left gives 2,
    // and -1 left gives 4. The last row expects 4 only because the row before it left that value,
    // so the order of the rows matters.
    const struct {
        int left, made;
    } cases[] = {{1, 2}, {0, 3}, {-1, 4}, {5, 4}};  // more left than prices: unchanged
    for (const auto& [left, made] : cases) {
        energy.InitUpPrices({10, 20, 40}, left);
        EXPECT_EQ(data.numOfBuyTime, made) << left;
        EXPECT_EQ(data.leftBuyNum, left);
        EXPECT_EQ(data.upPrices, (std::vector<int>{10, 20, 40}));
    }
}

TEST_F(ShopModuleTest, PricesShowInTheirCurrency) {
    // Amounts of currency type 4 are in hundredths, so 499 becomes $4.99, but zero drops the
    // decimals. Type 2 prints the bare number.
    EXPECT_EQ(ShoppingProxy::GetPriceString(4, 499), "$4.99");
    EXPECT_EQ(ShoppingProxy::GetPriceString(4, 0), "$0");
    EXPECT_EQ(ShoppingProxy::GetPriceString(2, 120), "120");
}

TEST_F(ShopModuleTest, SpecialOffersShowUntilBoughtAndCountDownToTheirLimit) {
    EditTables(
        [](cfg::TAllGameCfg& tables) { tables.reptSaleItem = {{.iID = 1201, .iLimitBuyNum = 2}}; });
    // One reading of the clock sets both end times: 1201 has 100 seconds to run and 1202 none, and
    // the countdown reports the 100.
    const int64_t now = TimeUtil::GetLocationTimeStamp();
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST,
        {.reptSaleItemList = {{.eSaleType = EN_SALE_TYPE_ENCOURAGE,
                               .reptSaleItemList = {{.iSaleId = 1201, .lSaleEndTime = now + 100},
                                                    {.iSaleId = 1202, .lSaleEndTime = now}}}},
         .eSaleType = EN_SALE_TYPE_ENCOURAGE});
    EXPECT_TRUE(welfare.CheckCanShowSpecialOffer());
    EXPECT_EQ(welfare.CheckSpecialOfferCountTimeTime(), 100);

    // Set by hand because no purchase is started here; the reply is then handled with 1201 as the
    // sale being bought.
    welfare.GetModuleData().CurrentBuyItemSaleID = 1201;
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = 1201});
    EXPECT_FALSE(welfare.CheckCanShowSpecialOffer());
    EXPECT_TRUE(welfare.CheckCanShowSpecialOfferRedPoint());
    // The first response hid the offer but left its red point on. A second response for the same
    // sale turns that off too.
    welfare.OnBuySaleItemRsp(1201);
    EXPECT_FALSE(welfare.CheckCanShowSpecialOfferRedPoint());
}

TEST_F(ShopModuleTest, FirstChargeHidesOnceEveryDayIsCollected) {
    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptActivity_SCJL = {{.iDay = 1}, {.iDay = 2}, {.iDay = 3}};
    });
    // Days 1 and 3 of the three in the table are already collected, so day 2 alone keeps the offer
    // visible. Collecting it in the next reply completes the set.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SCSR_ACT_INFO,
                                 {.iDay = 3, .reptGetList = {1, 3}, .bShowPanel = true});
    EXPECT_TRUE(welfare.CheckCanShowFirstCharge());
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SCSR_ACT_GET, {.iDay = 2});
    EXPECT_FALSE(welfare.CheckCanShowFirstCharge());

    // Even a flag saying a reward can be claimed raises no red point at this stage.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SC_ACT_INFO, {.iSCFlag = E_SC_ACT_FLAG_CAN_GET});
    EXPECT_FALSE(welfare.CheckCanShowFirstChargeRedPoint());
}

TEST_F(ShopModuleTest, PassWithoutRecordsHasRewardsWaiting) {
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_MEDAL_PANEL,
                                 {.iSeasonID = 3, .iSeasonEndTime = 500});
    EXPECT_TRUE(BattleOrder_Module::JudgeCanGetAll());
    EXPECT_EQ(pass.GetModuleData().curSeason, 3);

    // An award reply with no entries comes first and must be harmless; the next one records level
    // 1 as collected on the free side, after which nothing is left to claim.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_MEDAL_AWARD, {});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_MEDAL_AWARD,
                                 {.reptGetInfo = {{.iLevel = 1, .bFreeFlag = true}}});
    EXPECT_FALSE(BattleOrder_Module::JudgeCanGetAll());
}

}  // namespace
