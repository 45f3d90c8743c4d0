/*
 * Tests the shared dialogs with two buttons and with one, opened through `App_Panel` and tapped by
 * the simulated finger. Each test looks at whether the window is open, what its texts say and how
 * often each callback ran. The callbacks are counters, so a call too many shows up as well as a
 * missing one.
 */
#include "engine/ui/text/text.h"
#include "support/calls.h"
#include "support/client/client_test.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

namespace {

class CommonDialogs : public ClientTest {
protected:
    static std::string TextOf(PanelType id, std::string_view path) {
        return Find(id, path)->GetComponent<Text>()->GetText();
    }
};

TEST_F(CommonDialogs, EachButtonClosesTheDialogAndThenRunsItsOwnCallback) {
    // The counters are new in each pass, so the button tapped must bring its own to 1 and leave
    // the other at 0.
    for (const bool ok : {true, false}) {
        Calls okCalls, cancelCalls;
        App_Panel::ShowPopWindowUI("Leave", "Leave the battle?", okCalls.Count(),
                                   cancelCalls.Count());
        ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_PopWindow));
        EXPECT_EQ(TextOf(WindowID_PopWindow, "Text_Title"), "Leave");
        EXPECT_EQ(TextOf(WindowID_PopWindow, "Button_Sure/fg/Text"), "OK");
        EXPECT_EQ(TextOf(WindowID_PopWindow, "Button_Refuse/fg/Text"), "Cancel");

        finger.Tap(Find(WindowID_PopWindow, ok ? "Button_Sure" : "Button_Refuse"));
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_PopWindow));
        EXPECT_EQ(*okCalls, ok ? 1 : 0);
        EXPECT_EQ(*cancelCalls, ok ? 0 : 1);
    }
    // Without callbacks a button only closes.
    App_Panel::ShowPopWindowUI("Note", "Nothing to do", {});
    finger.Tap(Find(WindowID_PopWindow, "Button_Sure"));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_PopWindow));
}

// The first request is dropped, not queued: one tap answers the second question, and the first
// callback never runs.
TEST_F(CommonDialogs, ASecondRequestReplacesTheQuestionOnScreen) {
    Calls first, second;
    App_Panel::ShowPopWindowUI("First", "The first question", first.Count());
    App_Panel::ShowPopWindowUI("Second", "The second question", second.Count());
    EXPECT_EQ(TextOf(WindowID_PopWindow, "Text_Content"), "The second question");
    finger.Tap(Find(WindowID_PopWindow, "Button_Sure"));
    EXPECT_EQ(*first, 0);
    EXPECT_EQ(*second, 1);
}

// The texts are first overwritten with "stale", so that a caption which the notification rewrites
// can be told from one it leaves alone. The button captions come back, while the title and the
// question, which came from the caller, stay as they are.
TEST_F(CommonDialogs, ALanguageChangeRewritesTheCaptionsButNotTheQuestion) {
    App_Panel::ShowPopWindowUI("Leave", "Leave the battle?", {});
    for (const std::string_view path :
         {"Text_Title", "Button_Sure/fg/Text", "Button_Refuse/fg/Text"})
        Find(WindowID_PopWindow, path)->GetComponent<Text>()->SetText("stale");
    CUIFrame::SendNotification(NotifyStrings::PUB_LANGUAGE_UPDATE);
    EXPECT_EQ(TextOf(WindowID_PopWindow, "Button_Sure/fg/Text"), "OK");
    EXPECT_EQ(TextOf(WindowID_PopWindow, "Button_Refuse/fg/Text"), "Cancel");
    EXPECT_EQ(TextOf(WindowID_PopWindow, "Text_Title"), "stale");
    EXPECT_EQ(TextOf(WindowID_PopWindow, "Text_Content"), "Leave the battle?");
}

// This holds only if the dialog closes before it runs the callback. In the other order, the close
// would take away the question that the callback had just opened.
TEST_F(CommonDialogs, ACallbackMayAskAgain) {
    const Delegate<> askAgain =
        Delegate<>::Unowned([] { App_Panel::ShowPopWindowUI("Again", "Asked again", {}); });
    App_Panel::ShowPopWindowUI("Once", "Asked once", askAgain);
    finger.Tap(Find(WindowID_PopWindow, "Button_Sure"));
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_PopWindow));
    EXPECT_EQ(TextOf(WindowID_PopWindow, "Text_Title"), "Again");
}

TEST_F(CommonDialogs, TheOneButtonDialogShowsItsCaptionPlainOrWithAnIcon) {
    for (const bool withIcon : {false, true}) {
        App_Panel::ShowPopWindowOneUI("Gold", "Buy 1000 gold?", "120", false, {}, withIcon);
        // The dialog has two caption objects, one plain and one beside the icon. The space at the
        // end of the icon's path is part of the object's name, and the lookup needs it.
        EXPECT_EQ(
            TextOf(WindowID_PopWindowOne, withIcon ? "BtnWithIcon/Text_Sure " : "fg/Text_Sure"),
            "120");
        const Ref<SceneObject> fg = Find(WindowID_PopWindowOne, "Button_Sure/fg");
        // Exactly one of the two captions may be active, or they would show together.
        EXPECT_EQ(fg->Require("BtnWithIcon")->ActiveSelf(), withIcon);
        EXPECT_EQ(fg->Require("Text_Sure")->ActiveSelf(), !withIcon);
        App_Panel::CloseWindow(WindowID_PopWindowOne);
    }
}

// The fourth argument decides whether the close button shows, and the last is the callback for it.
TEST_F(CommonDialogs, TheCloseButtonShowsOnlyWhenAskedAndRunsItsCallbackOnce) {
    Calls sure, closed;
    App_Panel::ShowPopWindowOneUI("Kicked", "Logged in elsewhere", "OK", false, sure.Count());
    // A bare name is searched for in the whole scene, and a hidden button counts as one that
    // cannot be tapped.
    EXPECT_FALSE(finger.CanTap("Button_Close"));
    App_Panel::CloseWindow(WindowID_PopWindowOne);

    App_Panel::ShowPopWindowOneUI("Gems", "Buy gems?", "Buy", true, sure.Count(), false, nullptr,
                                  closed.Count());
    finger.Tap(Find(WindowID_PopWindowOne, "Button_Close"));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_PopWindowOne));
    // Opening the window by its id passes no new request, so the close button still shows from the
    // last one. Its callback was used up by the first tap, which is why the count stays at 1 after
    // the second.
    App_Panel::ShowWindow(WindowID_PopWindowOne);  // the same request again
    finger.Tap(Find(WindowID_PopWindowOne, "Button_Close"));
    EXPECT_EQ(*closed, 1);
    EXPECT_EQ(*sure, 0);
}

}  // namespace
