// The camp's page and its windows, driven through their buttons against the local server.
#include "base/format.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "features/main/main_panel.h"
#include "features/reliques/offline_award_module.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/soldiers.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

constexpr const char* kFactory = "ScrollView/Viewport/Content/Factory/";

class CampPageTest : public ClientTest, public testing::WithParamInterface<int> {
protected:
    // The client boots only after the screen has its size, so its first layout is already made for
    // the height under test.
    CampPageTest() : ClientTest(Boot::Later) {
        Screen::SetSize(720, GetParam());
        BootClient();
    }

    /// Past the tutorial, with the first chapter's big boss caught an hour ago.
    static void OneCaughtAnHourAgo(server::Call& call) {
        PassTutorial(call);
        call.State<TBasic>().nLevel = 10;
        auto& records = call.State<server::TSoldierRecords>();
        records.reptSoldier = {{.iID = 101401, .lCatchTM = call.Now() - 7200}};
        // The last draw lies 3600 seconds back and the catch 7200, so the boss was held for the
        // whole hour that the claim pays, 35 coins in this test.
        records.lLastDrawAwardTM = call.Now() - 3600;
    }

    void Shoot(const std::string& name) {
        RunFrames(8);
        // The size in the name keeps the runs apart: the same step gives camp_page_720x1280 and
        // camp_page_720x960.
        Picture::Take().Save(fmt::format("camp_{}_{}x{}", name, Screen::Width(), Screen::Height()));
    }

    static std::string TextAt(PanelType id, std::string_view path) {
        return Find(id, path)->GetComponent<Text>()->GetText();
    }
};

TEST_P(CampPageTest, TheMachinesHourIsClaimedOnceAndTheJailOpensItsCages) {
    EnterLobby(OneCaughtAnHourAgo);
    finger.Tap(Find(WindowID_Main, "TabbarDown/Toggle"));
    // The one soldier record stored at login is the 1 of 1/45.
    ASSERT_TRUE(RunUntil([] { return ShowsText("Monsters caught: 1/45"); }));
    EXPECT_FALSE(ShowsText("Coming soon"));
    ASSERT_TRUE(RunUntil([] { return ShowsText("Clover Meadows"); }));
    EXPECT_TRUE(ShowsText("1/7"));  // the first jail's atlas
    RunSeconds(1);                  // the lobby's pages finish sliding
    Shoot("page");

    // Read from the server's record before the claim, so that both later checks compare with the
    // same amount: coins + 35 after the claim, and still coins + 35 after the tap on the waiting
    // button.
    const int64_t coins = Stored<TBasic>().nCoins;
    finger.Tap(Find(WindowID_Main, std::string(kFactory) + "btn_getAward"));
    ASSERT_TRUE(AwaitWindow(WindowID_DrawOfflineAward));
    EXPECT_EQ(Stored<TBasic>().nCoins, coins + 35);
    Shoot("claimed");
    finger.Tap(Find(WindowID_DrawOfflineAward, "Background/BtnSure"));
    ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_DrawOfflineAward); }));
    // The next claim waits: the countdown takes the button's place, and tapping it pays nothing.
    ASSERT_TRUE(RunUntil([] { return ShowsText("Ready in"); }));
    finger.Tap(Find(WindowID_Main, std::string(kFactory) + "btn_canNotGetAward"));
    // Nothing is expected to change, so there is no condition to wait for; a second gives a wrong
    // payment time to reach the record.
    RunSeconds(1);
    EXPECT_EQ(Stored<TBasic>().nCoins, coins + 35);

    // On a short screen the jails lie below: the page scrolls up to them.
    const Ref<SceneObject> jail = Find(WindowID_Main, "Jails/SoldierJail(Clone)/PipeBackground");
    // Drags only while the jail cannot be tapped, and at most three times, so a page that never
    // brings it into reach fails at the tap instead of looping forever.
    for (int drag = 0; drag < 3 && !finger.CanTap(jail); ++drag) {
        finger.Drag(
            Find(WindowID_Main, "CatchSoldierUIPanel(Clone)/ScrollView/Viewport/Content/Factory"),
            {0, 300});
        // Lets the scroll come to rest before the jail's reach is tested again.
        RunSeconds(1);
    }
    finger.Tap(jail);
    ASSERT_TRUE(AwaitWindow(WindowID_SoldierCage));
    EXPECT_EQ(TextAt(WindowID_SoldierCage, "Title/Text"), "Clover Meadows");
    ASSERT_TRUE(RunUntil([] { return ShowsText("Brick Titan"); }));
    Shoot("cages");
    finger.Tap(Find(WindowID_SoldierCage, "BigBossCage/SoldierCage(Clone)/BtnMask"));
    ASSERT_TRUE(AwaitWindow(WindowID_SoldierDetail));
    EXPECT_EQ(TextAt(WindowID_SoldierDetail, "Detail/Name"), "Brick Titan");
    Shoot("detail");
}

// The values are heights; the width is 720 in both runs.
INSTANTIATE_TEST_SUITE_P(Screens, CampPageTest, testing::Values(1280, 960));

}  // namespace
