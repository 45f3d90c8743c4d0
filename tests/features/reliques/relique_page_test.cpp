// The relique page of the lobby, played through its buttons against the local server.

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "features/main/player_module.h"
#include "features/reliques/relique_draw_module.h"
#include "features/reliques/relique_module.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "support/client/client_test.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

// Taps drive the lobby page and the windows it opens, and the checks then compare what the widgets
// show with what Relique_Module and ReliqueDraw_Module hold. Every test starts with OpenPage,
// which sets the player's state on the server, enters the lobby and switches to the relique tab. A
// window is awaited with an assertion before its widgets are looked up, and simulated time is run
// on between a tap and the checks that depend on its effect. The restart test also replaces the
// server and the client to see that an activated set was stored.
class ReliquePageTest : public ClientTest {
protected:
    // The callback runs after the tutorial and the level are set, so a test can add coins or
    // override the level 4 given here. It may be left out: the default is an empty function, and
    // calling that would throw, hence the test before the call.
    void OpenPage(const std::function<void(server::Call&)>& prepare = {}) {
        EnterLobby([&prepare](server::Call& call) {
            PassTutorial(call);
            call.State<TBasic>().nLevel = 4;
            if (prepare) prepare(call);
        });
        finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleRelique"));
        RunFrames(60);
    }
    // The path must name an object that carries a Text component, because neither lookup is
    // checked before it is dereferenced.
    static std::string TextOf(std::string_view path) {
        return Find(WindowID_Main, path)->GetComponent<Text>()->GetText();
    }
};

TEST_F(ReliquePageTest, ThePageShowsTheChaptersTheirDrawsAndSets) {
    OpenPage();
    Picture::Take().Save("relique_page");
    // Errors logged up to this point fail the test one by one, without ending it, so the checks
    // below still run.
    for (const std::string& error : TakeLoggedErrors()) ADD_FAILURE() << error;
    EXPECT_FALSE(ShowsText("Coming soon"));
    EXPECT_EQ(TextOf("Chapters/Chapter1/Name"), "Meadow Charms");
    EXPECT_EQ(TextOf("Chapters/Chapter2/Name"), "Marsh Trinkets");
    EXPECT_TRUE(Find(WindowID_Main, "Chapters/Chapter2/Lock")->ActiveInHierarchy());
    EXPECT_EQ(TextOf("Draws/Draw1/Name"), "Meadow Draw\n10/10");
    EXPECT_EQ(TextOf("Draws/Draw1/LevelOpen"), "Free: 1");
    // The size changes only after the texts are checked. The frames run between the change and the
    // picture give the page time to lay itself out again.
    Screen::SetSize(720, 960);
    RunFrames(5);
    Picture::Take().Save("relique_page_short");
}

// A draw of all of a pool's draws shows every relique that it gave, one after the other, and leaves
// each relique as the server holds it, however often the result named it.
TEST_F(ReliquePageTest, ADrawOfAllShowsEachReliqueAndKeepsTheirLevels) {
    OpenPage([](server::Call& call) { call.State<TBasic>().nCoins = 10000; });
    finger.Tap(Find(WindowID_Main, "Draws/Draw2"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueDraw));
    // Kept as a copy, so the checks after the display still compare against this one result. Its
    // size is asserted next, which also makes the later call to back() valid.
    const TDrawNaturalRsp reply = Relique_Module::GetCurDrawNaturalData();
    ASSERT_EQ(reply.stNatural.size(), 10u);
    if (App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange))
        finger.Tap(Find(WindowID_ReliqueSuitChange, "Close"));
    RunSeconds(0.5f);
    Picture::Take().Save("relique_draw_reveal");
    std::vector<std::string> shown;
    const auto name = [] {
        return Find(WindowID_ReliqueDraw, "txtName")->GetComponent<Text>()->GetText();
    };
    for (int frame = 0; frame < 60 * 14; ++frame) {
        RunFrames(1);
        if (shown.empty() || shown.back() != name()) shown.push_back(name());
    }
    const ReliqueDrawVo* pool = ReliqueDraw_Module::GetSingleDrawData(1002);
    ASSERT_TRUE(pool);
    // The index counts from zero, so with ten reliques in the result the last one shown is 9.
    EXPECT_EQ(pool->IndexShow, 9);
    const auto* last = Relique_Module::GetSingleReliqueVoData(reply.stNatural.back().iID);
    ASSERT_TRUE(last && last->Bean);
    EXPECT_EQ(name(), last->Bean->sName) << "the last relique is shown too";
    EXPECT_TRUE(Find(WindowID_ReliqueDraw, "btnAgain")->ActiveInHierarchy());
    // Each relique holds what the last copy of it in the result says.
    for (const TNatural& copy : reply.stNatural) {
        // The search starts from the copy itself and runs over the whole result, so the latest
        // entry with the same ID wins. With IDs 5, 7, 5 both entries for 5 are compared with the
        // third one's level and progress, as an earlier copy may hold values that a later one has
        // replaced.
        const TNatural* final = &copy;
        for (const TNatural& later : reply.stNatural)
            if (later.iID == copy.iID) final = &later;
        const ReliqueVo* held = Relique_Module::GetSingleReliqueVoData(copy.iID);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->curLv, final->iLvl) << copy.iID;
        EXPECT_EQ(held->progress, final->iProgress) << copy.iID;
    }
    Picture::Take().Save("relique_draw");
}

// The stop button ends the display at the next step.
TEST_F(ReliquePageTest, TheStopButtonEndsTheDisplayAtTheNextStep) {
    OpenPage([](server::Call& call) { call.State<TBasic>().nCoins = 10000; });
    finger.Tap(Find(WindowID_Main, "Draws/Draw2"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueDraw));
    RunSeconds(0.3f);
    // A set that the draw completed is announced on top; it is put aside first.
    if (App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange))
        finger.Tap(Find(WindowID_ReliqueSuitChange, "Close"));
    finger.Tap(Find(WindowID_ReliqueDraw, "BtnStopDrawShow"));
    // Much shorter than the 14 seconds that the other tests give a display left to run, so
    // reaching index 9 by now shows that the stop took effect.
    RunSeconds(1.2f);
    EXPECT_EQ(ReliqueDraw_Module::GetSingleDrawData(1002)->IndexShow, 9);
    EXPECT_TRUE(Find(WindowID_ReliqueDraw, "btnAgain")->ActiveInHierarchy());
}

// Draws in each pool, the set that they complete activated through its window, and all of it
// still there once the server and the client have started again.
TEST_F(ReliquePageTest, ASetCompletedByDrawsIsActivatedAndOutlastsARestart) {
    OpenPage([](server::Call& call) {
        call.State<TBasic>().nCoins = 10000;
        call.State<TBasic>().nDiamonds = 1000;
    });
    // When a set was completed this returns early and leaves its window open, over the draw window
    // that has not been closed. The loop below sees it and stops drawing, and the rest of the test
    // works on that window.
    const auto drawAndClose = [this](const char* button) {
        finger.Tap(Find(WindowID_Main, std::string("Draws/") + button));
        ASSERT_TRUE(AwaitWindow(WindowID_ReliqueDraw));
        RunSeconds(14);
        if (App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange)) return;
        finger.Tap(Find(WindowID_ReliqueDraw, "btnBack"));
        RunFrames(10);
    };
    for (const char* button : {"Draw1", "Draw3", "Draw2"}) {
        drawAndClose(button);
        if (App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange)) break;
    }
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange)) << "no set was completed";
    Picture::Take().Save("relique_suit_change");
    // Zero means that no set was found. The ID has to be read before the button is tapped, since
    // activation moves the set from CanActive to HasActive and this search would no longer find
    // it.
    int suitId = 0;
    for (const ReliqueSuitVo* suit : Relique_Module::GetSuitData(1))
        if (suit->state == ReliqueSuitState::CanActive) suitId = suit->id;
    ASSERT_NE(suitId, 0);
    finger.Tap(Find(WindowID_ReliqueSuitChange, "btnActiveSuit"));
    ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange); }));
    EXPECT_EQ(Relique_Module::GetSingleSuitData(suitId)->state, ReliqueSuitState::HasActive);
    // The whole list is compared, so a second active set would fail here as well as a missing one.
    EXPECT_EQ(Relique_Module::GetAllActiveSuitId(), std::vector<int>{suitId});
    const Relique_Module::AttributeMap bonus =
        Relique_Module::AddSuitAttribute(*Relique_Module::GetSingleSuitData(suitId), false);
    EXPECT_FALSE(bonus.empty());
    // Remembered for the comparison after the restart, where an equal value shows that the set
    // still counts towards it.
    const int power = Relique_Module::GetCurBattleCapacity();
    EXPECT_GT(power, 0);

    // The port is read while the old server still exists. That server is destroyed before the new
    // one starts, so the same port is free to be taken again.
    const uint16_t port = server->Port();
    server.reset();
    StartServer(port);
    RestartClient();
    // No preparation is passed this time: the state checked below has to come from what the server
    // stored, not from values written again.
    EnterLobby();
    RunFrames(30);
    EXPECT_EQ(Relique_Module::GetSingleSuitData(suitId)->state, ReliqueSuitState::HasActive);
    EXPECT_EQ(Relique_Module::GetCurBattleCapacity(), power);
}

// The small windows that the page opens: a relic's purchase, a set's bonuses and the two texts.
TEST_F(ReliquePageTest, ThePageOpensTheRelicSetAndTextWindows) {
    OpenPage();
    finger.Tap(Find(WindowID_Main, "Draws/btnDrawInfo"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueDetailInfo));
    RunFrames(30);
    EXPECT_EQ(Find(WindowID_ReliqueDetailInfo, "Title/Text")->GetComponent<Text>()->GetText(),
              "About Draws");
    Picture::Take().Save("relique_draw_info");
    finger.Tap(Find(WindowID_ReliqueDetailInfo, "btnSure"));
    RunFrames(30);

    finger.Tap(Find(WindowID_Main, "ScrollView/Viewport/Content/itemsParent1/0/btnWaitActive"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueSuitAttr));
    RunFrames(30);
    EXPECT_EQ(Find(WindowID_ReliqueSuitAttr, "Title/Text")->GetComponent<Text>()->GetText(),
              "Forager's Luck");
    Picture::Take().Save("relique_suit_attr");
    // Its bonuses run the sign on between the stat's name and its value, "Attack+3%".
    bool bonuses = false;
    for (const Ref<Text>& shown :
         ViewOf(WindowID_ReliqueSuitAttr)->GetComponentsInChildren<Text>()) {
        const std::string& words = shown->GetText();
        // The search resumes one past the last match, so a text with several bonuses has all its
        // signs checked.
        for (size_t plus = words.find('+'); plus != std::string::npos;
             plus = words.find('+', plus + 1)) {
            bonuses = true;
            // The position is tested first, so a sign at the very start fails without reading
            // before the string. In "Attack+3%" the sign is at 6, between "k" and "3", and passes;
            // "Attack +3%" fails on the space at 6. Reading one past a sign at the end is defined
            // and gives the terminating null.
            EXPECT_TRUE(plus > 0 && words[plus - 1] != ' ' && words[plus + 1] != ' ') << words;
        }
    }
    // Without this a window showing no bonus at all would pass, as the loop would have had nothing
    // to check.
    EXPECT_TRUE(bonuses);
    finger.Tap(Find(WindowID_ReliqueSuitAttr, "Close"));
    RunFrames(30);

    finger.Tap(Find(WindowID_Main, "ScrollView/Viewport/Content/itemsParent1/0/Slots/Slot1"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueBuy));
    RunFrames(30);
    EXPECT_EQ(Find(WindowID_ReliqueBuy, "Title/Text")->GetComponent<Text>()->GetText(),
              "Acorn Charm Lv. 0");
    EXPECT_EQ(Find(WindowID_ReliqueBuy, "Body/btnBuy/fg/Text")->GetComponent<Text>()->GetText(),
              "Buy");
    Picture::Take().Save("relique_buy");
    // The purchase window stays open while the screen changes, so the second picture shows the
    // same window laid out for the shorter screen.
    Screen::SetSize(720, 960);
    RunFrames(10);
    Picture::Take().Save("relique_buy_short");
}

}  // namespace
