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

class ReliquePageTest : public ClientTest {
protected:
    void OpenPage(const std::function<void(server::Call&)>& prepare = {}) {
        EnterLobby([&prepare](server::Call& call) {
            PassTutorial(call);
            call.State<TBasic>().nLevel = 4;
            if (prepare) prepare(call);
        });
        finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleRelique"));
        RunFrames(60);
    }
    static std::string TextOf(std::string_view path) {
        return Find(WindowID_Main, path)->GetComponent<Text>()->GetText();
    }
};

TEST_F(ReliquePageTest, ThePageShowsTheChaptersTheirDrawsAndSets) {
    OpenPage();
    Picture::Take().Save("relique_page");
    for (const std::string& error : TakeLoggedErrors()) ADD_FAILURE() << error;
    EXPECT_FALSE(ShowsText("Coming soon"));
    EXPECT_EQ(TextOf("Chapters/Chapter1/Name"), "Meadow Charms");
    EXPECT_EQ(TextOf("Chapters/Chapter2/Name"), "Marsh Trinkets");
    EXPECT_TRUE(Find(WindowID_Main, "Chapters/Chapter2/Lock")->ActiveInHierarchy());
    EXPECT_EQ(TextOf("Draws/Draw1/Name"), "Meadow Draw\n10/10");
    EXPECT_EQ(TextOf("Draws/Draw1/LevelOpen"), "Free: 1");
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
    const TDrawNaturalRsp reply = Relique_Module::GetCurDrawNaturalData();
    ASSERT_EQ(reply.stNatural.size(), 10u);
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
    EXPECT_EQ(pool->IndexShow, 9);
    const auto* last = Relique_Module::GetSingleReliqueVoData(reply.stNatural.back().iID);
    ASSERT_TRUE(last && last->Bean);
    EXPECT_EQ(name(), last->Bean->sName) << "the last relique is shown too";
    EXPECT_TRUE(Find(WindowID_ReliqueDraw, "btnAgain")->ActiveInHierarchy());
    // Each relique holds what the last copy of it in the result says.
    for (const TNatural& copy : reply.stNatural) {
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
    RunSeconds(1.2f);
    EXPECT_EQ(ReliqueDraw_Module::GetSingleDrawData(1002)->IndexShow, 9);
    EXPECT_TRUE(Find(WindowID_ReliqueDraw, "btnAgain")->ActiveInHierarchy());
}

}  // namespace
