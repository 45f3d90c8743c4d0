// The feats and the first purchase's window with its offers, opened by the lobby's buttons and
// driven through their own against the local server.

#include <gtest/gtest.h>

#include "base/format.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/player_module.h"
#include "features/shop/time_limit_welfare_module.h"
#include "features/shop/time_limit_welfare_panel.h"
#include "features/social/achievement/achievement_details.h"
#include "features/social/achievement/achievement_panel.h"
#include "features/social/achievement_module.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

// Each test starts in a lobby whose account has finished the tutorial and stands at level 10 with
// 1000 gems, on a screen 720 wide whose height is the test parameter. From there it taps its way
// through the windows and waits for the effect of each request with RunUntil or AwaitWindow. It
// then compares what the windows list, what the client's modules hold and what the server has
// stored in TBasic. Changes made through ListRsp or claims arrive over several frames, so values
// are read only after such a wait.
class FeatsWindowTest : public ClientTest, public testing::WithParamInterface<int> {
protected:
    // Boot::Later leaves the boot to this body, so the screen already has the parameter's size
    // when BootClient runs.
    FeatsWindowTest() : ClientTest(Boot::Later) {
        Screen::SetSize(720, GetParam());
        BootClient();
        EnterLobby([](server::Call& call) {
            PassTutorial(call);
            call.State<TBasic>().nLevel = 10;
            call.State<TBasic>().nDiamonds = 1000;
        });
    }

    // The size goes into the file name, so the runs at the two heights keep separate pictures:
    // "list" becomes feats_list_720x1280 in one and feats_list_720x960 in the other.
    void Shoot(const std::string& name) {
        RunFrames(8);
        Picture::Take().Save(
            fmt::format("feats_{}_{}x{}", name, Screen::Width(), Screen::Height()));
    }
};

TEST_P(FeatsWindowTest, ClaimingAFeatRaisesItsLevelAndShowsTheNewTitle) {
    finger.Tap(Find(WindowID_Main, "btnAchieve"));
    ASSERT_TRUE(AwaitWindow(WindowID_Achievement));
    Achievement_Module& feats = Achievement_Module::GetModule();
    // An open window does not yet mean that its data has come. Level 1 is also the starting point
    // for the level 2 expected after the claim.
    ASSERT_TRUE(RunUntil([&] { return feats.GetModuleData().CurrentAchievementLevel == 1; }));
    Shoot("list");
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_AchievementLevelUp));

    // The day of play, the second of the four feats, is the one to claim; its row marks it.
    const auto panel = ViewOf(WindowID_Achievement)->Require<Achievement_Panel>("offset");
    // An ASSERT, because the second item is taken by index below.
    ASSERT_EQ(panel->Items().size(), 4u);
    for (const auto& item : panel->Items()) {
        const Ref<SceneObject> row = item->Node();
        EXPECT_TRUE(row->Require<Image>("Image_head")->GetSprite())
            << row->Require<Text>("Text_name")->GetText() << " has no badge";
    }
    const Ref<SceneObject> days = panel->Items()[1]->Node();
    EXPECT_TRUE(days->Require("Tips")->ActiveSelf());
    finger.Tap(days);
    ASSERT_TRUE(AwaitWindow(WindowID_AchievementDetails));
    Shoot("goals");

    const auto details =
        ViewOf(WindowID_AchievementDetails)->Require<AchievementDetails_Panel>("offset");
    ASSERT_EQ(details->Items().size(), 3u);
    const auto& first = details->Items()[0];
    EXPECT_EQ(first->Goal().DesireCfg->iID, 10002001);  // the claimable first
    finger.Tap(first->Node()->Require("UIParent/state/Tips_CanGet"));
    ASSERT_TRUE(AwaitWindow(WindowID_AchievementLevelUp));
    // The level-up window is the sign that the claim went through, so these checks read both sides
    // without another wait.
    EXPECT_EQ(feats.GetModuleData().CurrentAchievementLevel, 2);
    EXPECT_EQ(Stored<TBasic>().iAchiExp, 200u);
    // Comparing the two balances, rather than naming a number, keeps this true whatever gems the
    // goal gives.
    EXPECT_EQ(Player_Module::GetModule().Diamond(), Stored<TBasic>().nDiamonds);
    Shoot("level_up");

    finger.Tap(Find(WindowID_AchievementLevelUp, "Window"));
    RunFrames(5);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_AchievementLevelUp));
    // The claimed goal goes last, and the next one is under way.
    EXPECT_EQ(details->Items().back()->Goal().DesireCfg->iID, 10002001);
    EXPECT_EQ(details->Items()[0]->Goal().state, Achievement_Module::AchieveDesireState::eDoing);
    Shoot("goals_claimed");
}

TEST_P(FeatsWindowTest, TheStarterButtonShowsTheFirstPurchaseAndSellsAnOfferBeforeItEnds) {
    // The list of offers is an optional that holds nothing until the reply is in.
    ASSERT_TRUE(RunUntil([] {
        return TimeLimitWelfare_Module::GetModule()
            .GetModuleData()
            .EncourageSaleItemListRsp.has_value();
    }));
    // The offer's countdown stands right under the Starter button, clear of it and of the Daily
    // one below.
    const Ref<SceneObject> countdown = Find(WindowID_Main, "_txtSpecialOfferCDTimer");
    ASSERT_TRUE(RunUntil([&] { return countdown->ActiveInHierarchy(); }));
    RunFrames(2);
    const Rect timer = UiRect::Of(countdown)->WorldBounds();
    const Rect starter = UiRect::Of(Find(WindowID_Main, "btnFirstCharge"))->WorldBounds();
    EXPECT_FALSE(timer.Overlaps(UiRect::Of(Find(WindowID_Main, "btnDaily"))->WorldBounds()));
    EXPECT_FALSE(timer.Overlaps(starter));
    // World y grows upwards, so this sets the timer's top edge against the button's bottom edge.
    // Without it, a timer far away from both buttons would pass the overlap checks.
    EXPECT_NEAR(timer.Max().y, starter.y, 4.f);
    finger.Tap(Find(WindowID_Main, "btnFirstCharge"));
    ASSERT_TRUE(AwaitWindow(WindowID_TimeLimitWelfare));
    const auto window =
        ViewOf(WindowID_TimeLimitWelfare)->Require<TimeLimitWelfare_Panel>("offset");
    EXPECT_EQ(window->Selected(), TimeLimitWelfareTitleType::eFirstCharge);
    Shoot("first_charge");
    // The days' banner stands below the tabs on either shape of screen.
    const auto bounds = [](std::string_view path) {
        return Find(WindowID_TimeLimitWelfare, path)->GetComponent<UiRect>()->WorldBounds();
    };
    EXPECT_LE(bounds("Panel/FirstChargePanel/Panel/RoleBG").Max().y,
              bounds("TabBtns").Min().y + 0.5f);

    finger.Tap(Find(WindowID_TimeLimitWelfare, "TabBtns/Viewport/Content/btnSpecialOffer"));
    RunFrames(5);
    EXPECT_EQ(window->Selected(), TimeLimitWelfareTitleType::eSpecialOffer);
    const auto offers = ViewOf(WindowID_TimeLimitWelfare)
                            ->Require<SpecialOffer_Panel>("offset/Panel/SpecialOfferPanel");
    ASSERT_EQ(offers->Items().size(), 3u);
    Shoot("offers");

    const Ref<SpecialOffer_Item> cheapest = offers->Items()[2];
    EXPECT_EQ(cheapest->Data().iSaleId, 13003);
    // Taken before the tap, so the confirm step can expect no change and the purchase exactly 60
    // less, for example 940 from 1000.
    const uint32_t gems = Stored<TBasic>().nDiamonds;
    finger.ScrollTo(cheapest->CurrentType());
    finger.Tap(cheapest->CurrentType());
    // Gems go only once the player says yes.
    const Ref<SceneObject> confirm = Find(WindowID_TimeLimitWelfare, "Panel/BuyConfirmPanel");
    ASSERT_TRUE(RunUntil([&] { return confirm->ActiveSelf(); }));
    // These frames give a purchase made too early time to show; checked at once, the balance could
    // be unchanged merely because nothing had been handled yet.
    RunFrames(10);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, gems);
    Shoot("offer_confirm");
    finger.Tap(confirm->Find("Panel/BtnBuy"));
    ASSERT_TRUE(RunUntil([&] { return Stored<TBasic>().nDiamonds == gems - 60; }));
    EXPECT_FALSE(confirm->ActiveSelf());
    // The size is tested first, so a list that is being refilled is not indexed past its end.
    ASSERT_TRUE(RunUntil(
        [&] { return offers->Items().size() == 3 && offers->Items()[2]->Data().iBuyNum == 1; }));
    EXPECT_EQ(Player_Module::GetModule().Diamond(), Stored<TBasic>().nDiamonds);
    Shoot("offer_bought");
}

INSTANTIATE_TEST_SUITE_P(Screens, FeatsWindowTest, testing::Values(1280, 960));

}  // namespace
