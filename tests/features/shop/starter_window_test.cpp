// The Starter window on tables of the test's own: how an offer's card takes its look, share off
// and state from its sale, and how the first purchase's days show what can be claimed.

#include <gtest/gtest.h>

#include "assets/resource_manager.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/shop/time_limit_welfare_module.h"
#include "features/shop/time_limit_welfare_panel.h"
#include "support/client/client_test.h"
#include "support/client/edit_tables.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

/// What both fixtures press: a tab of the window.
class StarterWindowBase : public ClientTest {
protected:
    using ClientTest::ClientTest;

    // Takes the tab's object name, such as "btnSpecialOffer", and resolves it under the scrolling
    // tab strip, so tests name a tab without knowing the strip's path.
    static Ref<SceneObject> Tab(std::string_view name) {
        return Find(WindowID_TimeLimitWelfare, fmt::format("TabBtns/Viewport/Content/{}", name));
    }
};

// The same id stands in the third day's award string below. The level set on this row is therefore
// what the stars at the end of the first purchase's test depend on.
constexpr int kEquipment = 1010101;

// Enters the lobby first, then swaps in its own table rows, and leaves opening the window to each
// test. Rows and module data must be in place before Open, since the window fills itself from
// them.
class StarterWindowTest : public StarterWindowBase {
protected:
    StarterWindowTest() {
        EnterLobby(PassTutorial);
        RunFrames(10);
        EditTables([](cfg::TAllGameCfg& tables) {
            // Emptied first, so that a sale id can match no row but the six added below.
            tables.reptSaleItem.clear();
            // Sale id, then what the pack costs against its raw price.
            const int sales[][3] = {{13001, 30, 100}, {13002, 60, 100}, {13003, 80, 100},
                                    {13015, 50, 100}, {13018, 50, 100}, {13020, 50, 100}};
            // The item id is the sale id plus 40000, 13001 giving 53001, as Offer builds it too.
            // The limit of 2 is what makes an offer with 2 bought count as sold out.
            for (const auto& [sale, price, raw] : sales)
                tables.reptSaleItem.push_back({.iID = sale,
                                               .iItemId = sale + 40000,
                                               .iSaleMoney = price,
                                               .iRawSaleMoney = raw,
                                               .iLimitBuyNum = 2});
            // Replaces the whole table, so the first purchase has exactly three days and the tab
            // three rows.
            tables.reptActivity_SCJL = {{.iDay = 1, .sAward = "1;2;100"},
                                        {.iDay = 2, .sAward = "1;1;3000|2;202"},
                                        {.iDay = 3, .sAward = "3;1010101;1"}};
            // Edits the row already in the table and leaves its other fields alone. Were the id
            // absent, the loop would change nothing and the star checks would lose their footing.
            for (auto& equip : tables.reptEquip)
                if (equip.iID == kEquipment) equip.iLevelLimit = 55;
        });
    }

    // The module's live data, not a copy. Tests write to it in place of a server's answer, and a
    // window already open takes the change up when a notification follows.
    TimeLimitWelfare_Module::ModuleData& Data() {
        return TimeLimitWelfare_Module::GetModule().GetModuleData();
    }

    // The end time is counted from the moment of the call, so 0 or a negative number gives an
    // offer that has already ended. The price is 50 whatever the sale, while the cards are
    // expected to show 70%, 39% or 19% off, so the share must come from the sale's table row.
    static TSaleItem Offer(int sale, int64_t secondsLeft, int bought = 0) {
        return {.iSaleId = sale,
                .iItemId = sale + 40000,
                .iPriceType = 2,
                .iSaleMoney = 50,
                .lSaleEndTime = TimeUtil::GetLocationTimeStamp() + secondsLeft,
                .iBuyNum = bought};
    }

    // Puts the offers into the module as one group of the encourage type, shows the window and, if
    // there are offers, turns to their tab. With an empty list nothing is tapped and the window
    // stays on the tab it opened with.
    void Open(std::vector<TSaleItem> offers) {
        // Read before the list is moved from below, after which its emptiness would no longer tell
        // what the caller passed.
        const bool toOffers = !offers.empty();
        Data().EncourageSaleItemListRsp =
            TQuerySaleItemListRsp{.reptSaleItemList = {{.eSaleType = EN_SALE_TYPE_ENCOURAGE,
                                                        .reptSaleItemList = std::move(offers)}},
                                  .eSaleType = EN_SALE_TYPE_ENCOURAGE};
        App_Panel::ShowWindow(WindowID_TimeLimitWelfare);
        RunFrames(3);
        if (toOffers) finger.Tap(Tab("btnSpecialOffer"));
        RunFrames(2);
    }

    static Ref<TimeLimitWelfare_Panel> Window() {
        return ViewOf(WindowID_TimeLimitWelfare)->Require<TimeLimitWelfare_Panel>("offset");
    }

    // The panel's own list by reference. A test that has the panel refreshed calls this again
    // instead of relying on cards it took earlier.
    static const std::vector<Ref<SpecialOffer_Item>>& Cards() {
        return ViewOf(WindowID_TimeLimitWelfare)
            ->Require<SpecialOffer_Panel>("offset/Panel/SpecialOfferPanel")
            ->Items();
    }

    // The path is relative to the layout the card has chosen, so one path serves Type1, Type2 and
    // Type3 alike.
    static std::string TextOf(const Ref<SpecialOffer_Item>& card, std::string_view path) {
        return card->CurrentType()->Require<Text>(path)->GetText();
    }

    // Reads the object's own flag and not its parents'. A price can thus be hidden by itself while
    // the block around it stays on, which the running-out test relies on.
    static bool Shown(const Ref<SpecialOffer_Item>& card, std::string_view path) {
        return card->CurrentType()->Require(path)->ActiveSelf();
    }
};

TEST_F(StarterWindowTest, AnOfferCardTakesItsLookAndShareOffFromItsSale) {
    // A sale counted by the period with nothing left to buy is left out.
    TSaleItem spent = Offer(13020, 100);
    // Apart from its id, this offer and its table row match those of 13018, which does get a card.
    // This field alone sets it apart.
    spent.iLimitBuyPeriod = 1;
    Open({Offer(13001, 100), Offer(13002, 100), Offer(13003, 100), Offer(13015, 100),
          Offer(13018, 100), spent});
    ASSERT_EQ(Window()->Selected(), TimeLimitWelfareTitleType::eSpecialOffer);
    // Stops the test on a wrong count, as the loop below indexes the cards by case.
    ASSERT_EQ(Cards().size(), 5u);

    // In the order of the offers passed to Open. The shares fit (1 - price / raw) * 100 in floats:
    // 0.8 is stored slightly high, leaving 19.99999, which floors to 19, while for 30 of 100 the
    // product rounds back to 70. Sales 13015 and 13018 reuse layouts Type3 and Type2 with pictures
    // of their own.
    const struct {
        const char* layout;
        int picture;
        const char* off;  // floored in single precision: 60 of 100 is 39 off, not 40
    } cases[] = {{"Type1", 1, "70%"},
                 {"Type2", 2, "39%"},
                 {"Type3", 3, "19%"},
                 {"Type3", 7, "50%"},
                 {"Type2", 6, "50%"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Ref<SpecialOffer_Item>& card = Cards()[i];
        EXPECT_EQ(card->CurrentType()->Name(), cases[i].layout) << i;
        EXPECT_EQ(card->CurrentType()->Require<Image>("Icon")->GetSprite(),
                  ResourceManager::LoadAsset<Sprite>("Images/atlas/FirstCharge/czlb_" +
                                                     std::to_string(cases[i].picture) + ".png"))
            << i;
        EXPECT_EQ(TextOf(card, "FakePrice/Text"), cases[i].off + CommonText(1900070)) << i;
        // All three layouts sit under the card's node, so choosing one must also switch the other
        // two off.
        int shownLayouts = 0;
        for (const char* layout : {"Type1", "Type2", "Type3"})
            shownLayouts += card->Node()->Require(layout)->ActiveSelf();
        EXPECT_EQ(shownLayouts, 1) << i;
    }
}

TEST_F(StarterWindowTest, AnEndedOrSoldOutOfferSaysSoInPlaceOfItsPrice) {
    // In turn: on sale, ended at this very moment, sold out with time left, and both sold out and
    // ended. The last expects the sold-out text, so being sold out goes before having ended.
    Open({Offer(13002, 100), Offer(13003, 0), Offer(13015, 100, 2), Offer(13018, -5, 2)});
    ASSERT_EQ(Cards().size(), 4u);
    const struct {
        bool priced;
        int state;  // the text in place of the price
    } cases[] = {{true, 0}, {false, 1703003}, {false, 1600002}, {false, 1600002}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Ref<SpecialOffer_Item>& card = Cards()[i];
        EXPECT_EQ(Shown(card, "State/Image"), cases[i].priced) << i;
        EXPECT_EQ(Shown(card, "State/TextState"), !cases[i].priced) << i;
        // A state of 0 marks the priced card, which has no text to compare.
        if (cases[i].state) {
            EXPECT_EQ(TextOf(card, "State/TextState"), CommonText(cases[i].state)) << i;
        }
    }
    // By now a few frames have passed since the end time, and the countdown is held at zero.
    EXPECT_EQ(TextOf(Cards()[1], "CountDown/CountDownNum"), TimeUtil::ConvertSecsToTimeString(0));
    Picture::Take().Save("starter_offer_states");

    // Neither an ended offer nor a sold-out one can be bought.
    const int before = Data().CurrentBuyItemSaleID;
    // Starts at 1 because card 0 is still on sale. The handler is called directly, so the refusal
    // has to come from it and not from a button being hidden.
    for (size_t i = 1; i < Cards().size(); ++i) Cards()[i]->onBtnBuyClicked();
    // The id of the sale being bought has not changed, so no purchase was begun.
    EXPECT_EQ(Data().CurrentBuyItemSaleID, before);
}

TEST_F(StarterWindowTest, AnOfferThatRunsOutWhileShownHidesItsPrice) {
    Open({Offer(13002, 2)});
    ASSERT_EQ(Cards().size(), 1u);
    const Ref<SpecialOffer_Item> card = Cards()[0];
    EXPECT_TRUE(Shown(card, "State/Image/TextPrice"));
    // Carries the clock past the 2 seconds the offer had left, with the window open throughout.
    RunSeconds(3);
    EXPECT_FALSE(Shown(card, "State/Image/TextPrice"));
    // Unlike a card built from an ended offer, this one keeps the price block on and hides just
    // the price inside it.
    EXPECT_TRUE(Shown(card, "State/Image"));
    EXPECT_EQ(TextOf(card, "State/TextState"), CommonText(1703003));

    // The card, taken up again for a live offer, shows its price once more.
    Data().EncourageSaleItemListRsp->reptSaleItemList[0].reptSaleItemList = {Offer(13018, 100)};
    // Used here purely to make the panel read its offers again, so the new list has to be stored
    // first. Sale 13018 has the same Type2 layout as 13002, where a price left hidden would show
    // up.
    CUIFrame::SendNotification(NotifyStrings::TimeLimitWelfare::OnBuySaleItemSuccessed);
    RunFrames(2);
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_TRUE(Shown(Cards()[0], "State/Image/TextPrice"));
    EXPECT_FALSE(Shown(Cards()[0], "State/TextState"));
}

TEST_F(StarterWindowTest, TheFirstPurchaseDaysShowWhatCanBeClaimed) {
    Data().bShowPanel = true;
    Data().scState = E_SC_ACT_FLAG_NORMAL;
    // No offers, so the window is left on the first purchase's tab. The state set above has to be
    // there before it opens.
    Open({});
    ASSERT_EQ(Window()->Selected(), TimeLimitWelfareTitleType::eFirstCharge);
    const auto tab = ViewOf(WindowID_TimeLimitWelfare)
                         ->Require<FirstCharge_Panel>("offset/Panel/FirstChargePanel");
    const auto& rows = tab->DayRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(tab->Node()->Require("Panel/BtnCharge")->ActiveSelf());
    // Taken before the purchase, to measure the rows' move against afterwards.
    const float shiftedX = rows[0]->Require("TxtDays")->LocalPosition().x;

    // Once bought, the days reached can be claimed and those ahead wait; the rows move back to
    // make room for the buttons.
    Data().scState = E_SC_ACT_FLAG_CAN_GET;
    // Day 2 is reached and day 1 is already in the claimed list, so the three rows stand for
    // claimed, open to claim and still ahead.
    Data().iDay = 2;
    Data().daysGetList = std::vector{1};
    CUIFrame::SendNotification(NotifyStrings::MainUI::Update_FirstCharge_Btn);
    RunFrames(2);
    EXPECT_FALSE(tab->Node()->Require("Panel/BtnCharge")->ActiveSelf());
    EXPECT_FLOAT_EQ(rows[0]->Require("TxtDays")->LocalPosition().x, shiftedX - 80);
    const char* marks[] = {"BtnGot", "BtnGet", "BtnDisabled"};
    // Row n must show the nth mark and neither of the others. Comparing the pointers is enough, as
    // both sides come from the same array.
    for (size_t row = 0; row < rows.size(); ++row)
        for (const char* mark : marks)
            EXPECT_EQ(rows[row]->Require(mark)->ActiveSelf(), mark == marks[row]) << row << mark;

    // A piece of gear needing level 55 has the stars of level 6: two, the first the special one.
    const Ref<SceneObject> stars = rows[2]->Require("Awards")->Child(0)->Require("Panel/Stars");
    ASSERT_TRUE(stars->ActiveSelf());
    int lit = 0;
    // Each active child adds one, so stars that are present but switched off are not counted.
    for (int i = 0; i < stars->ChildCount(); ++i) lit += stars->Child(i)->ActiveSelf();
    EXPECT_EQ(lit, 2);
    EXPECT_EQ(stars->Child(0)->GetComponent<Image>()->GetSprite(),
              CGameSpriteMgr::GetUICommon("icon_shop_star_01"));
    EXPECT_EQ(stars->Child(1)->GetComponent<Image>()->GetSprite(),
              CGameSpriteMgr::GetUICommon("icon_shop_star_02"));
}

// The window on the content's own tables, as a new player meets it, at the screens' sizes.
class StarterWindowScreenTest : public StarterWindowBase, public testing::WithParamInterface<int> {
protected:
    // Boots late so that the screen has its size before the client starts and lays anything out.
    StarterWindowScreenTest() : StarterWindowBase(Boot::Later) {
        Screen::SetSize(720, GetParam());
        BootClient();
    }
};

// Down to a screen of 720 x 960 the window stands at its full size, clear of the currency bar, and
// both tabs hold their words in their boxes in every language, the days before and after the
// first purchase alike.
TEST_P(StarterWindowScreenTest, BothTabsKeepTheirSizeAndWordsInEveryLanguage) {
    EnterLobby(PassTutorial);
    RunFrames(10);
    auto& data = TimeLimitWelfare_Module::GetModule().GetModuleData();
    // Not set by hand here: a new player on the content's own tables must already be offered the
    // first purchase.
    ASSERT_TRUE(data.bShowPanel);
    App_Panel::ShowWindow(WindowID_TimeLimitWelfare);
    ASSERT_TRUE(AwaitWindow(WindowID_TimeLimitWelfare));
    RunFrames(5);
    const Ref<SceneObject> board = Find(WindowID_TimeLimitWelfare, "offset");
    EXPECT_FLOAT_EQ(board->WorldScale().y, 1);
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_TimeLimitWelfare),
                        {.shown = {"offset/imgbg/bg/titleRect", "Panel/BtnCharge"}}));
    const auto shoot = [this](const std::string& name) {
        RunFrames(5);
        Picture::Take().Save(fmt::format("starter_{}_720x{}", name, GetParam()));
    };
    shoot("first_purchase");

    for (const auto& [code, name] : LanguageManager::languagedic()) {
        LanguageManager::Instance().ChangeLanguage(code);
        // The pass before ended on the offers' tab, so each language turns back to this one first.
        finger.Tap(Tab("btnFirstCharge"));
        // Undoes the bought state left by the previous language, and the notification then redraws
        // the tab as it is before a purchase.
        data.scState = E_SC_ACT_FLAG_NORMAL;
        CUIFrame::SendNotification(NotifyStrings::MainUI::Update_FirstCharge_Btn);
        RunFrames(4);
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_TimeLimitWelfare), {.shown = {"Panel/BtnCharge"}}))
            << code;
        // After the purchase: a day claimed, one to claim and one ahead.
        data.scState = E_SC_ACT_FLAG_CAN_GET;
        data.iDay = 2;
        data.daysGetList = std::vector{1};
        CUIFrame::SendNotification(NotifyStrings::MainUI::Update_FirstCharge_Btn);
        RunFrames(4);
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_TimeLimitWelfare))) << code;
        const auto& rows = ViewOf(WindowID_TimeLimitWelfare)
                               ->Require<FirstCharge_Panel>("offset/Panel/FirstChargePanel")
                               ->DayRows();
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_TRUE(rows[0]->Require("BtnGot")->ActiveSelf() &&
                    rows[1]->Require("BtnGet")->ActiveSelf());
        shoot("days_" + code);
        finger.Tap(Tab("btnSpecialOffer"));
        RunFrames(4);
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_TimeLimitWelfare))) << code;
        shoot("offers_" + code);
        // Checked again for each language, since longer words must not make the window shrink to
        // fit.
        EXPECT_FLOAT_EQ(board->WorldScale().y, 1) << code;
    }
    // The language manager is a shared instance, so the language is put back to English at the
    // end.
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

// Heights for the fixed width of 720: a 16:9 screen and the short one.
INSTANTIATE_TEST_SUITE_P(Screens, StarterWindowScreenTest, testing::Values(1280, 960));

}  // namespace
