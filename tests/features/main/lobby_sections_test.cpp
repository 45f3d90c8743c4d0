// The lobby's page strip, the battle page's reward dungeons and the currency guide, driven
// through their buttons against the local server.

#include <filesystem>
#include <fstream>

#include "assets/asset_path.h"
#include "assets/loading/asset_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/facades/stage_tables.h"
#include "config/language/language_manager.h"
#include "core/env/settings.h"
#include "engine/assets/assets.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/game_stage_panel.h"
#include "features/main/limit_time_module.h"
#include "features/main/main_pages.h"
#include "features/main/main_panel.h"
#include "features/main/player_module.h"
#include "features/main/wallet_guide.h"
#include "features/shop/battle_order_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/shop/shopping_sections.h"
#include "features/shop/sign_in_module.h"
#include "features/shop/time_limit_welfare_module.h"
#include "features/social/achievement_module.h"
#include "login/sdk/desktop_store.h"
#include "net/proto_controller.h"
#include "net/protocol/payment.h"
#include "net/protocol/player.h"
#include "net/protocol/reward_stage.h"
#include "net/protocol/shop.h"
#include "server/call.h"
#include "server/features/chapters.h"
#include "server/features/store.h"
#include "server/local_server.h"
#include "support/client/client_test.h"
#include "support/client/sent_requests.h"
#include "support/layout_check.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "support/temp_folder.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/game_panel_list.h"
#include "ui/frame/windows/panel_base.h"

using namespace GameClient;

namespace {

constexpr int kGoldRush = 20001;
constexpr int kDustStorm = 20002;

class LobbySectionsTest : public ClientTest {
protected:
    static std::string TextAt(PanelType id, std::string_view path) {
        return Find(id, path)->GetComponent<Text>()->GetText();
    }
    static MainPanel_Control::PageData& Page(int index) {
        return *MainPanel_Control::GetPageData(index);
    }
    static int CurrentPage() { return MainPanel_Control::GetControl()->CurrentPage(); }

    /// The weekday the dungeons go by, with their states worked out again for it.
    static void SetWeekday(int day) {
        LimitTime_Module& module = LimitTime_Module::GetModule();
        std::vector<TRewardPlayData> records;
        for (const LimitTimeVo& vo : module.GetLimitTimeVoList()) records.push_back(*vo.serverData);
        module.SetCurDay(day);
        module.InitDataByServer(records);
        CUIFrame::SendNotification("MainUI_LimitTimeUpdate");
    }

    /// Opens the battle page's dungeons on a Sunday, when all three are open.
    void OpenDungeons() {
        SetWeekday(0);
        finger.Tap(Find(WindowID_Main, "btnLimitTime"));
        RunFrames(20);
    }

    void Shoot(const std::string& name) {
        RunFrames(8);
        Picture::Take().Save(
            fmt::format("sections_{}_{}x{}", name, Screen::Width(), Screen::Height()));
    }
};

TEST_F(LobbySectionsTest, APageLoadsItsViewOnceAndKeepsItWhenLeft) {
    EnterLobby();
    const MainPanel_Control::PageData& shop = Page(MainPanel_Control::kShop);
    EXPECT_FALSE(shop.bInit);
    EXPECT_TRUE(Page(MainPanel_Control::kBattle).bIsOpen);
    const Ref<SceneObject> holder = Find(WindowID_Main, "Content/0_shop");
    EXPECT_TRUE(holder->Children().empty()) << "not loaded before it is entered";

    for (int visit = 0; visit < 2; ++visit) {
        finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
        RunFrames(30);
        EXPECT_EQ(CurrentPage(), MainPanel_Control::kShop);
        EXPECT_TRUE(shop.bIsOpen);
        EXPECT_FALSE(Page(MainPanel_Control::kBattle).bIsOpen);
        finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleBattle"));
        RunFrames(30);
    }
    EXPECT_EQ(holder->Children().size(), 1u);
    EXPECT_FALSE(shop.bIsOpen);
    // The battle page's view went out of sight while the shop showed, and came back.
    EXPECT_TRUE(Find(WindowID_Main, "Button_Start")->ActiveInHierarchy());
}

/// A shop page that has come, with its offers.
// The shop tab counts the free things that its page offers, of every kind.
TEST_F(LobbySectionsTest, TheShopTabCountsEveryKindOfFreeThingThatItsPageOffers) {
    EnterLobby();
    using FreeType = ShoppingUICtrl::FreeType;
    const auto post = [](FreeType type, int count) {
        CUIFrame::SendNotification("ShoppingUpdateFreeCount",
                                   ShoppingProxy::FreeCountInfo{type, count});
    };
    ShoppingProxy::GetModule().mFreeCountDic.clear();
    post(FreeType::eBoxes, 1);
    post(FreeType::eBattleOrder, 0);
    post(FreeType::eChapterOpen, 2);
    RunFrames(2);
    const Ref<SceneObject> number =
        ViewOf(WindowID_Main)->Require("TabbarDown/ToggleShopping/RedPoint/New/Num");
    EXPECT_EQ(ShoppingProxy::GetModule().mFreeCountDic.size(), 3u);
    EXPECT_TRUE(number->ActiveInHierarchy());
    EXPECT_EQ(number->Require<Text>("Text")->GetText(), "3");
    for (const FreeType type : {FreeType::eBoxes, FreeType::eChapterOpen}) post(type, 0);
    RunFrames(2);
    EXPECT_FALSE(number->ActiveInHierarchy());
}

// A side button's dot says that its window has something to take; while the window's control is
// not built, tapping opens nothing, so the dot stays off, and lights as before once it is.
TEST_F(LobbySectionsTest, ASideButtonsDotShowsOnlyWhenItsWindowCanOpen) {
    EnterLobby();
    struct SideDot {
        PanelType window;
        std::string_view dot;
        std::string_view refresh;  // the notice that the button's section updates its dot on
        void (*offer)();           // gives the button something to take
    };
    const SideDot dots[] = {
        {WindowID_BattleOrder, "BattleOrderRedPointCtrl", "UpdateRedPoint",
         [] { BattleOrder_Module::GetModule().GetModuleData().medalGetInfos.clear(); }},
        {WindowID_Achievement, "AchievementRedPointCtrl", "UpdateRedPoint",
         [] {
             Achievement_Module::GetModule().GetModuleData().AchieveData[1].reptDesireData = {
                 {.state = Achievement_Module::AchieveDesireState::eCanGetAward}};
         }},
    };
    const auto lit = [this](const SideDot& side) {
        side.offer();
        CUIFrame::SendNotification(std::string(side.refresh));
        RunFrames(2);
        return Find(WindowID_Main, side.dot)->Require("New/Hint")->ActiveInHierarchy();
    };
    for (const SideDot& side : dots) {
        if (App_Panel::HasControl(side.window)) continue;
        EXPECT_FALSE(lit(side)) << side.dot << ": its window opens nothing yet";
    }
    for (const SideDot& side : dots) {
        if (!App_Panel::HasControl(side.window))
            RegisterPlainControl(GamePanelList::Row(side.window).ClassName.data(), {});
        ASSERT_TRUE(App_Panel::HasControl(side.window));
        EXPECT_TRUE(lit(side)) << side.dot;
    }
}

TEST_F(LobbySectionsTest, ASwipeTurnsToTheNextPageThatIsNotLocked) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 1; });
    ASSERT_TRUE(MainPanel_Control::GetControl()->IsPageLocked(MainPanel_Control::kRelique));
    // From the battle page leftwards the relique page is locked: the strip goes on to the shop.
    finger.Swipe(Find(WindowID_Main, "mStageItem"), {-400, 0});
    EXPECT_TRUE(RunUntil([] { return CurrentPage() == MainPanel_Control::kShop; }));
    RunFrames(60);
    EXPECT_TRUE(Page(MainPanel_Control::kShop).bIsOpen);
    EXPECT_FALSE(Page(MainPanel_Control::kRelique).bInit);
    // Back rightwards past the locked page, to the battle page, whose buttons work again.
    finger.Swipe(Find(WindowID_Main, "Content/0_shop"), {400, 0});
    EXPECT_TRUE(RunUntil([] { return CurrentPage() == MainPanel_Control::kBattle; }));
    RunFrames(60);
    finger.Tap(Find(WindowID_Main, "mStageItem"));
    EXPECT_TRUE(AwaitWindow(WindowID_StageList));
}

TEST_F(LobbySectionsTest, TheDungeonsOpenFromTheirLevelAndListTheirDays) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 5; });
    finger.Tap(Find(WindowID_Main, "btnLimitTime"));
    RunFrames(5);
    EXPECT_TRUE(ShowsText("Opens at level 6"));
    EXPECT_TRUE(Find(WindowID_Main, "btnLimitTime")->Require("imgLimitTimeLock")->ActiveSelf());
    EXPECT_EQ(MainPanel_Control::GetControl()->CurrentPage(), MainPanel_Control::kBattle);
}

// The chosen dungeon's frame lies around its card's words.
const LayoutRules kDungeonCards{.overlaps = {{"imgSelect", "btnBg"}}};

TEST_F(LobbySectionsTest, TheChosenDungeonStartsWithItsFreeTryThenABoughtOne) {
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().nLevel = 12;
        call.State<TBasic>().nDiamonds = 100;
    });
    OpenDungeons();
    const Ref<UiRect> sections = Find(WindowID_Main, "ScrollView/Content")->GetComponent<UiRect>();
    const float page = Find(WindowID_Main, "ScrollView")->GetComponent<UiRect>()->Size().y;
    EXPECT_NEAR(sections->AnchoredPosition().y, page, 1);
    EXPECT_EQ(LimitTime_Module::GetModule().GetCurrentBattleType(), kGoldRush);
    EXPECT_EQ(TextAt(WindowID_Main, "txtLeftNum"), "Free tries: 1");
    EXPECT_TRUE(Find(WindowID_Main, "imgBg1")->ActiveSelf());
    // Sunday in yellow, the other days in white.
    EXPECT_TRUE(
        ShowsText("<color=white>Mon</color>/<color=white>Wed</color>/"
                  "<color=white>Fri</color>/<color=yellow>Sun</color>"));
    Shoot("dungeons");
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_Main), kDungeonCards));

    const Inbox started(msg::E_SVR_MSG_ID_REWARD_STAGE_START);
    // The reward rooms come later; the battle window opens all the same.
    finger.Tap(Find(WindowID_Main, "btnStart"));
    ASSERT_TRUE(RunUntil([&] { return started.Count() == 1; }));
    EXPECT_EQ(CGameBattleMgr::Instance().BattleData().MultiModeID(), 10011);
}

TEST_F(LobbySectionsTest, ABoughtTryIsConfirmedAtItsPriceAndNoneLeftIsSaid) {
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().nLevel = 12;
        // Every free try is taken, and one bought one of the gold rush: its next costs 40.
        const int64_t today = call.Now() / 86400;
        call.State<server::TChapterRecord>().reptDungeon = {
            {.iActivityID = 10011, .iFreeUsed = 1, .iPaidUsed = 1, .lDay = today},
            {.iActivityID = 20011, .iFreeUsed = 1, .iPaidUsed = 3, .lDay = today},
            {.iActivityID = 30011, .iFreeUsed = 1, .lDay = today}};
    });
    OpenDungeons();
    EXPECT_EQ(TextAt(WindowID_Main, "txtMoney"), "\u00d740  2 left to buy");
    finger.Tap(Find(WindowID_Main, "btnStart"));
    ASSERT_TRUE(AwaitWindow(WindowID_PopWindowOne));
    EXPECT_TRUE(ShowsText("Extra Try"));
    EXPECT_TRUE(ShowsText("\u00d740"));
    Shoot("dungeon_buy");
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_Main), kDungeonCards));
    App_Panel::CloseWindow(WindowID_PopWindowOne);
    RunFrames(5);

    // The second dungeon has nothing left to buy: it says so and sends nothing.
    const auto& items = Find(WindowID_Main, "_suitItemsParent")->Children();
    ASSERT_EQ(items.size(), 3u);
    finger.Tap(items[1]->Require("btnBg"));
    RunFrames(5);
    EXPECT_EQ(LimitTime_Module::GetModule().GetCurrentBattleType(), kDustStorm);
    EXPECT_TRUE(items[1]->Require("imgSelect")->ActiveSelf());
    EXPECT_FALSE(items[0]->Require("imgSelect")->ActiveSelf());
    EXPECT_EQ(TextAt(WindowID_Main, "txtLeftNum"), "0 left to buy");
    EXPECT_TRUE(items[1]->Require("btnBg/imgIcon")->ActiveSelf()) << "no tries: the hourglass";
    const Inbox started(msg::E_SVR_MSG_ID_REWARD_STAGE_START);
    finger.Tap(Find(WindowID_Main, "btnStart"));
    RunFrames(10);
    EXPECT_TRUE(ShowsText("No tries left today"));
    EXPECT_EQ(started.Count(), 0u);
}

TEST_F(LobbySectionsTest, AClosedDungeonSaysSoAndKeepsTheChoice) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 12; });
    OpenDungeons();
    SetWeekday(1);  // Monday: only the gold rush opens
    RunFrames(3);
    const auto& items = Find(WindowID_Main, "_suitItemsParent")->Children();
    finger.Tap(items[1]->Require("btnBg"));
    RunFrames(3);
    EXPECT_TRUE(ShowsText("Not open today"));
    EXPECT_EQ(LimitTime_Module::GetModule().GetCurrentBattleType(), kGoldRush);
    EXPECT_TRUE(items[1]->Require("btnBg/imgIcon")->ActiveSelf());
    // Back to the chapters.
    finger.Tap(Find(WindowID_Main, "btnDaily"));
    RunFrames(30);
    EXPECT_NEAR(
        Find(WindowID_Main, "ScrollView/Content")->GetComponent<UiRect>()->AnchoredPosition().y, 0,
        1);
}

TEST_F(LobbySectionsTest, TheGoldGuideConfirmsAndBuysGoldForGems) {
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().nCoins = 10;
        call.State<TBasic>().nDiamonds = 50;
    });
    finger.Tap(Find(WindowID_Currency, "Gold/Plus"));
    ASSERT_TRUE(AwaitWindow(WindowID_CurrencyGuide));
    RunFrames(5);
    const Ref<SceneObject> list =
        Find(WindowID_CurrencyGuide, "Window/ScrollView/Viewport/Content");
    ASSERT_EQ(list->Children().size(), 3u);
    EXPECT_EQ(TextAt(WindowID_CurrencyGuide, "Window/Title/Text"), "Gold");
    EXPECT_FALSE(Find(WindowID_CurrencyGuide, "offset")->Find("Window/FundPanel")->ActiveSelf());
    // The window ends below its offers, with the border that they keep at its sides, where the gem
    // page's funds leave it half empty.
    const auto corners = [](std::string_view part) {
        return UiRect::Of(Find(WindowID_CurrencyGuide, part))->WorldCorners();
    };
    const auto window = corners("offset");
    const auto offers = corners("Window/ScrollView");
    EXPECT_NEAR(offers[0].y - window[0].y, offers[0].x - window[0].x, 0.01f);
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_CurrencyGuide), {.shown = {"Window/ScrollView"}}));
    Shoot("gold");
    finger.Tap(Ref<SceneObject>(list->Children()[0]));
    RunFrames(5);
    EXPECT_EQ(TextAt(WindowID_CurrencyGuide, "BuyConfirmPanel/Title/Title"), "Buy Pouch of Gold?");
    EXPECT_EQ(TextAt(WindowID_CurrencyGuide, "BuyConfirmPanel/BtnBuy/Price"), "20");
    EXPECT_EQ(TextAt(WindowID_CurrencyGuide, "BuyConfirmPanel/ItemIcon/ItemNum"), "1000");
    Shoot("gold_confirm");
    // Laid out in each language on each shape of screen, the count clear of the coins' foot.
    for (const auto& [width, height] : {std::pair{720, 1280}, {720, 960}}) {
        Screen::SetSize(width, height);
        RunFrames(5);
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            finger.Tap(Find(WindowID_CurrencyGuide, "BuyConfirmPanel/Title/BtnClose"));
            LanguageManager::Instance().ChangeLanguage(code);
            RunFrames(5);
            finger.Tap(Ref<SceneObject>(list->Children()[0]));
            RunFrames(5);
            EXPECT_TRUE(LaidOut(Find(WindowID_CurrencyGuide, "BuyConfirmPanel"),
                                {.shown = {"ItemIcon/ItemNum", "BtnBuy/Price"}}))
                << code << " at 720x" << height;
            const Rect coins = UiRect::Of(Find(WindowID_CurrencyGuide, "ItemIcon"))->WorldBounds();
            const Rect count = UiRect::Of(Find(WindowID_CurrencyGuide, "ItemNum"))->WorldBounds();
            EXPECT_GE(coins.y - count.Max().y, 8 * coins.height / 180)
                << code << " at 720x" << height;
        }
    }
    Shoot("gold_confirm");
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    Screen::SetSize(720, 1280);
    RunFrames(5);
    finger.Tap(Find(WindowID_CurrencyGuide, "BuyConfirmPanel/BtnBuy"));
    EXPECT_TRUE(RunUntil([] { return Player_Module::GetModule().Gold() == 1010; }));
    EXPECT_TRUE(RunUntil([] { return Player_Module::GetModule().Diamond() == 30; }));
    EXPECT_FALSE(Find(WindowID_CurrencyGuide, "offset")->Find("BuyConfirmPanel")->ActiveSelf());

    finger.Tap(Find(WindowID_CurrencyGuide, "Window/Close"));
    RunFrames(5);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_CurrencyGuide));
}

TEST_F(LobbySectionsTest, TheGemGuideListsTheOffersTheFundsAndWhatIsLeftToTopUp) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nDiamonds = 5; });
    finger.Tap(Find(WindowID_Currency, "Diamond/Plus"));
    ASSERT_TRUE(AwaitWindow(WindowID_CurrencyGuide));
    RunFrames(5);
    const Ref<SceneObject> list =
        Find(WindowID_CurrencyGuide, "Window/ScrollView/Viewport/Content");
    ASSERT_EQ(list->Children().size(), 3u);
    EXPECT_EQ(TextAt(WindowID_CurrencyGuide, "Window/Title/Text"), "Gems");
    EXPECT_EQ(TextAt(WindowID_CurrencyGuide, "DailyFundPanel/Title/txtTitle"), "Daily Fund");
    EXPECT_EQ(TextAt(WindowID_CurrencyGuide, "GrowFundPanel/Btn/fg/Text"), "Buy");
    // 3000 cents take the adverts away; nothing is topped up yet.
    EXPECT_EQ(TextAt(WindowID_CurrencyGuide, "ChargeRate/Text"),
              "Top up 30 more to skip all videos");
    // The offers' names share one size, though "Handful of Gems" is the longest.
    for (const Ptr<SceneObject>& cell : list->Children())
        EXPECT_FLOAT_EQ(cell->Require<Text>("Title")->Layout().fontSize,
                        list->Children()[0]->Require<Text>("Title")->Layout().fontSize)
            << cell->Require<Text>("Title")->GetText();
    Shoot("gems");

    // A purchase asks the server for an order and shows the store's sheet for it, keeping a second
    // one from starting for two seconds. Only Buy completes the order.
    DesktopStore::SetSettle(
        [this](const std::string& order) { return server::CompleteStoreOrder(*server, order); });
    const auto offer = [&] {
        EXPECT_TRUE(RunUntil([] { return ShoppingDiamonds::ShoppingDiamond::clickEnabled(); }));
        finger.Tap(Ref<SceneObject>(list->Children()[0]));
        EXPECT_FALSE(ShoppingDiamonds::ShoppingDiamond::clickEnabled());
        return AwaitWindow(WindowID_StoreSheet);
    };
    ASSERT_TRUE(offer());
    EXPECT_EQ(TextAt(WindowID_StoreSheet, "Item/Name"), "Handful of Gems");
    EXPECT_EQ(TextAt(WindowID_StoreSheet, "Item/Price"), "$0.99");
    EXPECT_EQ(TextAt(WindowID_StoreSheet, "Note"), "No money changes hands here.");
    Shoot("store_sheet");
    finger.Tap(Find(WindowID_StoreSheet, "Cancel"));
    EXPECT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_StoreSheet); }));
    ASSERT_TRUE(offer());
    finger.TapAt({360, 1200});  // beside the sheet, which cancels too
    EXPECT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_StoreSheet); }));
    RunSeconds(1);
    EXPECT_EQ(Player_Module::GetModule().Diamond(), 5u);
    ASSERT_TRUE(offer());
    finger.Tap(Find(WindowID_StoreSheet, "Buy"));
    EXPECT_TRUE(RunUntil([] { return Player_Module::GetModule().Diamond() == 65; }));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_StoreSheet));
    // A store that cannot reach the server pays nothing, and says so.
    DesktopStore::SetSettle({});
    ASSERT_TRUE(offer());
    finger.Tap(Find(WindowID_StoreSheet, "Buy"));
    EXPECT_TRUE(RunUntil([] { return ShowsText("The store couldn't finish this payment."); }));
    RunSeconds(1);
    EXPECT_EQ(Player_Module::GetModule().Diamond(), 65u);
    // While the lock holds, a tap only asks the player to wait.
    ShoppingDiamonds::ShoppingDiamond::clickEnabled() = false;
    {
        const SentRequests sent;
        finger.Tap(Ref<SceneObject>(list->Children()[0]));
        EXPECT_TRUE(RunUntil([] { return ShowsText("One moment, please"); }));
        EXPECT_TRUE(sent.Of(msg::E_SVR_MSG_ID_PAY_ORDER).empty());
    }

    // Gold from here turns the same window to the gold offers.
    CUIFrame::SendNotification("Mode_CurrencyGuide_Open_Gold_Guide");
    RunFrames(3);
    EXPECT_EQ(TextAt(WindowID_CurrencyGuide, "Window/Title/Text"), "Gold");
    EXPECT_EQ(list->Children().size(), 3u) << "the gem cells wait in their pool";
    CUIFrame::SendNotification("Mode_CurrencyGuide_Open_Diamond_Guide");
    Screen::SetSize(720, 960);
    Shoot("gems");
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_CurrencyGuide), {.shown = {"Window/FundPanel"}}));
}

TEST_F(LobbySectionsTest, TheChapterStripShowsReachedLockedAndComingCards) {
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().nMaxChapter = 103;
        call.State<server::TChapterRecord>().iSelected = 2;
    });
    CGameBattleMgr::Instance().BattleData().SetChapterStage(2);
    RunFrames(10);
    App_Panel::ShowWindow(WindowID_StageList);
    ASSERT_TRUE(AwaitWindow(WindowID_StageList));
    const auto strip =
        Find(WindowID_StageList, "mScrollInt")->GetComponent<ScrollSections_Control>();
    const auto& cards = strip->GetSrollDatas();
    ASSERT_EQ(cards.size(), 9u);
    EXPECT_EQ(strip->GetCurrentIndex(), 1) << "on the chapter being played";
    EXPECT_FLOAT_EQ(cards[1].scalex, 1.75f);
    const auto look = [&](int index, const char* name) {
        const Ref<SceneObject> art = cards[index].one->Require("commonparent/stageparent");
        return art->Children().at(0)->Require(name)->ActiveSelf();
    };
    EXPECT_TRUE(look(2, "Unlocked"));
    EXPECT_TRUE(look(3, "Locked"));
    EXPECT_EQ(
        cards[1].one->Require<Text>("commonparent/Text_Level")->GetText(),
        Format("Rooms : {0}", CDTMgr::Instance().DT_Stage_Level_StageChapter.GetStageMaxLevel(2)));
    EXPECT_TRUE(Find(WindowID_StageList, "Button_Change")->ActiveSelf());
    EXPECT_EQ(Find(WindowID_StageList, "_itemsDropOutParent")->Children().size(), 3u);
    // The loot's plates show their frames whole, no side's middle squeezed into a grey smear.
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        Shoot("chapters");
        const Picture picture = Picture::Take();
        for (const Ptr<SceneObject>& loot :
             Find(WindowID_StageList, "_itemsDropOutParent")->Children()) {
            const Rect plate = UiRect::Of(Ref<SceneObject>(loot))->WorldBounds();
            EXPECT_TRUE(SidesLookAlike(picture, plate)) << loot->Path() << ", " << height;
        }
    }
    Screen::SetSize(720, 1280);
    RunFrames(3);

    // A swipe back to the first chapter leaves the cards on the strip's middle line.
    const float middle = cards[1].one->Position().y;
    finger.Swipe(Find(WindowID_StageList, "mScrollInt"), {400, 0});
    RunFrames(45);
    EXPECT_EQ(strip->GetCurrentIndex(), 0);
    EXPECT_NEAR(cards[0].one->Position().y, middle, 1);
    Shoot("chapters_swiped");

    // A locked chapter says which to clear, and cannot be chosen.
    strip->GotoInt(4, false);
    RunFrames(3);
    EXPECT_EQ(TextAt(WindowID_StageList, "Text_Lock"), "Clear chapter 4 to unlock");
    EXPECT_FALSE(Find(WindowID_StageList, "window")->Require("Button_Change")->ActiveSelf());
    // The card after the last chapter.
    strip->GotoInt(8, false);
    RunFrames(3);
    EXPECT_EQ(TextAt(WindowID_StageList, "Text_Title"), "Coming soon");
    EXPECT_TRUE(cards[8].one->Require("commingparent")->ActiveSelf());
    // Back on a reached one, its loot comes from the icons parked before.
    strip->GotoInt(0, false);
    RunFrames(3);
    EXPECT_EQ(Find(WindowID_StageList, "_itemsDropOutParent")->Children().size(), 3u);
    EXPECT_EQ(Find(WindowID_StageList, "window")
                  ->Require("objDropOut/_itemDropOutPool")
                  ->Children()
                  .size(),
              0u);
    App_Panel::CloseWindow(WindowID_StageList);
    RunFrames(3);

    // An opener may name the first card, for that opening only.
    GameStage_Panel::ShowStage() = 6;
    App_Panel::ShowWindow(WindowID_StageList);
    ASSERT_TRUE(AwaitWindow(WindowID_StageList));
    EXPECT_EQ(strip->GetCurrentIndex(), 5);
    App_Panel::CloseWindow(WindowID_StageList);
    RunFrames(3);
    App_Panel::ShowWindow(WindowID_StageList);
    ASSERT_TRUE(AwaitWindow(WindowID_StageList));
    EXPECT_EQ(strip->GetCurrentIndex(), 1);

    // The government edition shows the chapters alone.
    App_Panel::CloseWindow(WindowID_StageList);
    RunFrames(3);
    Settings::Instance().govVersion = true;
    App_Panel::ShowWindow(WindowID_StageList);
    ASSERT_TRUE(AwaitWindow(WindowID_StageList));
    EXPECT_EQ(strip->GetSrollDatas().size(), 8u);
    Settings::Instance().govVersion = false;
}

TEST(ScrollSections, ACardHalfARangeFromTheMiddleIsDrawnHalfwayBetweenTheScales) {
    CarouselBase::ScrollData card{.maxScale = 1.75f, .minScale = 1};
    card.normalize = 0.5f;
    card.normalize_range = 0.2f;
    const Ptr<SceneObject> object = SceneObject::CreateTemplate("card");
    card.one = object;
    for (const auto& [position, scale] : {std::pair{0.5f, 1.75f}, {0.6f, 1.375f}, {0.9f, 1.f}})
        EXPECT_FLOAT_EQ(card.UpdateScale(position), scale) << position;
}

}  // namespace

namespace {

TEST_F(LobbySectionsTest, TheStarterWindowLearnsOfTheFirstPurchaseAtOnce) {
    EnterLobby();
    const auto bar = [] {
        return Find(WindowID_TimeLimitWelfare, "FirstChargePanel/Panel")->Require("BtnCharge");
    };
    App_Panel::ShowWindow(WindowID_TimeLimitWelfare);
    ASSERT_TRUE(AwaitWindow(WindowID_TimeLimitWelfare));
    RunFrames(5);
    EXPECT_TRUE(bar()->ActiveSelf()) << "it asks for a first purchase";
    EXPECT_TRUE(ShowsText("Make any purchase"));

    // A handful of gems bought for money through the gem guide, the Starter window still open.
    DesktopStore::SetSettle(
        [this](const std::string& order) { return server::CompleteStoreOrder(*server, order); });
    WalletGuide_Control::OpenGuide(NotifyStrings::Mode_CurrencyGuide::Open_Diamond_Guide);
    ASSERT_TRUE(AwaitWindow(WindowID_CurrencyGuide));
    const auto offers = [] {
        return Find(WindowID_CurrencyGuide, "Window/ScrollView/Viewport/Content")->Children();
    };
    ASSERT_TRUE(RunUntil(
        [&] { return !offers().empty() && ShoppingDiamonds::ShoppingDiamond::clickEnabled(); }));
    RunFrames(5);
    finger.Tap(Ref<SceneObject>(offers()[0]));
    ASSERT_TRUE(AwaitWindow(WindowID_StoreSheet));
    finger.Tap(Find(WindowID_StoreSheet, "Buy"));
    ASSERT_TRUE(RunUntil([] {
        return TimeLimitWelfare_Module::GetModule().GetModuleData().scState ==
               E_SC_ACT_FLAG_CAN_GET;
    }));
    App_Panel::CloseWindow(WindowID_CurrencyGuide);
    RunFrames(5);
    // No longer asked for: the first day's gifts can be claimed.
    EXPECT_FALSE(bar()->ActiveSelf());
    const Ref<SceneObject> day =
        Find(WindowID_TimeLimitWelfare, "FirstChargePanel/Panel/Awards")->Children().at(0);
    EXPECT_TRUE(day->Require("BtnGet")->ActiveSelf());
    EXPECT_FALSE(ShowsText("Make any purchase"));
    EXPECT_TRUE(ShowsText("Thank you for your purchase!"));
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        Shoot("starter_bought");
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_TimeLimitWelfare), {.shown = {"Awards", "txt1"}}))
            << height;
    }
}

}  // namespace
