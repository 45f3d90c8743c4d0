#include "net/protocol/player.h"
#include "net/protocol/shop.h"
#include "server/features/heroes.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr int kAlderSale = 401;  // hero 1002 for 12000 gold, once room 10 of chapter 1 is reached
constexpr int kAlder = 1002;

class HeroShopServerTest : public ServerTest {
protected:
    void Prepare(uint32_t gold, int chapter, int room) {
        AsPlayer([&](server::Call& call) {
            TBasic& basic = call.State<TBasic>();
            basic.nCoins = gold;
            basic.nMaxChapter = 100 + chapter;
            basic.nMaxLayer = room;
        });
    }
    bool Owns(int hero) {
        const auto heroes = Stored<server::THeroRecords>().reptHero;
        return std::ranges::find(heroes, hero, &THeroInfo::iRoleID) != heroes.end();
    }
    int Buy() { return player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = kAlderSale}).iRet; }
};

TEST_F(HeroShopServerTest, TheHeroSaleListOffersAlderForGold) {
    const TQuerySaleItemListRsp lists =
        player.Ask(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST, {.eSaleType = EN_SALE_TYPE_HERO});
    ASSERT_EQ(lists.reptSaleItemList.size(), 1u);
    const TSaleItem& offer = lists.reptSaleItemList[0].reptSaleItemList.at(0);
    EXPECT_EQ(offer.iItemId, kAlder);
    EXPECT_EQ(offer.iPriceType, 3);
    EXPECT_EQ(offer.iSaleMoney, 12000);
}

TEST_F(HeroShopServerTest, BuyingPaysOnceTheConditionIsMetAndRefusalsChangeNothing) {
    struct Case {
        uint32_t gold;
        int chapter, room;
        int code;
    } refused[] = {
        {11999, 1, 10, E_SVR_RET_GOLD_NOT_ENOUGH},  // too little gold
        {20000, 1, 9, E_SVR_RET_ROLE_LOCK},         // the room is not reached yet
    };
    player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    for (const Case& c : refused) {
        Prepare(c.gold, c.chapter, c.room);
        EXPECT_EQ(Buy(), c.code);
        EXPECT_EQ(Stored<TBasic>().nCoins, c.gold);
        EXPECT_FALSE(Owns(kAlder));
        EXPECT_TRUE(player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE).empty());
    }

    Prepare(12500, 2, 1);
    EXPECT_EQ(Buy(), 0);
    EXPECT_EQ(Stored<TBasic>().nCoins, 500u);
    EXPECT_TRUE(Owns(kAlder));
    // The gold's total and the hero both come by push.
    bool toldOfHero = false;
    for (const TDataNotify& push : player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE)) {
        for (const TDataNotifyGroup& group : push.reptDataGroup) {
            if (group.eNotifyType == NotifyType_Hero)
                toldOfHero = group.reptDataItem.at(0).iItemID == kAlder;
        }
    }
    EXPECT_TRUE(toldOfHero);

    // A hero is owned once: a second purchase keeps its gold.
    Prepare(20000, 2, 1);
    EXPECT_EQ(Buy(), E_SVR_RET_ROLE_EXIST);
    EXPECT_EQ(Stored<TBasic>().nCoins, 20000u);
}

}  // namespace
