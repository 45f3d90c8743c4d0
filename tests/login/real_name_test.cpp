// The mainland's play-time notices and the real-name form, pressed as a player presses them.

#include "base/log.h"
#include "config/data_table_mgr.h"
#include "core/env/channel.h"
#include "core/env/settings.h"
#include "engine/ui/text/text.h"
#include "login/login_module.h"
#include "login/real_name_module.h"
#include "login/ui/real_name_panels.h"
#include "net/proto_controller.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "support/recordings.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

// Pushes real-name notices into a booted client and checks which buttons and texts the notice
// window shows, then fills in the verification form by taps and typing. Notify feeds a message in
// as if the server had sent it and runs a few frames so that the window can react; Shown and
// TextAt then read the result, and Press taps a control. The channel is set and the recording
// plugin installed before BootClient, so the base is told to boot later. Log lines are gathered
// throughout, for the form test to search.
class RealNameTest : public ClientTest {
protected:
    explicit RealNameTest(Channel channel = Channel::China) : ClientTest(Boot::Later) {
        Settings::Instance().channel = static_cast<int>(channel);
        ChannelPlugin::Install(std::make_shared<RecordingPlugin>());
        BootClient();
        RealName_Module::GetModule();
    }

    // The time left is in seconds: 125 shows as two minutes.
    void Notify(int type, int tips, int64_t left) {
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_PUSH_IDENT_AUTH,
                                     {.iType = type, .iTips = tips, .lLeftTime = left});
        RunFrames(3);
    }

    // The window has to be open already, since the lookup starts from its offset node. A node
    // under a hidden parent counts as not shown, even if it is switched on itself.
    static bool Shown(std::string_view path) {
        return Find(WindowID_RealNameVerifyTips, "offset")->Find(path)->ActiveInHierarchy();
    }

    static std::string TextAt(PanelType id, std::string_view path) {
        return Find(id, path)->GetComponent<Text>()->GetText();
    }

    void Press(PanelType id, std::string_view path) { finger.Tap(Find(id, path)); }

    std::vector<std::string> lines;
    // Declared after lines, so it is built after the vector it writes to and destroyed before it.
    // Both exist before the constructor body runs, so whatever the boot logs lands there too.
    const logging::Listener listener{
        [this](logging::Level, std::string_view line) { lines.emplace_back(line); }};
};

class GlobalRealNameTest : public RealNameTest {
protected:
    GlobalRealNameTest() : RealNameTest(Channel::Global) {}
};

// On the mainland channel the same type and tips open the window, so it is the channel that keeps
// it shut here.
TEST_F(GlobalRealNameTest, NoNoticeShowsOffTheMainland) {
    Notify(1, 10004, 600);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_RealNameVerifyTips));
}

TEST_F(RealNameTest, NoNoticeShowsWhileTheServerChecksNoNames) {
    Login_Module::Statics().EnableRealname = false;
    Notify(1, 10004, 600);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_RealNameVerifyTips));
}

TEST_F(RealNameTest, AReminderCountsItsMinutesDownAndThenLeavesNoWayOn) {
    Notify(1, 10004, 125);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_RealNameVerifyTips));
    EXPECT_EQ(TextAt(WindowID_RealNameVerifyTips, "_txtLeftTime"), "剩余时间：2分钟");
    EXPECT_EQ(TextAt(WindowID_RealNameVerifyTips, "_txtContent"),
              "You are playing as a guest. Verify your identity to keep your progress and get a "
              "gift.");
    // The escape takes exactly four hex digits, so this reads as a multiplication sign followed by
    // 50.
    EXPECT_EQ(TextAt(WindowID_RealNameVerifyTips, "rewardItem/Text"), "\u00d750");
    for (const char* button : {"_btnContinue", "_btnVerify", "Button_Close"}) {
        EXPECT_TRUE(Shown(button)) << button;
    }
    // 125 - 6.1 leaves 118.9 seconds, just under two minutes. The label then says 1, so a started
    // minute is cut off; rounding to the nearest would still give 2.
    RunSeconds(6.1f);
    EXPECT_EQ(TextAt(WindowID_RealNameVerifyTips, "_txtLeftTime"), "剩余时间：1分钟");
    Picture::Take().Save("real_name_notice");

    // A notice that offers no verification loses its last button when the time is up.
    App_Panel::CloseWindow(WindowID_RealNameVerifyTips);
    // With two seconds left, the three seconds run below carry the countdown past zero. The
    // continue button is checked first, so its absence afterwards is due to the time and not to
    // the kind of notice.
    Notify(1, 10003, 2);
    EXPECT_FALSE(Shown("_btnVerify"));
    EXPECT_FALSE(Shown("rewardItem"));
    EXPECT_EQ(TextAt(WindowID_RealNameVerifyTips, "_btnContinue/fg/Text"), "继续游戏");
    RunSeconds(3);
    for (const char* button : {"_btnContinue", "_btnVerify", "Button_Close"}) {
        EXPECT_FALSE(Shown(button)) << button;
    }

    // One that comes with no time left counts nothing down and keeps its way on.
    App_Panel::CloseWindow(WindowID_RealNameVerifyTips);
    Notify(1, 10004, 0);
    // Time has to pass here: a countdown wrongly started from zero would take the buttons away
    // within it.
    RunSeconds(2);
    for (const char* button : {"_btnContinue", "_btnVerify", "Button_Close"}) {
        EXPECT_TRUE(Shown(button)) << button;
    }
}

TEST_F(RealNameTest, AnEndOfPlayLeavesOnlyItsConfirmation) {
    // Type 2 leaves one button whatever the tips are. The tips choose its caption: 10002 gives a
    // plain confirmation, 10004 below sends the player to verification.
    Notify(2, 10002, 0);
    EXPECT_TRUE(Shown("_btnVerify"));
    EXPECT_FALSE(Shown("_btnContinue"));
    EXPECT_FALSE(Shown("Button_Close"));
    EXPECT_FALSE(Shown("_txtLeftTime"));
    EXPECT_EQ(TextAt(WindowID_RealNameVerifyTips, "_btnVerify/fg/Text"), CommonText(200001));

    App_Panel::CloseWindow(WindowID_RealNameVerifyTips);
    Notify(2, 10004, 0);
    EXPECT_EQ(TextAt(WindowID_RealNameVerifyTips, "_btnVerify/fg/Text"), "前往认证");
}

TEST_F(RealNameTest, TheFormChecksTheNameAndTheIdentityNumberOnly) {
    // The flag belongs to the class and not to one panel, so it is set before the window opens,
    // and the close button is expected with it off.
    RealName_VerifyPanel::sIsConstraint() = false;
    App_Panel::ShowWindow(WindowID_RealNameVerifyPanel);
    RunFrames(8);
    Picture::Take().Save("real_name_form");
    constexpr PanelType kForm = WindowID_RealNameVerifyPanel;
    EXPECT_TRUE(Find(kForm, "Button_Close"));

    // Nothing is typed yet, so this press meets the first complaint, 1000023. The board has to be
    // dismissed before the fields can be used.
    Press(kForm, "_btnVerify");
    RunFrames(2);
    EXPECT_EQ(TextAt(kForm, "Tips/Board/Content"), CommonText(1000023));
    Press(kForm, "Tips/Board/Sure");
    RunFrames(2);

    Press(kForm, "input_name");
    finger.Type("Lin Mei");
    Press(kForm, "input_cardID");
    finger.Type("11010519491231002");  // 17 digits
    // The name is filled in now, so the check gets as far as the number, which is one short of the
    // 18 characters of a mainland identity number.
    Press(kForm, "_btnVerify");
    RunFrames(2);
    EXPECT_EQ(TextAt(kForm, "Tips/Board/Content"), CommonText(1000024));
    Press(kForm, "Tips/Board/Close");
    RunFrames(2);

    // A passport's number is the SDK's to check.
    Press(kForm, "SelectCardType");
    RunFrames(2);
    Picture::Take().Save("real_name_form_kinds");
    Press(kForm, "SelectCardType/List/2/Toggle");
    RunFrames(2);
    EXPECT_EQ(TextAt(kForm, "SelectCardType/Text"), "护照");
    // Cleared just before the press, so that only what submitting logs is searched.
    lines.clear();
    Press(kForm, "_btnVerify");
    RunFrames(2);
    // The 17 digits refused a moment ago are still in the field, yet no complaint comes up once
    // the card type is a passport.
    EXPECT_FALSE(Find(kForm, "offset")->Find("Tips")->ActiveSelf());
    // Without this the loop below would pass on an empty log and prove nothing. Neither the name
    // nor the number may be written to the log.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Lin Mei"), std::string::npos) << line;
        EXPECT_EQ(line.find("11010519491231002"), std::string::npos) << line;
    }
}

}  // namespace
