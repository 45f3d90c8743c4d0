// The buy-hero window, filled by the shop's offer and buying through the local server.

#include <gtest/gtest.h>

#include "core/game/game_sprite_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "net/protocol/player.h"
#include "net/protocol/shop.h"
#include "server/call.h"
#include "support/client/client_test.h"
#include "support/client/sent_requests.h"
#include "support/picture.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

constexpr int kAlder = 1002;
constexpr int kAlderSale = 401;
// The skin's id is the hero's id, 1002, times 100.
constexpr int kAlderSkin = 100200;

class BuyHeroTest : public ClientTest {
protected:
    void Offer(NotifyStrings::Name kind, const TSaleItem& offer) {
        // The window is shown before the offer is sent, because the offer reaches it as a
        // notification and the window has to be there to receive it.
        App_Panel::ShowWindow(WindowID_BuyHero);
        CUIFrame::SendNotification(kind, offer);
        RunFrames(30);  // the pop-up grows in
    }
    static std::string TextOf(std::string_view path) {
        return Find(WindowID_BuyHero, path)->GetComponent<Text>()->GetText();
    }
    static Ptr<Sprite> Currency() {
        return Find(WindowID_BuyHero, "popup/BtnBuy/Icon")->GetComponent<Image>()->GetSprite();
    }
};

TEST_F(BuyHeroTest, AHeroOfferShowsItsNameAndItsPriceInItsCurrency) {
    EnterAccount();
    // The price type picks the icon: 3 stands for coins and 2 for gems.
    struct {
        int priceType;
        const char* icon;
    } cases[] = {{3, "icon_coin"}, {2, "icon_gem"}};
    for (const auto& c : cases) {
        // The second round finds the window still open from the first, so the new offer has to
        // replace the icon of the old one.
        Offer(NotifyStrings::Mode_Role::BuyHero, {.iSaleId = kAlderSale,
                                                  .iItemId = kAlder,
                                                  .iPriceType = c.priceType,
                                                  .iSaleMoney = 500});
        EXPECT_EQ(TextOf("popup/Title/Text"), "Lantern Warden ♦ Alder");
        EXPECT_EQ(TextOf("popup/Content/Name/Text"), "Lantern Warden ♦ Alder");
        EXPECT_EQ(TextOf("popup/BtnBuy/Text"), "500");
        // Compares the sprite itself with the one the sprite manager gives for that name, so a
        // wrong currency fails even if some icon is shown.
        EXPECT_EQ(Currency(), CGameSpriteMgr::GetItemUI(c.icon)) << c.icon;
        EXPECT_TRUE(
            Find(WindowID_BuyHero, "popup/Content/Role/Image")->GetComponent<Image>()->GetSprite());
    }
    Picture::Take().Save("buy_hero");
}

TEST_F(BuyHeroTest, ASkinOfferTurnsTheWindowToTheSkinUntilTheNextOffer) {
    EnterAccount();
    Offer(NotifyStrings::Mode_Role::BuyHero,
          {.iSaleId = kAlderSale, .iItemId = kAlder, .iPriceType = 3, .iSaleMoney = 500});
    Offer(NotifyStrings::Mode_Role::BuySkin,
          {.iSaleId = 9, .iItemId = kAlderSkin, .iPriceType = 2, .iSaleMoney = 80});
    EXPECT_EQ(TextOf("popup/Title/Text"), "Classic skin ♦ Alder");
    EXPECT_EQ(TextOf("popup/BtnBuy/Text"), "80");

    // Reopened with no offer, it still shows the skin.
    finger.Tap(Find(WindowID_BuyHero, "popup/Title/BtnClose"));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BuyHero));
    // Only the window is shown again and no notification is sent, so whatever it displays was kept
    // from before it was closed.
    App_Panel::ShowWindow(WindowID_BuyHero);
    RunFrames(30);
    EXPECT_EQ(TextOf("popup/Title/Text"), "Classic skin ♦ Alder");
}

// An offer that names no sale leaves the window with nothing to buy, not with the last sale.
TEST_F(BuyHeroTest, AnOfferWithoutASaleLeavesNothingToBuy) {
    EnterAccount();
    // A real sale is offered first and closed without buying, so that there is a last sale which
    // the empty offer has to clear.
    Offer(NotifyStrings::Mode_Role::BuySkin,
          {.iSaleId = 9, .iItemId = kAlderSkin, .iPriceType = 2, .iSaleMoney = 80});
    finger.Tap(Find(WindowID_BuyHero, "popup/Title/BtnClose"));
    App_Panel::ShowWindow(WindowID_BuyHero);
    CUIFrame::SendNotification(NotifyStrings::Mode_Role::BuySkin);
    RunFrames(30);
    // Made just before the tap, so that it holds only what the tap itself sends.
    const SentRequests sent;
    finger.Tap(Find(WindowID_BuyHero, "popup/BtnBuy"));
    EXPECT_TRUE(sent.Of(msg::E_SVR_MSG_ID_BUY_SALE_ITEM).empty());
}

TEST_F(BuyHeroTest, BuyingSendsOnePurchaseAndClosesAtOnce) {
    EnterAccount();
    {
        // Opened before any offer came, it has nothing to buy.
        App_Panel::ShowWindow(WindowID_BuyHero);
        RunFrames(30);
        // This record ends with the block, and the purchase below is counted by a fresh one.
        const SentRequests sent;
        finger.Tap(Find(WindowID_BuyHero, "popup/BtnBuy"));
        EXPECT_TRUE(sent.Of(msg::E_SVR_MSG_ID_BUY_SALE_ITEM).empty());
        // The button closes the window even when there is nothing to buy.
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BuyHero));
    }
    Offer(NotifyStrings::Mode_Role::BuyHero,
          {.iSaleId = kAlderSale, .iItemId = kAlder, .iPriceType = 3, .iSaleMoney = 500});
    const SentRequests sent;
    finger.Tap(Find(WindowID_BuyHero, "popup/BtnBuy"));
    // No frame is run between the tap and these checks: the request goes out and the window closes
    // without waiting for the server's reply.
    const auto purchases = sent.Of(msg::E_SVR_MSG_ID_BUY_SALE_ITEM);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].iSaleId, kAlderSale);
    EXPECT_EQ(purchases[0].iBuyNum, 1);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BuyHero));
}

// Cinder is the hero that the shop sells, for 12000 gold from level 10.
TEST_F(BuyHeroTest, TheHeroComesOnlyWhenThePlayerCanPay) {
    constexpr int kCinder = 1003;
    // The level already meets the hero's condition, so gold alone decides. The 11000 coins are
    // 1000 short of the price.
    EnterAccount([](server::Call& call) {
        call.State<TBasic>().nCoins = 11000;
        call.State<TBasic>().nLevel = 10;
    });
    for (const uint32_t gold : {11000u, 12000u}) {
        // The gold is set in the server's state of the player, from which the price is paid.
        AsPlayer([gold](server::Call& call) { call.State<TBasic>().nCoins = gold; });
        // Goes through the shop's real offer and not the Offer helper, so the sale and its price
        // are not made up by the test.
        Role_Module::BuyHero(kCinder);
        ASSERT_TRUE(AwaitWindow(WindowID_BuyHero));
        RunFrames(30);
        finger.Tap(Find(WindowID_BuyHero, "popup/BtnBuy"));
        RunFrames(30);  // the reply, the hero's push and the hero query
        // The first round must leave the hero locked and the second unlock it. Both are looked up
        // in the client's role data, after the frames that bring the news.
        EXPECT_EQ(Role_Module::GetRole(kCinder)->IsUnlock(), gold == 12000u) << gold;
    }
    // 12000 less the price of 12000 leaves nothing, and the client's own purse has to show it.
    EXPECT_EQ(Player_Module::GetModule().Gold(), 0u);
}

}  // namespace
