// The welfare window, opened by the lobby's Gifts button and driven through its buttons against
// the local server: both funds bought and claimed, the sign-in over three days, and the wheel
// until its spins are spent.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "base/format.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/shop_tables.h"
#include "config/language/language_manager.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/player_module.h"
#include "features/shop/ad_turn_table_module.h"
#include "features/shop/fund_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/shop/sign_in_module.h"
#include "features/shop/welfare/ad_turn_table_tab.h"
#include "features/shop/welfare/fund_pages.h"
#include "features/shop/welfare/welfare_panel.h"
#include "login/sdk/desktop_store.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/funds.h"
#include "server/features/rewards.h"
#include "server/features/store.h"
#include "server/features/welfare.h"
#include "support/client/client_test.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

using namespace GameClient;
using Tab = Welfare_Panel::WelfareTitleType;

namespace {

constexpr int64_t kDay = 86400;

class WelfareWindowTest : public ClientTest {
protected:
    using ClientTest::ClientTest;

    void SetUp() override {
        DesktopStore::SetSettle([this](const std::string& order) {
            return server::CompleteStoreOrder(*server, order);
        });
    }
    void TearDown() override { DesktopStore::SetSettle({}); }

    void OpenWelfare(const std::function<void(server::Call&)>& prepare = {}) {
        EnterLobby([&](server::Call& call) {
            call.State<TBasic>().nLevel = 12;
            if (prepare) prepare(call);
        });
        RunSeconds(1);
        finger.Tap(Find(WindowID_Main, "btnWelfare"));
        ASSERT_TRUE(AwaitWindow(WindowID_Welfare));
        ASSERT_TRUE(RunUntil([] { return Panel() && Panel()->InitFinished(); }));
        RunSeconds(1);
    }

    /// Leaves the window by its back button and opens it again from the lobby.
    void Reopen() {
        finger.Tap(Find(WindowID_Welfare, "TitleBar/Back"));
        ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_Welfare); }));
        finger.Tap(Find(WindowID_Main, "btnWelfare"));
        ASSERT_TRUE(AwaitWindow(WindowID_Welfare));
        RunSeconds(1);
    }

    static Ref<Welfare_Panel> Panel() {
        return ViewOf(WindowID_Welfare)->GetComponentInChildren<Welfare_Panel>();
    }

    void Press(std::string_view path) {
        finger.Tap(Find(WindowID_Welfare, path));
        RunFrames(4);
    }

    /// Closes the reward window that a claim opens.
    void TakeRewards() {
        ASSERT_TRUE(AwaitWindow(WindowID_HarvestWindow));
        RunSeconds(1);
        finger.Tap(Find(WindowID_HarvestWindow, "btn_ok"));
        ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_HarvestWindow); }));
    }

    void Buy() {
        ASSERT_TRUE(AwaitWindow(WindowID_StoreSheet));
        RunSeconds(1);
        finger.Tap(Find(WindowID_StoreSheet, "Buy"));
        ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_StoreSheet); }));
    }

    void Shoot(const std::string& name) {
        RunSeconds(1);
        Picture::Take().Save(
            Format("welfare_{0}_{1}x{2}", name, Screen::Width(), Screen::Height()));
    }

    uint32_t Gems() { return Stored<TBasic>().nDiamonds; }

    /// The active objects at that path under `root`.
    static std::vector<Ref<SceneObject>> ShownUnder(const Ref<SceneObject>& root,
                                                    std::string_view path) {
        std::vector<Ref<SceneObject>> found;
        for (std::deque<Ref<SceneObject>> level{root}; !level.empty(); level.pop_front()) {
            if (const Ref<SceneObject> hit = level.front()->Find(path);
                hit && hit->ActiveInHierarchy() && std::ranges::find(found, hit) == found.end())
                found.push_back(hit);
            for (const Ptr<SceneObject>& child : level.front()->Children())
                level.push_back(Ref<SceneObject>(child));
        }
        return found;
    }

    /// A text's letters as the screen shows them, in design units.
    static float ShownSize(const Ref<SceneObject>& object) {
        return object->GetComponent<Text>()->Layout().fontSize * std::abs(object->WorldScale().y);
    }

    static Rect Bounds(std::string_view path) {
        return UiRect::Of(Find(WindowID_Welfare, path))->WorldBounds();
    }
};

TEST_F(WelfareWindowTest, AWindowOpenedAgainSpeaksTheLanguageChosenMeanwhile) {
    OpenWelfare();
    App_Panel::CloseWindow(WindowID_Welfare);
    RunFrames(4);
    LanguageManager::Instance().ChangeLanguage(LanguageManager::ID);
    finger.Tap(Find(WindowID_Main, "btnWelfare"));
    ASSERT_TRUE(AwaitWindow(WindowID_Welfare));
    RunFrames(4);
    const auto text = [](std::string_view path) {
        return Find(WindowID_Welfare, path)->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(text("imgRecommand/Text"), "Terhemat");
    Press("Tabs/Wheel");
    EXPECT_EQ(text("Tip/Text"), "Putaran gratis tiap hari!");
    // The fund pages, worded in English as the window was first set up, too, with their overlays.
    const auto page = [](std::string_view path) {
        return ViewOf(WindowID_Welfare)
            ->Require(Format("offset/Body/{0}", path))
            ->GetComponent<Text>()
            ->GetText();
    };
    EXPECT_EQ(page("DailyFund/Top/txtDesc"), "Permata tiap hari");
    EXPECT_EQ(page("DailyFund/RulePanel/Title"), "Aturan");
    EXPECT_EQ(page("GrowFund/Top/Title/txtTitle"), "Dana Pertumbuhan");
    EXPECT_EQ(page("GrowFund_2/NotQualifiedPanel/BG/Content"),
              "Beli dana pertumbuhan untuk mengklaim hadiah ini.");
}

TEST_F(WelfareWindowTest, BothFundsAreBoughtAndClaimed) {
    OpenWelfare();
    EXPECT_EQ(Panel()->CurrentTab(), Tab::DailyFund);
    Shoot("daily_fund");
    const uint32_t before = Gems();
    Press("DailyFund/Top/BtnBuy");
    ASSERT_TRUE(AwaitWindow(WindowID_StoreSheet));
    // The store asks for the $5 that the fund's button names.
    RunFrames(2);
    EXPECT_TRUE(ShowsText("$5.00"));
    Shoot("daily_fund_sheet");
    Buy();
    ASSERT_TRUE(RunUntil([] { return Player_Module::GetModule().bDailyFundCard; }));
    RunSeconds(1);
    // Day 0 and day 1 of the round are open on the day of the purchase.
    Press("DailyFund/Top/BtnGetall");
    TakeRewards();
    EXPECT_EQ(Gems(), before + 30 + 200);
    EXPECT_EQ(Player_Module::GetModule().Diamond(), Gems());
    Shoot("daily_fund_claimed");

    Press("Tabs/GrowFund");
    EXPECT_EQ(Panel()->CurrentTab(), Tab::GrowFund);
    Press("GrowFund/Top/BtnBuy");
    Buy();
    ASSERT_TRUE(RunUntil([] { return Player_Module::GetModule().bGrowFundCard; }));
    RunSeconds(1);
    // Level 12 reaches the free step and levels 3, 6 and 10.
    const uint32_t grown = Gems();
    Press("GrowFund/Top/BtnGetall");
    TakeRewards();
    EXPECT_EQ(Gems(), grown + 50 + 200 + 300 + 400);
    EXPECT_EQ(Player_Module::GetModule().Diamond(), Gems());
    EXPECT_TRUE(Fund_Module::GetModule().IsGrowLevelGot(1, 10));
    EXPECT_FALSE(Fund_Module::GetModule().IsGrowLevelGot(1, 15));
    Shoot("grow_fund");
}

// The second round bought, the client starts again on the same account: the entry asks for the
// first round alone, and the second comes back owned, its rows to claim and nothing to buy.
TEST_F(WelfareWindowTest, ASecondRoundBoughtStaysOwnedAfterARestart) {
    const auto reachSecondRound = [](server::Call& call) { call.State<TBasic>().nLevel = 50; };
    OpenWelfare(reachSecondRound);
    Press("Tabs/GrowFund_2");
    ASSERT_EQ(Panel()->CurrentTab(), Tab::GrowFund_2);
    Press("GrowFund_2/Top/BtnBuy");
    Buy();
    ASSERT_TRUE(RunUntil([] { return Player_Module::GetModule().bGrowFundCard_2; }));

    RestartClient();
    OpenWelfare(reachSecondRound);
    Press("Tabs/GrowFund_2");
    ASSERT_EQ(Panel()->CurrentTab(), Tab::GrowFund_2);
    EXPECT_TRUE(Player_Module::GetModule().bGrowFundCard_2);
    const Ref<SceneObject> buy = Find(WindowID_Welfare, "GrowFund_2/Top")->Find("BtnBuy");
    ASSERT_TRUE(buy);
    EXPECT_FALSE(buy->ActiveInHierarchy());
    Shoot("grow_fund_2_owned");
    // The free step and the levels 25 to 50.
    const uint32_t before = Gems();
    Press("GrowFund_2/Top/BtnGetall");
    TakeRewards();
    EXPECT_EQ(Gems(), before + 80 + 500 + 600 + 700 + 800 + 1000);
    EXPECT_EQ(Player_Module::GetModule().Diamond(), Gems());
    EXPECT_TRUE(Fund_Module::GetModule().IsGrowLevelGot(2, 50));
}

// Without the card the free row is claimed as it says; the notice that the fund must be bought
// first buys it; the rules open from the banner.
TEST_F(WelfareWindowTest, TheFreeRowNeedsNoCardAndTheNoticeOffersTheFund) {
    OpenWelfare();
    Press("DailyFund/Top/BtnRule");
    Shoot("daily_fund_rules");
    Press("DailyFund/RulePanel/BtnClose");
    const uint32_t before = Gems();
    Press("BtnGet");
    TakeRewards();
    EXPECT_EQ(Gems(), before + 30);
    CUIFrame::SendNotification(NotifyStrings::Fund::Daily_Fund_NotQulified);
    RunFrames(4);
    const Ref<SceneObject> notice = Find(WindowID_Welfare, "DailyFund/NotQualifiedPanel");
    Shoot("daily_fund_not_qualified");
    Press("DailyFund/NotQualifiedPanel/BtnBuy");
    Buy();
    ASSERT_TRUE(RunUntil([] { return Player_Module::GetModule().bDailyFundCard; }));
    EXPECT_FALSE(notice->ActiveSelf());
    // The free day taken before buying is the bought round's day 0: its row stays claimed.
    RunFrames(4);
    const Ref<SceneObject> free =
        Find(WindowID_Welfare, "DailyFund")->GetComponentInChildren<SingleFund_Panel>()->Node();
    EXPECT_TRUE(free->Require("SignGot")->ActiveSelf());
    EXPECT_FALSE(free->Require("BtnGet")->ActiveSelf());
}

/// The window on a 16:9 and a short screen, each from the boot, in one of the languages.
class WelfareScreenTest : public WelfareWindowTest,
                          public testing::WithParamInterface<std::tuple<int, std::string>> {
protected:
    WelfareScreenTest() : WelfareWindowTest(Boot::Later) {
        Screen::SetSize(720, std::get<0>(GetParam()));
        BootClient();
    }
};

// A round's rows refreshed while another page shows stand at their own size once the page
// opens, the free row's words and button within the list as every other row's.
TEST_P(WelfareScreenTest, AGrowthFundRefreshedUnseenDrawsEveryRowAtItsOwnSize) {
    const auto& [height, code] = GetParam();
    LanguageManager::Instance().ChangeLanguage(code);
    OpenWelfare();
    ASSERT_EQ(Panel()->CurrentTab(), Tab::DailyFund);
    Fund_Module::SendGrowFundPanelReq(1);
    RunSeconds(1);
    Press("Tabs/GrowFund");
    Shoot(Format("growth_fund_refreshed_unseen_{0}", code));
    const Ref<SceneObject> page = Find(WindowID_Welfare, "Body/GrowFund");
    const Rect list = Bounds("Body/GrowFund/Panel/Funds/ScrollView/Viewport");
    int rows = 0;
    for (const Ref<SingleFund_Panel>& row : page->GetComponentsInChildren<SingleFund_Panel>()) {
        if (!UiRect::Of(row->Node())->WorldBounds().Overlaps(list)) continue;
        ++rows;
        EXPECT_FLOAT_EQ(row->Node()->WorldScale().x, page->WorldScale().x) << "row " << rows;
        for (std::string_view part : {"Index", "BtnGet/Text", "BtnDisabled/Text"}) {
            const Rect words = UiRect::Of(row->Node()->Require(part))->WorldBounds();
            EXPECT_GE(words.x, list.x) << part << " of row " << rows;
            EXPECT_LE(words.Max().x, list.Max().x) << part << " of row " << rows;
        }
    }
    EXPECT_GE(rows, 2);
}

// The sign-in's banner keeps its title and its line under it clear of its stars.
TEST_P(WelfareScreenTest, TheSignInBannersWordsKeepClearOfItsStars) {
    const auto& [height, code] = GetParam();
    LanguageManager::Instance().ChangeLanguage(code);
    OpenWelfare();
    Press("Tabs/SignIn");
    RunSeconds(1);
    Shoot(Format("sign_in_banner_{0}", code));
    for (const char* words : {"Title", "txtLoginTitle"}) {
        const std::optional<Rect> letters = LettersOf(
            *Find(WindowID_Welfare, std::string("Body/SignIn/Top/") + words)->GetComponent<Text>());
        ASSERT_TRUE(letters) << words;
        for (const char* star : {"Star", "SmallStar"})
            EXPECT_FALSE(letters->Overlaps(Bounds(std::string("Body/SignIn/Top/") + star)))
                << words << " and " << star;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommonAndShort, WelfareScreenTest,
    testing::Combine(testing::Values(1280, 960),
                     testing::Values(LanguageManager::EN, LanguageManager::ES_ES,
                                     LanguageManager::PT_BR, LanguageManager::ID)),
    [](const auto& info) {
        return Format("{0}x{1}", std::get<1>(info.param), std::get<0>(info.param));
    });

// A page made before the shop's lists came names its price at its next refresh.
TEST_F(WelfareWindowTest, AFundPageMadeBeforeTheShopsListsNamesItsPriceOnceTheyCome) {
    EnterLobby();
    RunSeconds(1);
    ShoppingProxy::GetModule().GetModuleData().ClearAllSaleItemLists();
    finger.Tap(Find(WindowID_Main, "btnWelfare"));
    ASSERT_TRUE(AwaitWindow(WindowID_Welfare));
    ASSERT_TRUE(RunUntil([] { return Panel() && Panel()->InitFinished(); }));
    const auto price = [] {
        return Find(WindowID_Welfare, "DailyFund/Top/BtnBuy/Text")->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(price(), "");
    ShoppingProxy::SendQuerySaleItemListReq(EN_SALE_TYPE_ALL);
    Fund_Module::SendDailyFundPanelReq();
    ASSERT_TRUE(RunUntil([&] { return !price().empty(); }));
    EXPECT_EQ(price(), "$5");
}

TEST_F(WelfareWindowTest, SignsInOnThreeDaysOnceDoubled) {
    OpenWelfare();
    Press("Tabs/SignIn");
    EXPECT_EQ(Panel()->CurrentTab(), Tab::SignIn);
    const auto& rewards = SignIn_Module::GetModule().GetModuleData().signInItems;
    ASSERT_GE(rewards.size(), 3u);
    // A doubled claim is open on the first day.
    Shoot("sign_in");
    const uint32_t gold = Stored<TBasic>().nCoins;
    Press("Body/SignIn/BG/Buttons/Get_Ad/BtnGetAd");
    ASSERT_TRUE(RunUntil([] { return SignIn_Module::GetModule().GetModuleData().bGotToday; }));
    EXPECT_EQ(Stored<TBasic>().nCoins, gold + 2 * rewards[0].iItemCount);
    EXPECT_EQ(Player_Module::GetModule().Gold(), Stored<TBasic>().nCoins);
    const std::string toast = "You got Gold " + Times(2 * rewards[0].iItemCount);
    EXPECT_TRUE(RunUntil([&] { return ShowsText(toast); })) << toast;
    Shoot("sign_in_taken");
    // Once the toast has gone, tomorrow's card counts down to the day change.
    RunSeconds(2);
    Shoot("sign_in_tomorrow");
    // The countdown lies within tomorrow's card, clear of its day, picture and name, on each
    // shape of screen and in each language.
    for (const auto& [width, height] : {std::pair{720, 1280}, {720, 960}}) {
        Screen::SetSize(width, height);
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            RunSeconds(1);
            const Ref<SceneObject> card =
                Find(WindowID_Welfare, "Body/SignIn/BG/ScrollView/Viewport/items")->Children()[1];
            const Ref<SceneObject> time = card->Require("Time");
            ASSERT_TRUE(time->ActiveInHierarchy()) << code;
            const Rect cell = UiRect::Of(card)->WorldBounds();
            const Rect timer = UiRect::Of(time)->WorldBounds();
            EXPECT_TRUE(cell.Contains(timer.Min()) && cell.Contains(timer.Max()))
                << code << " at 720x" << height;
            EXPECT_FALSE(timer.Overlaps(UiRect::Of(card->Require("Panel/Icon"))->WorldBounds()))
                << code << " at 720x" << height;
            // A taken card's shade is meant to lie over its words.
            EXPECT_TRUE(LaidOut(ViewOf(WindowID_Welfare), {.ignored = {"Mask"}}))
                << code << " at 720x" << height;
            // The tabs' badges, and the cards' names as small as the days above them where a
            // short screen shrinks the cards.
            for (const auto& [words, least] :
                 {std::pair{"imgRecommand/Text", 15.f}, {"Panel/Name/Text", 14.f}}) {
                const std::vector<Ref<SceneObject>> shown =
                    ShownUnder(ViewOf(WindowID_Welfare), words);
                EXPECT_FALSE(shown.empty()) << words;
                for (const Ref<SceneObject>& each : shown)
                    EXPECT_GE(ShownSize(each), least) << each->GetComponent<Text>()->GetText()
                                                      << ", " << code << " at 720x" << height;
            }
        }
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    Screen::SetSize(720, 1280);

    for (int day = 2; day <= 3; ++day) {
        clock->Advance(kDay);
        RunSeconds(3);
        Reopen();
        Press("Tabs/SignIn");
        ASSERT_TRUE(RunUntil([] { return !SignIn_Module::GetModule().GetModuleData().bGotToday; }));
        RunFrames(4);
        // A doubled claim comes back on the second day after the last one.
        Press(day == 2 ? "Body/SignIn/BG/Buttons/Get/BtnGet"
                       : "Body/SignIn/BG/Buttons/Get_Ad/BtnGet");
        ASSERT_TRUE(RunUntil([] { return SignIn_Module::GetModule().GetModuleData().bGotToday; }));
        EXPECT_EQ(SignIn_Module::GetModule().GetModuleData().signDay, day);
    }
    EXPECT_EQ(Stored<server::TSignInRecords>().iSignDay, 3);
    EXPECT_EQ(Stored<TBasic>().nCoins, gold + 2 * rewards[0].iItemCount);
}

// A claim's toast, doubled or plain, stands clear of every word of the page: the days' cards, the
// banner and the claim's button, on either shape of screen.
TEST_F(WelfareWindowTest, AClaimsToastStandsClearOfThePagesWords) {
    OpenWelfare();
    const std::pair<int, std::string_view> claims[] = {
        {1280, "Body/SignIn/BG/Buttons/Get_Ad/BtnGetAd"},
        {960, "Body/SignIn/BG/Buttons/Get/BtnGet"}};
    for (const auto& [height, button] : claims) {
        if (height != 1280) clock->Advance(kDay);
        Screen::SetSize(720, height);
        RunSeconds(3);
        Reopen();
        Press("Tabs/SignIn");
        ASSERT_TRUE(RunUntil([] { return !SignIn_Module::GetModule().GetModuleData().bGotToday; }));
        RunFrames(4);
        Press(button);
        ASSERT_TRUE(RunUntil([] { return ShowsText("You got"); })) << height;
        RunSeconds(0.5f);
        Shoot("sign_in_toast");
        std::vector<Rect> toast;
        for (const Ref<FloatTipsCtrl>& tip :
             CGameMgr::ObjNode().m_FrontTopMost()->GetComponentsInChildren<FloatTipsCtrl>()) {
            const Ref<SceneObject> pill = tip->Node()->Require("Image_BG");
            if (pill->ActiveInHierarchy()) toast.push_back(UiRect::Of(pill)->WorldBounds());
        }
        ASSERT_EQ(toast.size(), 1u) << height;
        int words = 0;
        for (const Ref<Text>& text :
             Find(WindowID_Welfare, "Body/SignIn")->GetComponentsInChildren<Text>()) {
            const std::optional<Rect> letters =
                text->Node()->ActiveInHierarchy() ? LettersOf(*text) : std::nullopt;
            if (!letters) continue;
            ++words;
            EXPECT_FALSE(letters->Overlaps(toast[0]))
                << text->GetText() << " at " << letters->y << ".." << letters->Max().y
                << ", the toast at " << toast[0].y << ".." << toast[0].Max().y << ", 720x"
                << height;
        }
        EXPECT_GT(words, 10) << height;
        RunSeconds(3);
    }
    Screen::SetSize(720, 1280);
}

TEST_F(WelfareWindowTest, WheelSpinsUntilItsCountIsSpent) {
    OpenWelfare();
    Press("Tabs/Wheel");
    EXPECT_EQ(Panel()->CurrentTab(), Tab::AdTurnTable);
    Shoot("wheel");
    MainUIAdTurnTableProxy& wheel = MainUIAdTurnTableProxy::GetModule();
    const int spins = wheel.GetLeftDrawCount();
    ASSERT_GT(spins, 0);
    for (int spin = 1; spin <= spins; ++spin) {
        Press("AdTurnTable/Wheel/Room/Board/Start");
        ASSERT_TRUE(AwaitWindow(WindowID_HarvestWindow, 20)) << spin;
        if (spin == 1) Shoot("wheel_prize");
        TakeRewards();
        EXPECT_EQ(Stored<server::TWheelRecords>().iDrawCount, spin);
        // The next spin waits for the cooldown, and says so, once the prize has flown to the
        // purse.
        RunSeconds(1);
        ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_Mask); }));
        Press("AdTurnTable/Wheel/Room/Board/Start");
        EXPECT_EQ(Stored<server::TWheelRecords>().iDrawCount, spin);
        const std::string cooling = CommonText(1900057);
        EXPECT_FALSE(cooling.empty());
        if (spin < spins) {
            EXPECT_TRUE(ShowsText(cooling)) << spin;
        }
        clock->Advance(wheel.TotalCoolingTime + 2);
        RunSeconds(2);
    }
    EXPECT_EQ(wheel.GetLeftDrawCount(), 0);
    // The wheel rests on its last prize until the window opens again, and then says so.
    Reopen();
    Press("Tabs/Wheel");
    Press("AdTurnTable/Wheel/Room/Board/Start");
    RunSeconds(1);
    EXPECT_EQ(Stored<server::TWheelRecords>().iDrawCount, spins);
    EXPECT_TRUE(ShowsText(CommonText(1700004)));
}

TEST_F(WelfareWindowTest, ARefusedSpinGivesTheWindowItsButtonsBack) {
    OpenWelfare();
    Press("Tabs/Wheel");
    ASSERT_GT(MainUIAdTurnTableProxy::GetModule().GetLeftDrawCount(), 0);
    // The server has counted the day's spins already, which the wheel has not heard.
    AsPlayer([](server::Call& call) { call.State<server::TWheelRecords>().iDrawCount = 99; });
    const Inbox draws(msg::E_SVR_MSG_ID_GGZP);
    Press("AdTurnTable/Wheel/Room/Board/Start");
    ASSERT_TRUE(RunUntil([&] { return draws.Count() == 1; }));
    RunFrames(4);
    EXPECT_NE(draws[0].iRet, 0);
    EXPECT_TRUE(Find(WindowID_Welfare, "TitleBar/Back")->GetComponent<CButtonQel>()->IsEnable());
    EXPECT_TRUE(Find(WindowID_Welfare, "Tabs/SignIn")->GetComponent<CButtonQel>()->IsEnable());
    finger.Tap(Find(WindowID_Welfare, "TitleBar/Back"));
    EXPECT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_Welfare); }));
}

TEST_F(WelfareWindowTest, APanelOfAnotherPoolRefillsTheIdleWheel) {
    OpenWelfare();
    Press("Tabs/Wheel");
    const auto slotPrize = [] {
        return Find(WindowID_Welfare, "AdTurnTable/Wheel/Room/Board/Slot0")
            ->GetComponent<MainUIAdTurnTableOneCtrl>()
            ->mData()
            ->id;
    };
    const auto poolOf = [](int prize) {
        return CDTMgr::Instance().DT_Advertising.GetItemByID(prize)->iPoolID;
    };
    const int shown = MainUIAdTurnTableProxy::GetModule().GetCurPoolId();
    EXPECT_EQ(poolOf(slotPrize()), shown);
    AsPlayer([](server::Call& call) { call.State<server::TWheelRecords>().iPoolIndex = 1; });
    Ask(msg::E_SVR_MSG_ID_GGZP_PANEL);
    RunFrames(2);
    const int now = MainUIAdTurnTableProxy::GetModule().GetCurPoolId();
    ASSERT_NE(now, shown);
    EXPECT_EQ(poolOf(slotPrize()), now);
}

// A prize's words stand out from what lies under them on its slot, in the white of most prizes
// as in the gems' magenta, at 720x1280 and 720x960: bold words of this size want a contrast of
// at least 3 to 1, where the magenta on the purple plate had little more than 1.
TEST_F(WelfareWindowTest, EveryPrizesWordsStandOutFromTheirSlot) {
    // Relative luminance, and the contrast of two, as accessibility guides measure them.
    const auto luminance = [](Color c) {
        const auto linear = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const auto contrast = [&](Color a, Color b) {
        const float one = luminance(a) + 0.05f, other = luminance(b) + 0.05f;
        return std::max(one, other) / std::min(one, other);
    };
    constexpr Color kWhite{1, 1, 1, 1}, kGemsMagenta{252 / 255.f, 0, 1, 1};
    OpenWelfare();
    Press("Tabs/Wheel");
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        RunFrames(3);
        for (int slot = 0; slot < 8; ++slot) {
            const Ref<SceneObject> words =
                Find(WindowID_Welfare, Format("AdTurnTable/Wheel/Room/Board/Slot{0}", slot))
                    ->Require("child/Count");
            const std::optional<Rect> letters = LettersOf(*words->GetComponent<Text>());
            ASSERT_TRUE(letters) << slot;
            // What lies under the words, seen with them hidden.
            words->SetActive(false);
            RunFrames(1);
            const Picture under = Picture::Take();
            words->SetActive(true);
            RunFrames(1);
            Color mean{0, 0, 0, 1};
            int points = 0;
            for (float x = letters->x; x < letters->Max().x; x += 3)
                for (float y = letters->y; y < letters->Max().y; y += 3, ++points) {
                    const Color at = under.At({x, y});
                    mean = {mean.r + at.r, mean.g + at.g, mean.b + at.b, 1};
                }
            ASSERT_GT(points, 0) << slot;
            mean = {mean.r / points, mean.g / points, mean.b / points, 1};
            for (const Color colour : {kWhite, kGemsMagenta})
                EXPECT_GE(contrast(colour, mean), 3)
                    << "prize " << slot << " at 720x" << height << ": " << colour.r << ","
                    << colour.g << "," << colour.b << " on " << mean.r << "," << mean.g << ","
                    << mean.b;
        }
    }
    Screen::SetSize(720, 1280);
}

// Every prize of every pool shows its name and count whole on its plate, in each language on
// either shape of screen, the longest item names among them, and the countdown's pill below keeps
// clear of the plates.
TEST_F(WelfareWindowTest, EveryPrizeOfEveryPoolFitsItsSlot) {
    OpenWelfare();
    Press("Tabs/Wheel");
    std::set<int> pools;
    for (const auto& row : CDTMgr::Instance().DT_Advertising.GetAllItems())
        pools.insert(row->iPoolID);
    ASSERT_GT(pools.size(), 1u);
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            for (int index = 0; index < std::ssize(pools); ++index) {
                AsPlayer([&](server::Call& call) {
                    call.State<server::TWheelRecords>().iPoolIndex = index;
                });
                Ask(msg::E_SVR_MSG_ID_GGZP_PANEL);
                RunFrames(3);
                for (int slot = 0; slot < 8; ++slot) {
                    const Ref<Text> count =
                        Find(WindowID_Welfare, Format("AdTurnTable/Wheel/Room/Board/Slot{0}", slot))
                            ->Require<Text>("child/Count");
                    EXPECT_FALSE(count->Overflows())
                        << count->GetText() << ", " << code << " at 720x" << height;
                    const Rect plate =
                        UiRect::Of(count->Node()->Parent()->Require("Plate"))->WorldBounds();
                    const std::optional<Rect> letters = LettersOf(*count);
                    ASSERT_TRUE(letters);
                    EXPECT_TRUE(plate.Contains(letters->Min()) && plate.Contains(letters->Max()))
                        << count->GetText() << ", " << code << " at 720x" << height;
                    EXPECT_LE(plate.Intersection(Bounds("AdTurnTable/Refresh")).height, 0)
                        << "slot " << slot << " at 720x" << height;
                }
                // As while the wheel spins, with the glow about its button lit.
                const Ref<SceneObject> board =
                    Find(WindowID_Welfare, "AdTurnTable/Wheel/Room/Board");
                const Ref<SceneObject> glow = board->Require("Effect");
                glow->SetActive(true);
                for (int lit = 0; lit < 8; ++lit) {
                    const Ref<SceneObject> mark = board->Require(Format("Slot{0}/Glow", lit));
                    mark->SetActive(true);
                    RunFrames(1);
                    EXPECT_TRUE(LaidOut(board)) << "prize " << lit << " of pool " << index << ", "
                                                << code << " at 720x" << height;
                    if (code == LanguageManager::PT_BR && index == 1 && lit == 2)
                        Picture::Take().Save(Format("welfare_wheel_pool2_PT_BR_720x{0}", height));
                    mark->SetActive(false);
                }
                glow->SetActive(false);
            }
        }
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    Screen::SetSize(720, 1280);
}

// No button opens the stand-alone sign-in window; it shows and claims as the page does, clear of
// the currency bar on either shape of screen.
TEST_F(WelfareWindowTest, TheSignInWindowClaimsTodaysReward) {
    EnterLobby();
    RunSeconds(1);
    App_Panel::ShowWindow(WindowID_SignIn);
    ASSERT_TRUE(AwaitWindow(WindowID_SignIn));
    RunSeconds(1);
    const auto& rewards = SignIn_Module::GetModule().GetModuleData().signInItems;
    EXPECT_EQ(Find(WindowID_SignIn, "BG/ScrollView/Viewport/items")->Children().size(),
              rewards.size());
    Shoot("sign_in_window");
    Screen::SetSize(720, 960);
    Shoot("sign_in_window");
    const uint32_t gold = Stored<TBasic>().nCoins;
    finger.Tap(Find(WindowID_SignIn, "BG/Get_Ad/BtnGet"));
    ASSERT_TRUE(RunUntil([] { return SignIn_Module::GetModule().GetModuleData().bGotToday; }));
    EXPECT_EQ(Stored<TBasic>().nCoins, gold + rewards[0].iItemCount);
    RunFrames(4);
    EXPECT_TRUE(Find(WindowID_SignIn, "BG/Get")->ActiveInHierarchy());
    finger.Tap(Find(WindowID_SignIn, "BG/BtnClose"));
    EXPECT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_SignIn); }));
}

TEST_F(WelfareWindowTest, EveryPageFitsEachShapeOfScreen) {
    OpenWelfare([](server::Call& call) {
        call.State<TBasic>().nLevel = 50;
        server::Give(call, {{.iItemId = 60003, .iItemCount = 1, .iItemType = 16}});
    });
    const std::pair<Tab, std::string_view> pages[] = {{Tab::AdTurnTable, "Tabs/Wheel"},
                                                      {Tab::SignIn, "Tabs/SignIn"},
                                                      {Tab::DailyFund, "Tabs/DailyFund"},
                                                      {Tab::GrowFund, "Tabs/GrowFund"},
                                                      {Tab::GrowFund_2, "Tabs/GrowFund_2"}};
    // The second round, open from its level on, is announced once on the first round's page.
    Press("Tabs/GrowFund");
    EXPECT_TRUE(Find(WindowID_Welfare, "Body/GrowFund/UpdateTabPanel")->ActiveInHierarchy());
    Press("Body/GrowFund/UpdateTabPanel/BtnClose");
    for (const auto& [width, height] : {std::pair{720, 1280}, {720, 960}}) {
        Screen::SetSize(width, height);
        RunSeconds(1);
        // In each language, as a player who has chosen it opens the window.
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            Reopen();
            for (const auto& [tab, button] : pages) {
                Press(button);
                EXPECT_EQ(Panel()->CurrentTab(), tab);
                if (code == LanguageManager::EN) {
                    Shoot(Format("tab{0}", static_cast<int>(tab)));
                } else {
                    RunSeconds(1);
                }
                // The tabs stand apart on the screen with their names whole.
                const Rect plate = Bounds(button);
                EXPECT_GE(plate.x, 0) << button;
                EXPECT_LE(plate.Max().x, width) << button;
                EXPECT_FALSE(Find(WindowID_Welfare, button)->Require<Text>("Text")->Overflows())
                    << button << ", " << code;
                // The wheel's and the funds' pages are laid out whole, as the sign-in's is while
                // it signs in; the tabs' badges are not what this holds.
                if (tab == Tab::SignIn) continue;
                EXPECT_TRUE(LaidOut(ViewOf(WindowID_Welfare), {.ignored = {"imgRecommand"}}))
                    << button << ", " << code << " at 720x" << height;
            }
        }
        LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
        Reopen();
        // Every day of the period shows on the sign-in page, and the wheel takes at least half
        // the screen's width.
        Press("Tabs/SignIn");
        const Rect days = Bounds("Body/SignIn/BG/ScrollView/Viewport");
        const Ref<SceneObject> cards =
            Find(WindowID_Welfare, "Body/SignIn/BG/ScrollView/Viewport/items");
        int shown = 0;
        for (const Ptr<SceneObject>& card : cards->Children()) {
            if (!card->ActiveSelf()) continue;
            ++shown;
            const Rect bounds = UiRect::Of(Ref<SceneObject>(card))->WorldBounds();
            EXPECT_TRUE(days.Contains(bounds.Min()) && days.Contains(bounds.Max()))
                << "day " << shown << " at 720x" << height;
        }
        EXPECT_EQ(shown, 7);
        Press("Tabs/Wheel");
        EXPECT_GE(Bounds("Body/AdTurnTable/Wheel/Room/Board").width, width / 2.f) << height;
    }
}

// The second round's page words its offer from the common texts, as the first round's does.
TEST_F(WelfareWindowTest, TheSecondGrowthFundIsWordedFromTheTexts) {
    OpenWelfare([](server::Call& call) { call.State<TBasic>().nLevel = 50; });
    Press("Tabs/GrowFund");
    Press("Body/GrowFund/UpdateTabPanel/BtnClose");
    Press("Tabs/GrowFund_2");
    ASSERT_EQ(Panel()->CurrentTab(), Tab::GrowFund_2);
    const auto text = [](std::string_view part) {
        return Find(WindowID_Welfare, "Body/GrowFund_2/Top")->Require<Text>(part)->GetText();
    };
    EXPECT_EQ(text("txtDesc"), CommonText(2000029));
    EXPECT_EQ(text("txtIntro"), CommonText(2000030));
    EXPECT_EQ(text("txtDesc"), "More gems for the road ahead");
}

}  // namespace
