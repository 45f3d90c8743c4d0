// Gift codes typed into the settings window's box and redeemed with the local server.

#include "engine/ui/text/input_field.h"
#include "features/main/player_module.h"
#include "features/social/profile/exchange_ctrl.h"
#include "net/login_flags.h"
#include "net/login_identity.h"
#include "net/net_work_mgr.h"
#include "net/protocol/account.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "net/protocol/zone.h"
#include "server/call.h"
#include "support/client/client_test.h"
#include "support/client/network_test.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

// Opens the settings window on a fresh entry to the account and keeps hold of its code box, which
// starts hidden.
class GiftCodeTest : public ClientTest {
protected:
    void SetUp() override {
        EnterAccount();
        App_Panel::ShowWindow(WindowID_Setting);
        ASSERT_TRUE(AwaitWindow(WindowID_Setting));
        // The search must include inactive objects, since the box is hidden until showSelf. A
        // failed assertion here keeps the test body from running with a null box.
        box =
            ViewOf(WindowID_Setting)->GetComponentInChildren<ExchangeCtrl>(Search::IncludeInactive);
        ASSERT_TRUE(box);
        ASSERT_FALSE(box->Node()->ActiveSelf());
    }

    // Taps need the box on screen, so it is shown and given two frames first.
    void Redeem(const std::string& code) {
        box->showSelf();
        RunFrames(2);
        finger.Tap(Find(WindowID_Setting, "Board/Field/Input"));
        finger.Type(code);
        finger.Tap(Find(WindowID_Setting, "Board/Redeem"));
    }

    Ref<ExchangeCtrl> box;
};

TEST_F(GiftCodeTest, ACodeBringsItsRewardsOnceAndClosesTheBox) {
    const uint32_t gold = Player_Module::GetModule().Gold();
    Redeem("BRIGHTMOOR");
    ASSERT_TRUE(AwaitWindow(WindowID_HarvestWindow));
    // The gold is waited for, as it need not have changed by the time the window opens.
    EXPECT_TRUE(RunUntil([&] { return Player_Module::GetModule().Gold() == gold + 500; }));
    EXPECT_FALSE(box->Node()->ActiveSelf());
    EXPECT_EQ(box->Node()->GetComponentInChildren<InputField>(Search::IncludeInactive)->GetText(),
              "");
    // Closed here so that the later check for this window can only find one opened by the second
    // try.
    App_Panel::CloseWindow(WindowID_HarvestWindow);
    RunFrames(3);

    // Used up: the box stays open with the code, says why, and nothing more is given.
    Redeem("BRIGHTMOOR");
    // Gives the refusal time to come back before the checks that nothing more was given.
    RunFrames(20);
    EXPECT_TRUE(box->Node()->ActiveSelf());
    EXPECT_TRUE(ShowsText("You've already used that code."));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_HarvestWindow));
    EXPECT_EQ(Player_Module::GetModule().Gold(), gold + 500);
}

TEST_F(GiftCodeTest, ACodeThatTheServerDoesNotKnowIsSaidToBeUnknown) {
    Redeem("MOORDARK");
    RunFrames(20);
    EXPECT_TRUE(box->Node()->ActiveSelf());
    EXPECT_TRUE(ShowsText("That gift code doesn't exist."));
    // The general refusal must not stand in for the precise one.
    EXPECT_FALSE(ShowsText("That request isn't valid."));
}

TEST_F(GiftCodeTest, AnEmptyOrForgottenCodeSendsNothing) {
    // Listens from before the first tap, so a reply to either attempt would be counted.
    const Inbox replies(msg::E_SVR_MSG_ID_EXCHANGE_ACTIVE_CODE);
    box->showSelf();
    RunFrames(2);
    finger.Tap(Find(WindowID_Setting, "Board/Redeem"));
    finger.Tap(Find(WindowID_Setting, "Board/Field/Input"));
    finger.Type("MOORLIGHT");
    finger.Tap(Find(WindowID_Setting, "Board/Close"));
    // Closing the box drops what was typed. Had the code survived, the next tap would send it and
    // bring a reply.
    box->showSelf();
    RunFrames(2);
    finger.Tap(Find(WindowID_Setting, "Board/Redeem"));
    RunFrames(20);
    EXPECT_EQ(replies.Count(), 0u);
}

}  // namespace
