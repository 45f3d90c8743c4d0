// The shop page of the lobby, played through its buttons against the local server.

#include <gtest/gtest.h>

#include "base/format.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/language/language_manager.h"
#include "core/storage/save_local_data.h"
#include "core/timing/time_util.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/player_module.h"
#include "features/shop/ad_slot_scroll_ctrl.h"
#include "features/shop/shopping_proxy.h"
#include "features/shop/shopping_sections.h"
#include "features/shop/shopping_ui_ctrl.h"
#include "login/sdk/desktop_store.h"
#include "net/proto_controller.h"
#include "net/protocol/payment.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/store.h"
#include "server/features/store_orders.h"
#include "support/client/client_test.h"
#include "support/layout_check.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

/// The first gold pack's item.
constexpr int kGoldPouch = 50101;

class ShopPageTest : public ClientTest {
protected:
    void OpenPage(const std::function<void(server::Call&)>& prepare = {}) {
        EnterLobby([&prepare](server::Call& call) {
            PassTutorial(call);
            if (prepare) prepare(call);
        });
        finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
        RunFrames(60);
        DesktopStore::SetSettle([this](const std::string& order) {
            return server::CompleteStoreOrder(*server, order);
        });
    }
    static ShoppingUICtrl& Page() {
        return *ViewOf(WindowID_Main)->GetComponentInChildren<ShoppingUICtrl>();
    }
    static std::string TextAt(PanelType id, std::string_view path) {
        return Find(id, path)->GetComponent<Text>()->GetText();
    }
    /// The first cell of a section's list, brought into view.
    Ref<SceneObject> FirstCell(std::string_view list) {
        const Ref<SceneObject> cell = Find(WindowID_Main, list)->Child(0);
        finger.ScrollTo(cell);
        return cell;
    }
    /// Brings the chests' odds button into view and opens their window with it; gives the button.
    Ref<SceneObject> OpenOdds() {
        const Ref<SceneObject> chance = Find(WindowID_Main, "Title/BtnChance");
        finger.ScrollTo(chance);
        RunFrames(5);
        finger.Tap(chance);
        RunFrames(5);
        return chance;
    }
    /// Buys what the store's sheet shows.
    void PayAtTheStore() {
        ASSERT_TRUE(AwaitWindow(WindowID_StoreSheet));
        finger.Tap(Find(WindowID_StoreSheet, "Buy"));
    }
};

TEST_F(ShopPageTest, ThePageShowsItsSections) {
    OpenPage([](server::Call& call) { call.State<TBasic>().nLevel = 6; });
    for (const std::string& error : TakeLoggedErrors()) ADD_FAILURE() << error;
    EXPECT_FALSE(ShowsText("Coming soon"));
    // The gift packs head the page, the strip of packs next.
    const Ref<SceneObject> sections = Page().Node()->Require("ScrollView/Viewport/Content");
    ASSERT_GE(sections->ChildCount(), 2);
    EXPECT_EQ(sections->Child(0), Page().Bags()->go);
    EXPECT_TRUE(sections->Child(1)->Find("VisableArea"));
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{720, 960}}) {
        Screen::SetSize(width, height);
        RunFrames(5);
        const std::string shape = height == 1280 ? "" : "_short";
        for (const char* section :
             {"VisableArea", "bags", "items", "diamonds", "FundPanel", "golds"}) {
            finger.ScrollTo(Find(WindowID_Main, section));
            RunFrames(10);
            Picture::Take().Save(std::string("shop_page_") + section + shape);
        }
    }
    // The daily picks: the free one first, two more for gold or gems, then those that open
    // with the player's level.
    const ShoppingItems* picks = Page().Items();
    ASSERT_TRUE(picks);
    const Ref<SceneObject> first = Find(WindowID_Main, "items")->Child(0);
    EXPECT_TRUE(first->Find("BtnFree")->ActiveSelf());
    EXPECT_FALSE(first->Find("LockedPanel")->ActiveSelf());
    EXPECT_GT(picks->RemainSecs(), 0);
    // A pick above the player's level names its level in the player's language.
    const Ref<SceneObject> locked = Find(WindowID_Main, "lockedItems")->Child(1);
    EXPECT_TRUE(locked->Find("LockedPanel")->ActiveSelf());
    EXPECT_EQ(locked->Find("LockedPanel/BackIcon/Text")->GetComponent<Text>()->GetText(),
              "Unlocks at Lv. 10");

    // A pack's tag reads its worth as a share of its price, as "1000%" for 1000 at 100; the
    // cards stand cheapest first, as the stored list does.
    const auto& packs =
        *ShoppingProxy::GetModule().GetModuleData().AllSaleItemList().Find(EN_SALE_TYPE_LIMIT_ITEM);
    const Ref<SceneObject> cards = Find(WindowID_Main, "bags");
    ASSERT_EQ(Page().Bags()->CardCount(), packs.size());
    for (size_t i = 0; i < packs.size(); ++i) {
        ASSERT_GT(packs[i].iSaleMoney, 0);
        const std::string share =
            std::to_string(packs[i].iRawSaleMoney * 100 / packs[i].iSaleMoney);
        EXPECT_EQ(cards->Child(static_cast<int>(i))
                      ->Find("Panel/Tag/Text")
                      ->GetComponent<Text>()
                      ->GetText(),
                  share + "% value");
    }
    // Spanish sets the sign apart, as its odds do: "Valor 1000 %".
    LanguageManager::Instance().ChangeLanguage("ES_ES");
    CUIFrame::SendNotification(NotifyStrings::MainUI::SwitchLanguage);
    RunFrames(5);
    const std::string share = std::to_string(packs[0].iRawSaleMoney * 100 / packs[0].iSaleMoney);
    EXPECT_EQ(cards->Child(0)->Find("Panel/Tag/Text")->GetComponent<Text>()->GetText(),
              "Valor " + share + " %");
}

// A pack's contents show their plates whole, with no part of the frame squeezed into a blur,
// and each count inside its plate's rim, however long the number.
TEST_F(ShopPageTest, APacksContentsShowWholePlatesWithTheirCountsInsideTheRim) {
    OpenPage();
    const Ref<SceneObject> card = FirstCell("bags");
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        RunFrames(5);
        finger.ScrollTo(card);
        RunFrames(5);
        EXPECT_TRUE(LaidOut(card)) << height;
        const Picture picture = Picture::Take();
        picture.Save("shop_pack_contents_720x" + std::to_string(height));
        int contents = 0;
        for (const char* row : {"Panel/Bags/BagRow1", "Panel/Bags/BagRow2"}) {
            const Ref<SceneObject> icons = card->Require(row);
            for (int i = 0; i < icons->ChildCount(); ++i) {
                const Ref<SceneObject> plate = icons->Child(i)->Require("Panel");
                const Rect area = UiRect::Of(plate)->WorldBounds();
                EXPECT_TRUE(SidesLookAlike(picture, area)) << plate->Path() << ", " << height;
                // The frame of a quality's plate reaches 16 of its sprite's pixels in from each
                // edge: its margin, outline and light rim.
                const Ref<Text> count = plate->Require<Text>("Count/Text");
                const std::optional<Rect> letters = LettersOf(*count);
                ASSERT_TRUE(letters) << plate->Path();
                const float rim = 16 * plate->GetComponent<Image>()->BorderScale() - 1;
                EXPECT_GE(letters->x, area.x + rim) << count->GetText() << ", " << height;
                EXPECT_LE(letters->Max().x, area.Max().x - rim)
                    << count->GetText() << ", " << height;
                EXPECT_GE(letters->y, area.y + rim) << count->GetText() << ", " << height;
                ++contents;
            }
        }
        EXPECT_GE(contents, 4);
    }
}

// The free pick is no purchase: its confirmation names it, says Free and what it gives.
TEST_F(ShopPageTest, TheFreePickSaysFreeAndWhatItGives) {
    OpenPage();
    const Ref<SceneObject> free = FirstCell("items");
    ASSERT_TRUE(free->Find("BtnFree")->ActiveSelf());
    finger.Tap(free->Find("BtnFree"));
    RunFrames(5);
    const Ref<SceneObject> panel = Page().Node()->Find("BuyConfirmPanel");
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(TextAt(WindowID_Main, "BuyConfirmPanel/Panel/BtnBuy/Price"), CommonText(400051));
    EXPECT_EQ(TextAt(WindowID_Main, "BuyConfirmPanel/Panel/Title/Title").find('?'),
              std::string::npos);
    EXPECT_FALSE(TextAt(WindowID_Main, "BuyConfirmPanel/Panel/BG/Gives").empty());
    EXPECT_FALSE(panel->Find("Panel/BtnBuy/CurrencyIcon")->ActiveSelf());
    const auto middle = [&](std::string_view path) {
        const auto corners = UiRect::Of(panel->Find(path))->WorldCorners();
        return (corners[0].x + corners[2].x) / 2;
    };
    EXPECT_NEAR(middle("Panel/BtnBuy/Price"), middle("Panel/BtnBuy"), 1.0f)
        << "with no currency beside it, Free stands in the middle of its button";
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        RunFrames(5);
        EXPECT_TRUE(LaidOut(panel->Find("Panel"))) << height;
        Picture::Take().Save("shop_free_pick_720x" + std::to_string(height));
    }
    // Taken, it is toasted in the words of every purchase, which say it was got, not bought.
    const auto* picks = ShoppingProxy::GetModule().GetModuleData().AllSaleItemList().Find(
        EN_SALE_TYPE_DAY_SELECTION);
    ASSERT_TRUE(picks && !picks->empty());
    ASSERT_EQ(picks->front().iSaleMoney, 0);
    const std::string name = ShoppingProxy::SaleName(picks->front());
    finger.Tap(panel->Find("Panel/BtnBuy"));
    const std::string toast = Format(CommonText(400025), name);
    EXPECT_TRUE(RunUntil([&] { return ShowsText(toast); })) << toast;
    EXPECT_FALSE(ShowsText("Bought"));
}

// The chests' odds come from the weights that the openings draw by, each quality of gear with
// its share.
TEST_F(ShopPageTest, TheChestOddsListEachChestsChances) {
    OpenPage();
    const Ref<SceneObject> chance = OpenOdds();
    const Ref<SceneObject> panel = Page().Node()->Find("BoxChancePanel");
    ASSERT_TRUE(panel->ActiveSelf());
    const std::string odds = TextAt(WindowID_Main, "BoxChancePanel/Panel/Main/Content/Text");
    // The wooden chest's ten pieces weigh 70 five times and 30 five times; a share keeps a decimal.
    for (const std::string& line : {std::string("Wooden Chest\nCommon: 70%\nFine: 30%"),
                                    std::string("Royal Chest"), std::string(".5%")}) {
        EXPECT_NE(odds.find(line), std::string::npos) << line << " in " << odds;
    }
    // Each chest's blurb names the qualities of gear that its odds list, and no other, in every
    // language. Letters are compared without case, accented capitals too ("Épico", "épico").
    const auto lower = [](std::string words) {
        for (size_t i = 0; i < words.size(); ++i) {
            const auto c = static_cast<unsigned char>(words[i]);
            if (c < 0x80) {
                words[i] = static_cast<char>(std::tolower(c));
            } else if (c == 0xC3 && i + 1 < words.size()) {
                const auto next = static_cast<unsigned char>(words[++i]);
                if (next >= 0x80 && next <= 0x9E && next != 0x97)
                    words[i] = static_cast<char>(next + 0x20);
            }
        }
        return words;
    };
    const auto reopen = [&] {
        finger.Tap(panel->Find("Panel/Main/BtnOK"));
        RunFrames(5);
        finger.Tap(chance);
        RunFrames(5);
    };
    for (const auto& [language, name] : LanguageManager::languagedic()) {
        LanguageManager::Instance().ChangeLanguage(language);
        reopen();
        const std::string shown = TextAt(WindowID_Main, "BoxChancePanel/Panel/Main/Content/Text");
        for (const int chest : {204, 205, 206}) {
            const auto row = CDTMgr::Instance().DT_Item.GetItemByID(chest);
            ASSERT_TRUE(row);
            const size_t from = shown.find(row->sName);
            ASSERT_NE(from, std::string::npos) << row->sName << ", " << language;
            const std::string listed = shown.substr(from, shown.find("\n\n", from) - from);
            const std::string blurb = lower(row->sDec);
            for (int quality = 800022; quality <= 800027; ++quality) {
                const std::string qualityName = CommonText(quality);
                EXPECT_EQ(blurb.find(lower(qualityName)) != std::string::npos,
                          listed.find(qualityName + ":") != std::string::npos)
                    << row->sName << ", " << qualityName << ": " << row->sDec << ", " << language;
            }
        }
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    reopen();
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        RunFrames(5);
        EXPECT_TRUE(LaidOut(panel->Find("Panel"))) << height;
        Picture::Take().Save("shop_chest_odds_720x" + std::to_string(height));
    }
    // In Spanish a share is written with a decimal comma and its sign set apart.
    LanguageManager::Instance().ChangeLanguage("ES_ES");
    reopen();
    const std::string spanish = TextAt(WindowID_Main, "BoxChancePanel/Panel/Main/Content/Text");
    for (const std::string& share : {std::string(": 70 %"), std::string(",5 %")})
        EXPECT_NE(spanish.find(share), std::string::npos) << share << " in " << spanish;
    EXPECT_EQ(spanish.find(".5"), std::string::npos) << spanish;
    Picture::Take().Save("shop_chest_odds_es");
}

// A change of language reaches the odds window while it is open, where its title and its button
// kept the language that the page was made in until the game started again.
TEST_F(ShopPageTest, AnOpenOddsWindowTakesAChangeOfLanguage) {
    OpenPage();
    OpenOdds();
    LanguageManager::Instance().ChangeLanguage("ES_ES");
    RunFrames(5);
    EXPECT_EQ(TextAt(WindowID_Main, "BoxChancePanel/Panel/Title/Text"), CommonText(400054));
    EXPECT_EQ(TextAt(WindowID_Main, "BoxChancePanel/Panel/Main/BtnOK/Text"), CommonText(1700006));
    const std::string odds = TextAt(WindowID_Main, "BoxChancePanel/Panel/Main/Content/Text");
    EXPECT_TRUE(odds.starts_with(CommonText(400053))) << odds;
    EXPECT_NE(odds.find(": 70 %"), std::string::npos) << odds;
    EXPECT_NE(CommonText(400054), "Chest Odds");
    Picture::Take().Save("shop_chest_odds_after_a_change_of_language");
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

// Gems are bought for money through the store's sheet, gold for gems after the page's
// confirmation; each time the bar shows what the server holds.
TEST_F(ShopPageTest, GemsForMoneyAndGoldForGemsShowAsTheServerCountsThem) {
    OpenPage();
    finger.Tap(FirstCell("diamonds"));
    PayAtTheStore();
    ASSERT_TRUE(RunUntil([] { return Player_Module::GetModule().Diamond() == 60; }));
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 60u);
    EXPECT_EQ(TextAt(WindowID_Currency, "Diamond/Text"), "60");

    finger.Tap(FirstCell("golds"));
    RunFrames(5);
    EXPECT_EQ(TextAt(WindowID_Main, "BuyConfirmPanel/Panel/Title/Title"), "Buy Pouch of Gold?");
    EXPECT_EQ(TextAt(WindowID_Main, "BuyConfirmPanel/Panel/BtnBuy/Price"), "20");
    Picture::Take().Save("shop_gold_confirm");
    finger.Tap(Find(WindowID_Main, "BuyConfirmPanel/Panel/BtnBuy"));
    ASSERT_TRUE(RunUntil([] { return Player_Module::GetModule().Gold() == 1000; }));
    EXPECT_EQ(Player_Module::GetModule().Diamond(), 40u);
    EXPECT_EQ(Stored<TBasic>().nCoins, 1000u);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 40u);
    RunFrames(10);
    EXPECT_EQ(TextAt(WindowID_Currency, "Gold/Text"), "1.00K");
    EXPECT_EQ(TextAt(WindowID_Currency, "Diamond/Text"), "40");
    EXPECT_FALSE(Page().Node()->Find("BuyConfirmPanel")->ActiveSelf());
}

// The store's sheet lies whole on the screen that it opens on, though the window was made
// shorter after the start.
TEST_F(ShopPageTest, TheStoresSheetFitsTheScreenThatItOpensOn) {
    OpenPage();
    Screen::SetSize(720, 960);
    RunFrames(5);
    finger.Tap(FirstCell("diamonds"));
    ASSERT_TRUE(AwaitWindow(WindowID_StoreSheet));
    RunFrames(5);
    Picture::Take().Save("shop_store_sheet_resized_720x960");
    for (const char* button : {"Buy", "Cancel"}) {
        const Rect bounds = UiRect::Of(Find(WindowID_StoreSheet, button))->WorldBounds();
        EXPECT_GE(bounds.y, 0) << button;
        EXPECT_LE(bounds.y + bounds.height, 960) << button;
    }
    PayAtTheStore();
    EXPECT_TRUE(RunUntil([] { return Player_Module::GetModule().Diamond() == 60; }));
}

// In another language the confirmation names the pack as the player's tables do, where it read
// the English name that the server sends.
TEST_F(ShopPageTest, AGoldPackIsNamedInThePlayersLanguage) {
    OpenPage();
    LanguageManager::Instance().ChangeLanguage(LanguageManager::ID);
    RunFrames(5);
    const std::string name = CDTMgr::Instance().DT_Item.GetItemByID(kGoldPouch)->sName;
    ASSERT_NE(name, "Pouch of Gold");
    finger.Tap(FirstCell("golds"));
    RunFrames(5);
    EXPECT_EQ(TextAt(WindowID_Main, "BuyConfirmPanel/Panel/Title/Title"),
              Format(CommonText(400022), name));
    // An item that the tables lack keeps the server's name.
    EXPECT_EQ(ShoppingProxy::SaleName({.iItemId = 999999999, .sName = "Pouch of Gold"}),
              "Pouch of Gold");
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

// The client dies once the player has paid at the store and before the server has granted
// anything; the store's word reaches the server after the client has started again. The gems
// then arrive once, and the receipt that the client kept, sent again at the start and once more
// while the store was still to be heard, hands out nothing more.
TEST_F(ShopPageTest, GemsPaidForAsTheClientDiesArriveOnceAfterTheNextStart) {
    OpenPage();
    finger.Tap(FirstCell("diamonds"));
    ASSERT_TRUE(AwaitWindow(WindowID_StoreSheet));
    const std::string order = DesktopStore::Pending()->cpOrderId;
    SaveLocalData::SetString(ShoppingProxy::keyVerifyCharge, "601@" + order + "@" + order);
    SaveLocalData::Save();
    DesktopStore::Cancel();  // the sheet goes with the client
    RestartClient();
    const Inbox verified(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY);
    EnterLobby();
    RunFrames(30);
    ASSERT_EQ(verified.Count(), 1u);
    EXPECT_EQ(verified[0].iRet, RouterClient::E_SVR_RET_CALL_SVR_TIME_OUT) << "asked again later";
    EXPECT_EQ(Player_Module::GetModule().Diamond(), 0u);
    EXPECT_FALSE(SaveLocalData::GetString(ShoppingProxy::keyVerifyCharge).empty());

    ASSERT_TRUE(server::CompleteStoreOrder(*server, order));
    EXPECT_FALSE(server::CompleteStoreOrder(*server, order));
    ASSERT_TRUE(RunUntil([] { return Player_Module::GetModule().Diamond() == 60; }));
    ASSERT_TRUE(
        RunUntil([] { return SaveLocalData::GetString(ShoppingProxy::keyVerifyCharge).empty(); }));
    ASSERT_EQ(verified.Count(), 2u);
    EXPECT_EQ(verified[1].iRet, 0);
    RunSeconds(10);
    EXPECT_EQ(Player_Module::GetModule().Diamond(), 60u);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 60u);
    EXPECT_EQ(TextAt(WindowID_Currency, "Diamond/Text"), "60");
}

// A bought pack leaves the page at once, though the shop tells of it without a list; the daily
// picks' refresh leaves the packs' sold-out time alone.
TEST_F(ShopPageTest, ABoughtPackLeavesThePageAndTheDailyRefreshLeavesThePacksAlone) {
    OpenPage([](server::Call& call) { call.State<TBasic>().nDiamonds = 100; });
    ShoppingBags* bags = Page().Bags();
    ASSERT_TRUE(bags);
    ASSERT_EQ(bags->CardCount(), 3u);
    finger.Tap(FirstCell("bags")->Find("BtnMask"));
    PayAtTheStore();
    ASSERT_TRUE(RunUntil([bags] { return bags->CardCount() == 2; }));
    // The receipt says what the pack gave, and the two cards left close up.
    ASSERT_TRUE(AwaitWindow(WindowID_HarvestWindow));
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_HarvestWindow)));
    const Picture receipt = Picture::Take();
    receipt.Save("shop_pack_receipt");
    // The equipment tab's bubble for the pack's new piece waits for a page that keeps room for
    // it: over the shop it would lie on the packs' prices, and on the receipt.
    const Ref<SceneObject> bubble = Find(WindowID_Main, "TabbarDown/ToggleEquip")->Find("Guide");
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->ActiveInHierarchy());
    App_Panel::CloseWindow(WindowID_HarvestWindow);
    RunFrames(10);
    EXPECT_FALSE(bubble->ActiveInHierarchy());
    const Ref<SceneObject> cards = Find(WindowID_Main, "bags");
    const auto bottom = [](const Ref<SceneObject>& card) {
        return card->GetComponent<UiRect>()->WorldCorners()[0].y;
    };
    const auto top = [](const Ref<SceneObject>& card) {
        return card->GetComponent<UiRect>()->WorldCorners()[1].y;
    };
    std::vector<Ref<SceneObject>> shown;
    for (int i = 0; i < cards->ChildCount(); ++i)
        if (cards->Child(i)->ActiveSelf()) shown.push_back(cards->Child(i));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GT(bottom(shown[0]), top(shown[1]) - 1) << "the first card stands over the second";
    EXPECT_LT(bottom(shown[0]) - top(shown[1]), 40.0f) << "no gap between the cards";
    const float sectionBottom = cards->GetComponent<UiRect>()->WorldCorners()[0].y;
    EXPECT_LT(bottom(shown[1]) - sectionBottom, 40.0f) << "no gap below the cards";
    // The section closes up to the head of the page and the next section to it, also once
    // the page is scrolled.
    const Ref<SceneObject> sections = Page().Node()->Require("ScrollView/Viewport/Content");
    for (const bool scrolled : {false, true}) {
        if (scrolled) {
            finger.ScrollTo(Find(WindowID_Main, "golds"));
            finger.ScrollTo(shown[0]);
            RunFrames(10);
        }
        EXPECT_NEAR(top(sections) - top(sections->Child(0)), 12.0f, 1.0f)
            << "no gap above the packs' heading, scrolled " << scrolled;
        EXPECT_NEAR(bottom(sections->Child(0)) - top(sections->Child(1)), 18.0f, 1.0f)
            << "no gap below the packs, scrolled " << scrolled;
    }
    Picture::Take().Save("shop_pack_bought");

    const int64_t soldOutEnd = ShoppingProxy::GetModule().GetModuleData().shoppingBagCountDown;
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_FRESH_SALE_ITEM,
        {.stSaleItem = TSaleItemList{.eSaleType = EN_SALE_TYPE_DAY_SELECTION,
                                     .lCountDown = TimeUtil::GetLocationTimeStamp() + 3600}});
    CUIFrame::SendNotification(NotifyStrings::Mode_Shopping::Update_Limit_Item);
    RunFrames(5);
    EXPECT_EQ(ShoppingProxy::GetModule().GetModuleData().shoppingBagCountDown, soldOutEnd);
    EXPECT_EQ(bags->CardCount(), 2u);
}

// A pack of the strip opens the page's buy panel with what the pack gives; the panel holds the
// pages still until it closes.
TEST_F(ShopPageTest, ThePackBuyPanelShowsThePackUntilItCloses) {
    OpenPage();
    const Ref<AdSlotScrollCtrl> strip =
        ViewOf(WindowID_Main)->GetComponentInChildren<AdSlotScrollCtrl>();
    ASSERT_TRUE(strip);
    ASSERT_FALSE(strip->Panels().empty());
    // The one pack shows in the strip's wide view.
    const Ref<SceneObject> pack = strip->Component::Node()->Find("ExpandPanel");
    ASSERT_TRUE(pack && pack->ActiveInHierarchy());
    finger.ScrollTo(pack);
    RunSeconds(1);
    finger.Tap(pack->Require("BtnBuy"));
    RunFrames(10);
    const Ref<SceneObject> panel = Page().Node()->Find("AdSlotBuyPanel");
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(panel->Find("BattleOrder")->ActiveSelf());
    EXPECT_FALSE(panel->Find("CphapterOpen")->ActiveSelf());
    EXPECT_FALSE(TextAt(WindowID_Main, "AdSlotBuyPanel/BtnBuy/Text").empty());
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        RunFrames(5);
        Picture::Take().Save("shop_pack_buy_720x" + std::to_string(height));
    }
    finger.Tap(Find(WindowID_Main, "AdSlotBuyPanel/BtnClose"));
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
