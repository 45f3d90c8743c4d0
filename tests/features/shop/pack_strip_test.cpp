// The shop's strip of packs: the Gold Pass's privilege and the chapters' opening packs, as the
// sale lists change under it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "base/format.h"
#include "core/timing/time_util.h"
#include "engine/device/preferences.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/main/player_module.h"
#include "features/shop/ad_slot_scroll_ctrl.h"
#include "features/shop/battle_order_module.h"
#include "features/shop/shopping_proxy.h"
#include "login/sdk/desktop_store.h"
#include "net/proto_controller.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/store.h"
#include "support/client/client_test.h"
#include "support/client/sent_requests.h"
#include "support/picture.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

// The strip is driven from two sides. Most tests put sale lists or a pass reply straight into the
// client and read the strip's panels back, while the parameterised one prepares the server's state
// and buys a pack through the store's sheet. The strip must be found in the lobby before
// ChapterSales or PrivilegePanels is called, since both read it directly. Lists are replaced whole
// and announced by a notification, after which a few frames pass before the panels are checked.
constexpr int kChapterType = EN_SALE_TYPE_CHAPTER;

class PackStripTest : public ClientTest {
protected:
    // The default height serves the plain tests, which are built without arguments;
    // ChapterPackTest hands in its parameter instead.
    explicit PackStripTest(int height = 1280) : ClientTest(Boot::Later) {
        Screen::SetSize(720, height);
        BootClient();
    }

    // `prepare` runs after PassTutorial, so what it writes to the server's state has the last
    // word. It may be left out: an empty std::function would throw if called, hence the test
    // before the call.
    void OpenShop(const std::function<void(server::Call&)>& prepare = {}) {
        EnterLobby([&prepare](server::Call& call) {
            PassTutorial(call);
            if (prepare) prepare(call);
        });
        finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
        RunSeconds(2);
        strip = Find(WindowID_Main, "VisableArea")->GetComponent<AdSlotScrollCtrl>();
        ASSERT_TRUE(strip);
    }

    /// A chapter pack on sale until `end` (0 for no end), as the server lists it.
    static TSaleItem Pack(int saleId, int64_t end = 0) {
        // Packs made here differ only in id and end time, so tests tell them apart by id. The
        // buying limit is left at its default for a test to set.
        return {.iSaleId = saleId,
                .iItemId = 50101,
                .iPriceType = 4,
                .iSaleMoney = 499,
                .iSaleType = kChapterType,
                .lSaleEndTime = end,
                .iStageLimit = 103000};
    }

    /// The chapter list changes as a reply of its type would change it.
    void ListChapterPacks(std::vector<TSaleItem> packs) {
        ShoppingProxy::GetModule().GetModuleData().AddAllSaleItemList(
            {.eSaleType = EN_SALE_TYPE(kChapterType), .reptSaleItemList = std::move(packs)});
        // Sent after the list is stored, so whoever answers the notification already finds the new
        // packs.
        CUIFrame::SendNotification(NotifyStrings::Mode_Shopping::Update_AdSlot_Chapter);
        RunFrames(3);
    }

    // Ids come in the order of the panels, so comparing the result with a vector checks the order
    // as well as the contents. Panels of other types are skipped before their sale data is
    // touched.
    std::vector<int> ChapterSales() const {
        std::vector<int> sales;
        for (const auto& panel : strip->Panels()) {
            if (panel->adSlotType() == AdSlotType::Chapter_Open)
                sales.push_back(panel->SaleData()->iSaleId);
        }
        return sales;
    }

    // A count rather than a yes or no, so that expecting 1 also fails on a second Gold Pass panel.
    size_t PrivilegePanels() const {
        return std::ranges::count_if(strip->Panels(), [](const auto& panel) {
            return panel->adSlotType() == AdSlotType::BattleOrder_Privilege;
        });
    }

    // Empty until OpenShop, or a test that opens the shop by itself, has found it.
    Ref<AdSlotScrollCtrl> strip;
};

TEST_F(PackStripTest, TheGoldPassComesFirstAndAShorterListLeavesNoStalePack) {
    OpenShop();
    EXPECT_EQ(PrivilegePanels(), 1u) << "the player has no Gold Pass";
    ListChapterPacks({Pack(1101), Pack(1102), Pack(1103)});
    EXPECT_EQ(ChapterSales(), (std::vector<int>{1101, 1102, 1103}));
    EXPECT_EQ(strip->Panels().front()->adSlotType(), AdSlotType::BattleOrder_Privilege);
    finger.ScrollTo(strip->Component::Node());
    RunSeconds(1);
    Picture::Take().Save("pack_strip_720x1280");

    // The list shrinks to one pack: the panels past it go, rather than stay on sale.
    ListChapterPacks({Pack(1102)});
    EXPECT_EQ(ChapterSales(), (std::vector<int>{1102}));
    // Sold out in its period: the pack leaves the strip.
    TSaleItem soldOut = Pack(1102);
    // The only field that differs from the pack just shown, so the pack's leaving can be put down
    // to it.
    soldOut.iLimitBuyPeriod = 1;
    ListChapterPacks({soldOut});
    EXPECT_TRUE(ChapterSales().empty());
    // Alone, the Gold Pass shows across the whole strip.
    EXPECT_TRUE(Find(WindowID_Main, "VisableArea/ExpandPanel")->ActiveSelf());
    RunFrames(5);
    Picture::Take().Save("pack_strip_alone_720x1280");
}

// The Gold Pass's plate counts to the season's end from the time the server told it, as the pass
// window does: a shop first opened half a minute after the reply shows half a minute less.
TEST_F(PackStripTest, TheGoldPassCountsFromTheSeasonsReplyNotFromWhenTheShopOpens) {
    // OpenShop is not used here, because the reply has to arrive and half a minute pass before the
    // shop is first opened.
    EnterLobby([](server::Call& call) { PassTutorial(call); });
    BattleOrder_Module& pass = BattleOrder_Module::GetModule();
    // Handed to the client as if the server had sent it. The end is given as seconds left, not as
    // a date: 7200 now is about 7170 after the thirty seconds below.
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_GET_MEDAL_PANEL,
        {.iSeasonID = pass.GetModuleData().curSeason, .iSeasonEndTime = 7200});
    RunSeconds(30);
    EXPECT_NEAR(static_cast<double>(pass.SeasonSecondsLeft()), 7170, 1);
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
    RunSeconds(2);
    strip = Find(WindowID_Main, "VisableArea")->GetComponent<AdSlotScrollCtrl>();
    ASSERT_TRUE(strip);
    // The last argument is a projection: each panel's adSlotType() is what gets compared with the
    // wanted type.
    const auto plate = std::ranges::find(strip->Panels(), AdSlotType::BattleOrder_Privilege,
                                         &AdSlotPanel::adSlotType);
    ASSERT_NE(plate, strip->Panels().end());
    const std::string shown = (*plate)->TimeText();
    int hours = 0, minutes = 0, seconds = 0;
    ASSERT_EQ(std::sscanf(shown.c_str(), "%d:%d:%d", &hours, &minutes, &seconds), 3) << shown;
    // Thirty seconds before the shop opens and two after make 32, so about 7168 is left, shown as
    // 1:59:28. A count begun at the opening would show about 1:59:58, well outside the tolerance
    // of 2.
    EXPECT_NEAR(hours * 3600 + minutes * 60 + seconds, 7200 - 32, 2) << shown;
}

TEST_F(PackStripTest, APackWithoutAnEndOrPastItShowsNoTimeAndAsksForNothing) {
    OpenShop();
    const int64_t now = TimeUtil::GetLocationTimeStamp();
    // Three cases in one list: no end, an end a minute ago and an end an hour ahead.
    ListChapterPacks({Pack(1101, 0), Pack(1102, now - 60), Pack(1103, now + 3600)});
    // Created once the list is in place, so the check is about the three seconds of counting that
    // follow, not the setup.
    const SentRequests sent;
    RunSeconds(3);
    std::vector<std::string> times;
    std::vector<bool> plates;
    for (const auto& panel : strip->Panels()) {
        // Leaving out the Gold Pass keeps the indices below in step with packs 1101, 1102 and
        // 1103.
        if (panel->adSlotType() != AdSlotType::Chapter_Open) continue;
        times.push_back(panel->TimeText());
        plates.push_back(panel->Obj()->Require("Panel/TimePlate")->ActiveSelf());
    }
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[0], "");
    EXPECT_EQ(times[1], "");
    // An hour less about three seconds reads near 0:59:57; the short prefix leaves room for a few
    // seconds either way.
    EXPECT_EQ(times[2].substr(0, 3), "0:5") << times[2];
    EXPECT_EQ(plates, (std::vector<bool>{false, false, true})) << "no empty plate shows";
    EXPECT_TRUE(sent.Of(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST).empty());
}

TEST_F(PackStripTest, ATapOpensTheBuyPanelAndTheRedPointStaysOffForTheAccount) {
    OpenShop();
    ListChapterPacks({Pack(1101)});
    const auto& panels = strip->Panels();
    // The Gold Pass and the one pack, which makes back() the pack in all that follows.
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_TRUE(panels.back()->bShowRedpoint);
    finger.ScrollTo(panels.back()->Obj());
    RunSeconds(1);
    finger.Tap(panels.back()->Obj()->Require("Panel/BtnBuy"));
    RunFrames(5);
    EXPECT_FALSE(panels.back()->bShowRedpoint);
    EXPECT_TRUE(Find(WindowID_Main, "AdSlotBuyPanel")->ActiveSelf());
    // The key joins the sale's id and the account's Uin, so the mark is kept apart for each pack
    // and each account.
    EXPECT_EQ(Preferences::Instance().GetInt("AdSlot_1101_Redpoint_" + AdSlotScrollCtrl::Uin()), 1);
}

// Once chapter 1 is cleared the local server puts chapter 2's opening pack beside the Gold Pass;
// bought at the store's sheet, its goods arrive and it leaves the strip.
class ChapterPackTest : public PackStripTest, public testing::WithParamInterface<int> {
protected:
    // GetParam is static in GoogleTest, so it can be called here although the WithParamInterface
    // base is constructed after PackStripTest.
    ChapterPackTest() : PackStripTest(GetParam()) {}

    void Shoot(const std::string& name) {
        RunFrames(10);
        Picture::Take().Save(fmt::format("pack_strip_{}_720x{}", name, Screen::Height()));
    }
};

TEST_P(ChapterPackTest, TheServerOffersTheNextChaptersPackOnceAChapterIsCleared) {
    // Only the server's progress is set; the pack has to come from the server's own list, with no
    // call to ListChapterPacks.
    OpenShop([](server::Call& call) { call.State<TBasic>().nMaxChapter = 102; });
    // Set before anything is bought, so the sheet's order is completed by the local server. The
    // dereferenced `server` is the fixture's member, while `server::` names the namespace.
    DesktopStore::SetSettle(
        [this](const std::string& order) { return server::CompleteStoreOrder(*server, order); });
    ASSERT_EQ(ChapterSales(), (std::vector<int>{1102}));
    const std::shared_ptr<AdSlotPanel> pack = strip->Panels().back();
    EXPECT_EQ(pack->Obj()->Require<Text>("Panel/Slogan/TxtSlogan")->GetText(), "Amberleaf Pack");
    EXPECT_EQ(pack->Obj()->Require<Text>("Panel/BtnBuy/Text")->GetText(), "$4.99");
    finger.ScrollTo(strip->Component::Node());
    RunSeconds(2);
    // Hours are not folded into days: three days are 72 hours, so moments later the text begins
    // with 71.
    EXPECT_EQ(pack->TimeText().substr(0, 3), "71:") << "three days less the moments since";
    Shoot("chapter");

    finger.Tap(pack->Obj()->Require("Panel/BtnBuy"));
    RunFrames(5);
    const Ref<SceneObject> panel = Find(WindowID_Main, "AdSlotBuyPanel");
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(panel->Require("CphapterOpen")->ActiveSelf());
    EXPECT_EQ(panel->Require<Text>("CphapterOpen/Title/Title/Text")->GetText(), "Amberleaf Wood");
    EXPECT_TRUE(panel->Require<Image>("CphapterOpen/BG/Icon")->GetSprite());
    Shoot("chapter_buy");
    finger.Tap(panel->Require("BtnBuy"));
    ASSERT_TRUE(AwaitWindow(WindowID_StoreSheet));
    Shoot("chapter_sheet");
    finger.Tap(Find(WindowID_StoreSheet, "Buy"));
    // The client's balance is awaited first and the server's compared after it, so both must come
    // to exactly 300.
    ASSERT_TRUE(RunUntil([] { return Player_Module::GetModule().Diamond() == 300; }));
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 300u);
    // Awaited separately, since the pack may leave the strip some frames after the gems arrive.
    ASSERT_TRUE(RunUntil([this] { return ChapterSales().empty(); }));
    EXPECT_EQ(PrivilegePanels(), 1u);
    Shoot("chapter_bought");
}

INSTANTIATE_TEST_SUITE_P(Screens, ChapterPackTest, testing::Values(1280, 960));
}  // namespace
