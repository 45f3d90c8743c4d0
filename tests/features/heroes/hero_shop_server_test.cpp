/*
 * Buys a hero's sale from the local server and checks the answer, the stored player and the pushes
 * against each other. A test first writes gold and level straight into the player's state, then
 * sends the purchase as the client would, and reads the stored records back. Pushes collect
 * between calls, so they are emptied before a purchase whose pushes matter.
 */
#include "net/protocol/player.h"
#include "net/protocol/shop.h"
#include "server/features/heroes.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr int kCinderSale = 401;  // hero 1003 for 12000 gold, from player level 10
constexpr int kCinder = 1003;

class HeroShopServerTest : public ServerTest {
protected:
    // Only gold and level are overwritten. Heroes already owned stay, which the second purchase
    // relies on.
    void Prepare(uint32_t gold, int level) {
        AsPlayer([&](server::Call& call) {
            TBasic& basic = call.State<TBasic>();
            basic.nCoins = gold;
            basic.nLevel = level;
        });
    }
    // The list is held in a local so that both iterators belong to the same one.
    bool Owns(int hero) {
        const auto heroes = Stored<server::THeroRecords>().reptHero;
        return std::ranges::find(heroes, hero, &THeroInfo::iRoleID) != heroes.end();
    }
    int Buy() { return player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = kCinderSale}).iRet; }
};

TEST_F(HeroShopServerTest, TheHeroSaleListOffersCinderForGold) {
    const TQuerySaleItemListRsp lists =
        player.Ask(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST, {.eSaleType = EN_SALE_TYPE_HERO});
    ASSERT_EQ(lists.reptSaleItemList.size(), 1u);
    const TSaleItem& offer = lists.reptSaleItemList[0].reptSaleItemList.at(0);
    EXPECT_EQ(offer.iItemId, kCinder);
    EXPECT_EQ(offer.iPriceType, 3);
    EXPECT_EQ(offer.iSaleMoney, 12000);
}

TEST_F(HeroShopServerTest, BuyingPaysOnceTheConditionIsMetAndRefusalsChangeNothing) {
    struct Case {
        uint32_t gold;
        int level;
        int code;
    } refused[] = {
        {11999, 10, E_SVR_RET_GOLD_NOT_ENOUGH},  // too little gold
        {20000, 9, E_SVR_RET_ROLE_LOCK},         // the level is not reached yet
    };
    player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    // Each case misses one condition by one: 11999 gold against a price of 12000 at a sufficient
    // level, then level 9 against 10 with gold to spare. The code therefore tells which check
    // refused.
    for (const Case& c : refused) {
        Prepare(c.gold, c.level);
        EXPECT_EQ(Buy(), c.code);
        EXPECT_EQ(Stored<TBasic>().nCoins, c.gold);
        EXPECT_FALSE(Owns(kCinder));
        // Nothing may have been pushed since the queue was emptied, so a refusal must not announce
        // a change.
        EXPECT_TRUE(player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE).empty());
    }

    Prepare(12500, 10);
    EXPECT_EQ(Buy(), 0);
    // 12500 less the price of 12000 leaves 500.
    EXPECT_EQ(Stored<TBasic>().nCoins, 500u);
    EXPECT_TRUE(Owns(kCinder));
    // The gold's total and the hero both come by push.
    bool toldOfHero = false;
    for (const TDataNotify& push : player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE)) {
        for (const TDataNotifyGroup& group : push.reptDataGroup) {
            // Groups of other kinds, such as the gold's, are passed over.
            if (group.eNotifyType == NotifyType_Hero)
                toldOfHero = group.reptDataItem.at(0).iItemID == kCinder;
        }
    }
    EXPECT_TRUE(toldOfHero);

    // A hero is owned once: a second purchase keeps its gold.
    Prepare(20000, 11);
    // Gold and level both suffice here, so owning the hero is the one reason left to refuse.
    EXPECT_EQ(Buy(), E_SVR_RET_ROLE_EXIST);
    EXPECT_EQ(Stored<TBasic>().nCoins, 20000u);
}

}  // namespace
